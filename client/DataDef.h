#pragma once
// The client's shared constants: scene names, the login id's preference key, the default loadout
// and the game-mode texts.
#include <string>
#include <string_view>

#include "client/GameMode.h"

namespace GameClient {

// The main board's remembered mode tab.
enum class ModeType { Stage = 0, Challenge = 1, Season = 2, Network = 3 };

struct DataDef {
    static constexpr std::string_view MenuBG_Scene = "Garage";
    static constexpr std::string_view Menu_Scene = "MenuScene";
    static constexpr std::string_view Empty_Scene = "EmptyScene";
    static constexpr std::string_view UidSaveKey = "SDKLoginUid";

    static inline ModeType modetype = ModeType::Stage;

    // Localised once, on first use.
    static const std::string& OnlineGameName();

    // Misc "User.InitHero", "User.InitBike", "User.InitWeapon".
    static int DefaultHero();
    static int DefaultBike();
    static int DefalutWeapon();

    static int GameModestaminaCount(GameMode mode) { return 0; }
    // The rank itself for A, B, C, D, S and R (case-sensitive), else "A".
    static std::string GetBikeLevel(const std::string& rank);
    static std::string GameModeName(GameMode mode);
    static std::string GameModeDesc(GameMode mode);
};

}  // namespace GameClient
