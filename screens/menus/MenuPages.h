#pragma once
// The boards the menus open by resource path and page name through the menu layer. A board that
// is not built (no resource at its path) opens nothing: that is logged, and the caller goes on.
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
bool ChangeNickNameDialog();
bool SignBoard();
bool ServiceDialog();
bool RedeemCodeDialog();
bool InvitePhoneDialog();
// The back strip alone (free view of the bike).
bool TopBoardBack();

}  // namespace GameUI::MenuPages
