#pragma once
// Where the UI layer calls the screens built on it (see engine/core/Seam.h): whether the login, main
// and tutorial boards are up, and the main board to go back to.
#include <memory>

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
    // MainBoard.GroupIns, where a menu-layer BackTo to a lost group goes. Stand-in: none.
    static inline Engine::Seam<std::shared_ptr<UIGroup>()> MainBoardGroup{
        "UISeams.MainBoardGroup", "screens_menus", [] { return std::shared_ptr<UIGroup>(); }};
    // MainBoard.Show(), for when the menu layer was emptied with no main board to go back to.
    // Stand-in: nothing.
    static inline Engine::Seam<void()> ShowMainBoard{"UISeams.ShowMainBoard", "screens_menus", [] {}};

    static void Reset() { Engine::SeamBase::ResetGroup("UISeams"); }
};

}  // namespace VantorUI
