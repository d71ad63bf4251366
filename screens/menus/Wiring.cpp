#include "screens/menus/Wiring.h"

#include "screens/menus/rewards/CurrencyDialogs.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "services/ServicesEvents.h"
#include "ui/UIEvents.h"
#include "ui/UISeams.h"

namespace GameUI {

namespace {

constexpr const char* me = "screens_menus";

// The reward and daily boards' part.
void InstallRewards() {
    GameClient::ServicesEvents::FreeCurrencyOffered.Subscribe(me, [](int) { CurrencyDialog::Show(); });
    VantorUI::UIEvents::RewardsGranted.Subscribe(me, [](const GameClient::RewardList& rewards) { RewardDialog::Show(rewards); });
}

// The answers of boards this library does not hold yet (the login and main boards, the boards that
// keep their groups): none is up and none keeps a group. Each board's own answer replaces its line.
void InstallBoardsNotBuilt() {
    VantorUI::UISeams::LoginBoardShown.Install([] { return false; });
    VantorUI::UISeams::MainBoardShown.Install([] { return false; });
    VantorUI::UISeams::StoredGroup.Install([](std::string_view) { return VantorUI::UIGroupPtr(); });
}

}  // namespace

void MenuScreensWiring::Install() {
    InstallRewards();
    InstallBoardsNotBuilt();
}

}  // namespace GameUI
