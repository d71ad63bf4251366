#pragma once
// Sprite atlases: data assets holding parallel lists of sprite names and sprites, loaded once by
// name from "Atlas/" + name and kept for the run.
//
// Asset form: {"type": "Atlas", "fields": {"SpriteNames": ["A", "B"],
//              "Sprites": ["A", {"name": "B", "texture": "UI/Tex", "rect": [x, y, w, h],
//                                "border": [l, b, r, t]}, null]}}
// A sprite entry is its name, or an object with its name, texture, region (texture pixels from the
// lower left; the whole texture without one) and a sliced sprite's borders; null is a missing sprite.
// The shipped atlases are drawn by tools/artgen at build time.
#include "engine/core/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Assets.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct AtlasSpriteList {
    bool present = false;
    std::vector<std::shared_ptr<Engine::Sprite>> items;  // an entry may be null
};

template <>
struct Engine::FieldTraits<AtlasSpriteList> {
    static bool Read(const Value& v, AtlasSpriteList& out, FieldContext& ctx);
    static void Copy(AtlasSpriteList& dst, const AtlasSpriteList& src, const CloneMap&) { dst = src; }
    static Value Write(const AtlasSpriteList& l);
};

class Atlas : public Engine::ScriptableObject {
    VANTOR_ASSET(Atlas, Engine::ScriptableObject, "Atlas")
public:
    AtlasSpriteList Sprites;
    std::vector<std::string> SpriteNames;
    // Name -> sprite, built once the asset is loaded; none when the asset has no sprite list or
    // its name list is too short.
    std::optional<std::unordered_map<std::string, Engine::Sprite*>> Dics;
    void BuildDics();
    Engine::Sprite* Find(std::string_view name) const;

    static void Reflect(Engine::TypeBuilder<Atlas>& t) {
        t.Field("Sprites", &Atlas::Sprites).Field("SpriteNames", &Atlas::SpriteNames);
    }
};

namespace GameUI {

class AtlasManager {
public:
    static Atlas* GetAtlas(std::string_view atlasName);
    static Engine::Sprite* GetSprite(std::string_view atlasName, std::string_view spriteName);
    // name + "_" + the current language, else + "_en_US", else the bare name.
    static Engine::Sprite* GetLocalizedSprite(std::string_view atlasName, std::string_view spriteName);
    // Forgets every atlas (tests, a new resource set).
    static void Clear();
    // Atlas resources asked for so far (diagnostics).
    static int loadCount();

private:
    // One entry a name asked for: the atlas (none when there was none to load). An atlas the
    // resources have unloaded since (new roots, a reset) reads as none and is loaded again.
    struct Entry {
        Engine::Ref<Atlas> atlas;
        bool found = false;
    };
    static std::map<std::string, Entry, std::less<>>& atlasList();
};

}  // namespace GameUI
