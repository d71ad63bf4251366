#include "screens/menus/MenuPages.h"

#include "client/Client.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "screens/menus/account/UserInfoBoard.h"
#include "screens/menus/garage/GarageBoard.h"
#include "screens/menus/hero/HeroBoard.h"
#include "screens/menus/rewards/PropBoard.h"
#include "screens/menus/rewards/SignBoard.h"
#include "screens/menus/rewards/TaskBoard.h"
#include "screens/menus/rewards/WeaponBoard.h"
#include "screens/menus/shop/ShopBoard.h"
#include "ui/UIEvents.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"

namespace GameUI::MenuPages {

namespace {
// A board of the screens beside the menus, asked for by its page name: it opened when the menu
// layer has a new top group.
bool Wanted(const std::string& name) {
    ModMenu* menu = ModMenu::Ins();
    const VantorUI::UIGroupPtr before = menu ? menu->TopGroup() : nullptr;
    if (menu) VantorUI::UIEvents::BoardWanted(name);
    if (menu && menu->TopGroup() != before) return true;
    Engine::Debug::Log("[Menus] " + name + " is not there yet; nothing opened");
    return false;
}
bool Dialog(const std::string& name) {
    return ModMenu::OpenIfThere({"UI/Dialog/DialogBlackBG", "UI/Dialog/" + name + "/" + name}, "", true) != nullptr;
}
}  // namespace

// The garage's boards open on the user's chosen hero and bike.
bool HeroBoard() {
    auto* user = GameClient::Client::User();
    return user && GameUI::HeroBoard::Show(user->UserInfo.ChoosedHeroID()) != nullptr;
}
bool GarageBoard() {
    auto* user = GameClient::Client::User();
    return user && GameUI::GarageBoard::Show(user->UserInfo.ChoosedBikeID()) != nullptr;
}
// Filled as it opens, as every other way to the board does.
bool WeaponBoard() { return GameUI::WeaponBoard::Show() != nullptr; }
bool PropBoard() { return GameUI::PropBoard::Show() != nullptr; }
bool ShopBoard() { return GameUI::ShopBoard::Show(GameClient::IAPType::Diamond) != nullptr; }
// Filled as it opens, as every other way to the board does.
bool TaskBoard() { return GameUI::TaskBoard::Show() != nullptr; }
bool UserInfoBoard() { return GameUI::UserInfoBoard::Show() != nullptr; }
bool ChapterChooseBoard() { return Wanted("ChapterChooseBoard"); }
bool ChallengeBoard() { return Wanted("ChallengeBoard"); }
bool ChampionshipBoard() { return Wanted("ChampionshipBoard"); }
bool ChooseOnlineMode() { return Wanted("ChooseOnlineMode"); }
bool RankBoard() { return Wanted("RankBoard"); }
bool ChangeNickNameDialog() { return Dialog("ChangeNickNameDialog"); }
bool SignBoard() { return GameUI::SignBoard::Show() != nullptr; }
bool ServiceDialog() { return Dialog("ServiceDialog"); }
bool RedeemCodeDialog() { return Dialog("RedeemCodeDialog"); }
bool InvitePhoneDialog() { return Dialog("InvitePhoneDialog"); }
bool TopBoardBack() { return ModMenu::OpenIfThere({"UI/Board/Common/TopBoardBack"}, "") != nullptr; }

}  // namespace GameUI::MenuPages
