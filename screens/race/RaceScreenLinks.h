#pragma once
// What the race screens call in the parts built beside or above them: the menu boards (heroes,
// garage, weapons, props, the in-race prop purchase, the settings and the result board), the 3D
// model show, the gift-pack point of an in-race purchase, the pause advert, the boards a race is
// left for and the body-steering display. Each slot holds its stand-in until its owner installs its
// own: a board is opened through the page stack by its resource path and name when that resource
// exists, and otherwise the call is logged and nothing else happens (a caller that paused the race
// for the board resumes it).
#include <functional>
#include <string>
#include <vector>

#include "client/GameMode.h"
#include "ui/stack/UIStack.h"

namespace Game {
class BikeBase;
}

namespace GameUI {

// The stand-ins, by name, so that a slot can be put back.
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
    static void Nothing() {}
    static void NoModels(const std::string&, const std::string&) {}
    static void NoPack(std::function<void(bool bought)> done);
    static void NoMarker(Game::BikeBase&) {}
    static VantorUI::UIGroupPtr NoGroup(GameClient::MatchMode) { return nullptr; }
};

struct RaceScreenLinks {
    using S = RaceScreenStandIns;
    // Menu boards. Each answers whether a board was opened.
    static inline std::function<bool(int heroId)> ShowHeroBoard = &S::HeroBoard;
    static inline std::function<bool(int bikeId)> ShowGarageBoard = &S::GarageBoard;
    static inline std::function<bool(bool destroyBefore)> ShowWeaponBoard = &S::WeaponBoard;
    // The prop board resumes the race when it leaves the stack.
    static inline std::function<bool(bool destroyBefore)> ShowPropBoard = &S::PropBoard;
    // The prop purchase over the HUD; it resumes the race when closed and sets the equipped-prop
    // button's amount after a purchase.
    static inline std::function<bool(int propId)> ShowSupplyDialog = &S::SupplyDialog;
    static inline std::function<bool()> ShowUserInfoBoard = &S::UserInfoBoard;
    static inline std::function<bool()> ShowGameOverBoard = &S::GameOverBoard;

    // The 3D model show: its camera to the preparation position; the chosen hero and bike models.
    // Stand-ins: nothing.
    static inline std::function<void()> ModelShowToPrepare = &S::Nothing;
    static inline std::function<void(const std::string& hero, const std::string& bike)> ShowMainMenuModel =
        &S::NoModels;

    // The gift-pack point of a used-up equipped prop: `done(true)` when the offered pack was bought.
    // Stand-in: no pack, answered at once.
    static inline std::function<void(std::function<void(bool bought)> done)> GameBuyPropPoint = &S::NoPack;
    // The pause interstitial. Stand-in: nothing.
    static inline std::function<void()> ShowInterAdsInPause = &S::Nothing;

    // The stored board a race of this match mode goes back to (level choice, championship detail,
    // challenge board, online-mode chooser, random online match board); none returns to the main
    // board. The online room's way back also enters the lobby once the menus are loaded.
    // Stand-ins: none; nothing.
    static inline std::function<VantorUI::UIGroupPtr(GameClient::MatchMode)> ExitGroup = &S::NoGroup;
    static inline std::function<void()> BackAndEnterLobby = &S::Nothing;

    // The depth camera's tracking display off, when the HUD leaves the stack. Stand-in: nothing.
    static inline std::function<void()> HideBodyTracking = &S::Nothing;
    // A knocked-out rival's marker off the minimap. Stand-in: nothing.
    static inline std::function<void(Game::BikeBase& bike)> HideMiniMapTag = &S::NoMarker;

    // Puts every slot back to its stand-in (tests).
    static void Reset();
};

}  // namespace GameUI
