#pragma once
// The menus' boards that the race screens open (heroes, garage, weapons, props, the prop purchase
// over the HUD, the settings) and the boards a race is left for.
//
// The menu screens are built on the UI layer only, beside these screens, so neither calls the
// other. The race screens open a menu board by its resource path and page name through the menu
// layer, which both link; the board, once it is built at that path, reads what it shows from the
// records when it enters the stack (the user's chosen hero or bike), or takes it as a message sent
// to it by name (the prop of the purchase dialog). A board that is not there opens nothing: that is
// logged, and a caller that paused the race for it resumes it. The groups the menus' boards keep
// (their GroupIns) come from the menus by name (UISeams::StoredGroup).
#include <string>
#include <vector>

#include "client/GameMode.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

struct MenuBoards {
    // Each answers whether its board opened.
    static bool HeroBoard();
    static bool GarageBoard();
    static bool WeaponBoard(bool destroyBefore);
    // The prop board and the purchase dialog resume the race when they leave the stack; the dialog
    // is sent its prop's id as "SetPropId".
    static bool PropBoard(bool destroyBefore);
    static bool SupplyDialog(int propId);
    static bool UserInfoBoard();

    // The stored board a race of this match mode goes back to (the level choice, the championship
    // detail and challenge boards; the online-mode chooser and random online match boards of the
    // menus); none returns to the main board.
    static VantorUI::UIGroupPtr ExitGroup(GameClient::MatchMode mode);
};

}  // namespace GameUI
