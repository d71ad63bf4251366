#pragma once
// The icons of the game data (table Icon): a sprite of an atlas, or a texture's resource path.
#include <map>
#include <optional>
#include <string>

#include "client/ClientModule.h"

namespace GameClient {

struct IconData {
    int ID = 0;
    std::string AtlasName;
    std::string SpriteName;

    // The sprite SpriteName of the atlas AtlasName; none when the atlas has none.
    Engine::Object* Sprite() const { return ClientSeams::GetSprite(AtlasName, SpriteName); }
    // The texture whose resource path is SpriteName.
    Engine::Object* Texture() const { return ClientSeams::LoadTexture(SpriteName); }
};

class ModIcon : public ClientModule {
    VANTOR_COMPONENT(ModIcon, ClientModule, "GameClient.ModIcon")
public:
    std::map<int, IconData> IconList;

    const IconData* operator[](int id) const;
    const IconData* operator[](std::optional<int> id) const { return id ? (*this)[*id] : nullptr; }
    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void ResetData() override { IconList.clear(); }
};

}  // namespace GameClient
