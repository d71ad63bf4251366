#pragma once
// The user module: owns the one player record, grants a new player's starting data, and answers
// questions about the current loadout.
#include <memory>
#include <string>

#include "client/ClientModule.h"
#include "client/records/PlayerInfo.h"
#include "client/records/UserInfo.h"

namespace GameClient {

class ModUser : public ClientModule {
    VANTOR_COMPONENT(ModUser, ClientModule, "GameClient.ModUser")
public:
    GameClient::UserInfo UserInfo;

    // The owned records of the chosen hero and bike (std::out_of_range when not owned).
    HeroInfoPtr ChoosedHeroInfo() const;
    BikeInfoPtr ChoosedBikeInfo() const;
    WeaponInfoPtr ChoosedWeaponInfo() const;
    // The local racer, built on first use after a reset; every read refreshes its nickname and
    // avatar from the settings.
    PlayerInfoPtr ChoosedPlayerInfo();
    // Forgets the racer; a chosen weapon no longer owned falls back to the default weapon.
    void ResetChoosedPlayerInfo();

    std::string InitNickName() const;
    std::string InitNickNameInSdk() const;
    std::string InitAvatar() const;
    int AvatarCount() const;
    std::string RandomAvatar() const;

    // A saved record besides the settings: the user text, owned items, heroes, bikes, weapons or props.
    bool HasSavedRecords(const std::string& userText) const;
    void ResetInfo() override;
    void InitInfo(const std::string& text) override;
    std::string ToJson(GameClient::UserInfo* user) override;

private:
    PlayerInfoPtr choosedPlayerInfo_;
};

}  // namespace GameClient
