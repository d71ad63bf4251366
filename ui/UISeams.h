#pragma once
// What the UI layer asks the screens built on it (see engine/core/Seam.h): whether the login, main
// and tutorial boards are up, the groups the menu boards keep, and an online race's reward. What it only tells them goes up
// as facts (UIEvents.h).
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "client/GameMode.h"
#include "engine/core/Fact.h"
#include "engine/core/Seam.h"

namespace VantorUI {

class UIGroup;

struct UISeams {
    // LoginBoard.Ins exists and its object is active. Stand-in: false.
    static inline Engine::Seam<bool()> LoginBoardShown{"UISeams.LoginBoardShown", "screens_menus",
                                                       [] { return false; }};
    // MainBoard.Ins exists, its object is active and MainBoard.IsShow. Stand-in: false.
    static inline Engine::Seam<bool()> MainBoardShown{"UISeams.MainBoardShown", "screens_menus", [] { return false; }};
    // StoryGuideBoard.Ins exists. Stand-in: false.
    static inline Engine::Seam<bool()> StoryGuideBoardShown{"UISeams.StoryGuideBoardShown", "screens_race",
                                                            [] { return false; }};
    // The tutorial overlay is up and the remote's confirm key is its taps', not the focused
    // control's (it is not while the depth camera's prompt is owed the key). Stand-in: false.
    static inline Engine::Seam<bool()> GuideTakesConfirm{"UISeams.GuideTakesConfirm", "screens_race",
                                                         [] { return false; }};
    // The group a menu board keeps (its GroupIns), by the board's name: "MainBoard" (where a
    // menu-layer BackTo to a lost group goes), and the menus' boards a race is left for
    // ("ChooseOnlineMode", "NetMatchBoard", "OnlineRoomBoard"). Stand-in: none.
    static inline Engine::Seam<std::shared_ptr<UIGroup>(std::string_view board)> StoredGroup{
        "UISeams.StoredGroup", "screens_menus", [](std::string_view) { return std::shared_ptr<UIGroup>(); }};
    // The reward of a won online race in `mode` (item id and amount per entry), as the online
    // mode's module holds it. Stand-in: none.
    static inline Engine::Seam<std::vector<std::pair<int, int>>(GameClient::GameMode mode)> OnlineReward{
        "UISeams.OnlineReward", "screens_online",
        [](GameClient::GameMode) { return std::vector<std::pair<int, int>>(); }};

    // Back to the stand-ins, with no subscribers to the UI layer's facts (tests).
    static void Reset() {
        Engine::SeamBase::ResetGroup("UISeams");
        Engine::FactBase::ResetGroup("UIEvents");
    }
};

}  // namespace VantorUI
