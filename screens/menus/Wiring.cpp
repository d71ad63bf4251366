#include "screens/menus/Wiring.h"

#include "screens/menus/account/LoginBoard.h"
#include "services/ServicesEvents.h"
#include "ui/UISeams.h"

namespace GameUI {

namespace {

// The account boards: the login board when the login needs the player, and whether it is up.
void InstallAccount() {
    GameClient::ServicesEvents::LoginNeeded.Subscribe("screens_menus", [] { LoginBoard::Show(); });
    VantorUI::UISeams::LoginBoardShown.Install([] { return LoginBoard::Ins() != nullptr; });
}

// The questions about boards this library does not hold yet (the main board and the boards that
// keep their group) answer what is true while they are missing: not shown, no group. The boards'
// own answers replace these.
void InstallBoardsNotYetHere() {
    VantorUI::UISeams::MainBoardShown.Install([] { return false; });
    VantorUI::UISeams::StoredGroup.Install([](std::string_view) { return VantorUI::UIGroupPtr(); });
}

}  // namespace

void MenuScreensWiring::Install() {
    InstallBoardsNotYetHere();
    InstallAccount();
}

}  // namespace GameUI
