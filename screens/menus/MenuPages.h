#pragma once
// The boards the menus open: their own through the board's Show, those of later issues by resource
// path and page name through the menu layer, and those the screens beside the menus hold (the
// online-mode chooser, the chapter, challenge, championship and leaderboard lists) by asking for
// them by name (UIEvents::BoardWanted). A board that does not open (not built, nobody holding it)
// is logged, and the caller goes on.
#include <string>
#include <vector>

#include "ui/stack/UIStack.h"

namespace GameUI::MenuPages {

// The boards of the main board's buttons and the show's taps; each answers whether it opened.
bool HeroBoard();
bool GarageBoard();
bool WeaponBoard();
bool PropBoard();
bool ShopBoard();
bool TaskBoard();
bool UserInfoBoard();
bool ChapterChooseBoard();
bool ChallengeBoard();
bool ChampionshipBoard();
bool ChooseOnlineMode();
// The leaderboards, on the first of those fetched.
bool RankBoard();
bool ChangeNickNameDialog();
bool SignBoard();
bool ServiceDialog();
bool RedeemCodeDialog();
bool InvitePhoneDialog();
// The back strip alone (free view of the bike).
bool TopBoardBack();

}  // namespace GameUI::MenuPages
