/*
 * Turns atlas assets into name-to-sprite look-ups and hands out sprites by atlas and sprite name.
 * The field reader builds an asset's sprite list; the first GetAtlas for a name loads the asset,
 * has BuildDics index it and stores the outcome in one process-wide table that later calls reuse.
 * GetSprite and GetLocalizedSprite both go through GetAtlas, so a failed load reaches their
 * callers as null plus a log line. The index holds bare pointers, and the sprite list owns the
 * sprites.
 */
#include "ui/common/Atlas.h"

#include "engine/core/Log.h"

#include <set>
#include "services/resources/UResources.h"
#include "ui/localization/Localization.h"

// Fills a local list and moves it out only at the end, so a rejected entry leaves the target as it
// was. An empty array still counts as present.
bool Engine::FieldTraits<AtlasSpriteList>::Read(const Value& v, AtlasSpriteList& out, FieldContext&) {
    if (v.kind != Value::Kind::Array) return false;
    AtlasSpriteList list;
    list.present = true;
    for (const Value& e : v.items) {
        if (e.kind == Value::Kind::Null) {
            // A null keeps its slot because names and sprites are paired by index; dropping it
            // would shift every later sprite to the wrong name.
            list.items.push_back(nullptr);
            continue;
        }
        auto s = std::make_shared<Engine::Sprite>();
        if (e.kind == Value::Kind::String) {
            s->SetName(e.s);
        } else if (e.kind == Value::Kind::Map) {
            if (const Value* n = e.Find("name"); n && n->kind == Value::Kind::String) s->SetName(n->s);
            if (const Value* t = e.Find("texture"); t && t->kind == Value::Kind::String) s->texture = t->s;
            // The sprite's region of its texture and a sliced sprite's fixed edges, in pixels.
            const auto numbers = [](const Value* v, float (&out)[4]) {
                if (!v || v->kind != Value::Kind::Array || v->items.size() != 4) return false;
                for (size_t i = 0; i < 4; ++i) {
                    const Value& n = v->items[i];
                    if (n.kind == Value::Kind::Int) out[i] = static_cast<float>(n.i);
                    else if (n.kind == Value::Kind::Float) out[i] = static_cast<float>(n.f);
                    else return false;
                }
                return true;
            };
            // Shared by both reads. A failed read may leave it partly filled, so it is used only
            // after numbers returns true.
            float r[4];
            // [0, 0, 64, 32] is taken; [0, 0, 0, 32] has no width and leaves the sprite's rect
            // alone.
            if (numbers(e.Find("rect"), r) && r[2] > 0 && r[3] > 0) s->rect = Engine::Rect(r[0], r[1], r[2], r[3]);
            if (numbers(e.Find("border"), r)) s->border = Engine::Vector4(r[0], r[1], r[2], r[3]);
        } else {
            // Any other kind, such as a number, fails the whole list and not just this entry.
            return false;
        }
        list.items.push_back(std::move(s));
    }
    out = std::move(list);
    return true;
}

Engine::Value Engine::FieldTraits<AtlasSpriteList>::Write(const AtlasSpriteList& l) {
    std::vector<Value> items;
    for (const auto& s : l.items) items.push_back(s ? Value(s->name()) : Value());
    return Value::Array(std::move(items));
}

void Atlas::BuildDics() {
    if (!Sprites.present) return;
    // Surplus names are ignored: three names for two sprites index the first two. Two names for
    // three sprites stop here, before Dics exists, and GetAtlas then returns null.
    if (SpriteNames.size() < Sprites.items.size()) {
        Engine::Debug::LogError("Atlas:" + name() + " has fewer sprite names than sprites");
        return;
    }
    Dics.emplace();
    for (size_t i = 0; i < Sprites.items.size(); ++i) {
        Engine::Sprite* s = Sprites.items[i].get();
        if (!s) {
            Engine::Debug::LogError("null sprite");
            continue;
        }
        Dics->emplace(SpriteNames[i], s);  // the first sprite of a name wins
    }
}

// Logs nothing, since GetLocalizedSprite probes for names that may well be absent.
Engine::Sprite* Atlas::Find(std::string_view n) const {
    if (!Dics) return nullptr;
    auto it = Dics->find(std::string(n));
    return it == Dics->end() ? nullptr : it->second;
}

namespace GameUI {

namespace {
int gLoads = 0;
}

std::map<std::string, AtlasManager::Entry, std::less<>>& AtlasManager::atlasList() {
    static std::map<std::string, Entry, std::less<>> list;
    return list;
}

int AtlasManager::loadCount() { return gLoads; }

// Failed loads are forgotten too, so those names are tried again.
void AtlasManager::Clear() {
    atlasList().clear();
    gLoads = 0;
}

Atlas* AtlasManager::GetAtlas(std::string_view atlasName) {
    auto& list = atlasList();
    auto it = list.find(atlasName);
    // Loads on the first request, or when an atlas once found has since gone. A failed load is
    // stored with found false and is not retried, though the error is logged on each call.
    if (it == list.end() || (it->second.found && !it->second.atlas.get())) {
        ++gLoads;
        Atlas* a = nullptr;
        try {
            a = Vantor::Update::UResources::Load<Atlas>("Atlas/" + std::string(atlasName));
        } catch (const std::bad_cast&) {
            a = nullptr;
        }
        if (a && !a->Dics) a->BuildDics();
        // Must overwrite: a plain insert would keep the stale entry of an unloaded atlas.
        it = list.insert_or_assign(std::string(atlasName), Entry{a, a != nullptr}).first;
    }
    Atlas* a = it->second.atlas.get();
    if (!a) {
        Engine::Debug::LogError("找到Atlas：" + std::string(atlasName) + "！但它是空的");
        return nullptr;
    }
    if (!a->Dics) {
        Engine::Debug::LogError("Atlas:" + std::string(atlasName) + " 中的Dics为空");
        return nullptr;
    }
    return a;
}

namespace {
// A name no atlas draws is a fault of the art, not of the board: said once per name, and the image
// shows nothing rather than a blank square.
void NoteMissing(std::string_view atlasName, std::string_view spriteName) {
    // Clear does not empty this set, so a name already reported stays quiet afterwards.
    static std::set<std::string, std::less<>> said;
    std::string key = std::string(atlasName) + "/" + std::string(spriteName);
    if (said.insert(key).second) Engine::Debug::LogError("Atlas:" + std::string(atlasName) + " has no sprite " + std::string(spriteName));
}
}  // namespace

Engine::Sprite* AtlasManager::GetSprite(std::string_view atlasName, std::string_view spriteName) {
    Atlas* a = GetAtlas(atlasName);
    if (!a) return nullptr;
    Engine::Sprite* s = a->Find(spriteName);
    if (!s && !spriteName.empty()) NoteMissing(atlasName, spriteName);
    return s;
}

Engine::Sprite* AtlasManager::GetLocalizedSprite(std::string_view atlasName, std::string_view spriteName) {
    using Vantor::Localization::Localization;
    Atlas* a = GetAtlas(atlasName);
    if (!a) return nullptr;
    const std::string base(spriteName);
    // Uses Find and not GetSprite so that a missing language variant is not logged; only a missing
    // bare name is.
    if (auto* s = a->Find(base + "_" + Vantor::Localization::LanguageName(Localization::Language()))) return s;
    if (auto* s = a->Find(base + "_" + Vantor::Localization::LanguageName(Localization::DefalutLanguage))) return s;
    Engine::Sprite* s = a->Find(base);
    if (!s && !base.empty()) NoteMissing(atlasName, base);
    return s;
}

}  // namespace GameUI
