#pragma once
// Where the race screens call the boards built beside or above them (see engine/core/Seam.h): the
// menu boards (heroes, garage, weapons, props, the in-race prop purchase, the settings), the 3D
// model show, the result board, and the boards a race is left for. A board's stand-in opens it
// through the page stack by its resource path and name when that resource exists, and otherwise
// logs that it is not there and does nothing else (a caller that paused the race for the board
// resumes it).
#include <string>
#include <vector>

#include "client/GameMode.h"
#include "engine/core/Seam.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

// The stand-ins, by name.
struct RaceScreenStandIns {
    // Covers (or overlays) the menu layer with `paths` under `uiName` when every path names a UI
    // resource; otherwise logs that the board is not there. Answers whether it opened.
    static bool OpenByName(const std::vector<std::string>& paths, const std::string& uiName, bool overlay,
                           bool destroyBefore = false);
    static bool HeroBoard(int heroId);
    static bool GarageBoard(int bikeId);
    static bool WeaponBoard(bool destroyBefore);
    static bool PropBoard(bool destroyBefore);
    static bool SupplyDialog(int propId);
    static bool UserInfoBoard();
    static bool GameOverBoard();
};

struct RaceScreenSeams {
    using S = RaceScreenStandIns;
    // Menu boards. Each answers whether a board was opened.
    static inline Engine::Seam<bool(int heroId)> ShowHeroBoard{"RaceScreenSeams.ShowHeroBoard", "screens_menus",
                                                               &S::HeroBoard};
    static inline Engine::Seam<bool(int bikeId)> ShowGarageBoard{"RaceScreenSeams.ShowGarageBoard", "screens_menus",
                                                                 &S::GarageBoard};
    static inline Engine::Seam<bool(bool destroyBefore)> ShowWeaponBoard{"RaceScreenSeams.ShowWeaponBoard",
                                                                         "screens_menus", &S::WeaponBoard};
    // The prop board resumes the race when it leaves the stack.
    static inline Engine::Seam<bool(bool destroyBefore)> ShowPropBoard{"RaceScreenSeams.ShowPropBoard",
                                                                       "screens_menus", &S::PropBoard};
    // The prop purchase over the HUD; it resumes the race when closed and sets the equipped-prop
    // button's amount after a purchase.
    static inline Engine::Seam<bool(int propId)> ShowSupplyDialog{"RaceScreenSeams.ShowSupplyDialog",
                                                                  "screens_menus", &S::SupplyDialog};
    static inline Engine::Seam<bool()> ShowUserInfoBoard{"RaceScreenSeams.ShowUserInfoBoard", "screens_menus",
                                                         &S::UserInfoBoard};

    // The 3D model show: its camera to the preparation position; the chosen hero and bike models.
    // Stand-ins: nothing.
    static inline Engine::Seam<void()> ModelShowToPrepare{"RaceScreenSeams.ModelShowToPrepare", "screens_menus",
                                                          [] {}};
    static inline Engine::Seam<void(const std::string& hero, const std::string& bike)> ShowMainMenuModel{
        "RaceScreenSeams.ShowMainMenuModel", "screens_menus", [](const std::string&, const std::string&) {}};

    // The result board, opened from the standings.
    static inline Engine::Seam<bool()> ShowGameOverBoard{"RaceScreenSeams.ShowGameOverBoard", "screens_race",
                                                         &S::GameOverBoard};

    // The stored board a race of this match mode goes back to (level choice, championship detail,
    // challenge board, online-mode chooser, random online match board); none returns to the main
    // board. The online room's way back also enters the lobby once the menus are loaded.
    // Stand-ins: none; nothing.
    static inline Engine::Seam<VantorUI::UIGroupPtr(GameClient::MatchMode)> ExitGroup{
        "RaceScreenSeams.ExitGroup", "screens_menus", [](GameClient::MatchMode) { return VantorUI::UIGroupPtr(); }};
    static inline Engine::Seam<void()> BackAndEnterLobby{"RaceScreenSeams.BackAndEnterLobby", "online", [] {}};

    static void Reset() { Engine::SeamBase::ResetGroup("RaceScreenSeams"); }
};

}  // namespace GameUI
