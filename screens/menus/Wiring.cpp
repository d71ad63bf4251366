#include "screens/menus/Wiring.h"

#include "screens/menus/rewards/CurrencyDialogs.h"
#include "services/ServicesEvents.h"

namespace GameUI {

namespace {

constexpr const char* me = "screens_menus";

// The reward and daily boards' part.
void InstallRewards() {
    GameClient::ServicesEvents::FreeCurrencyOffered.Subscribe(me, [](int) { CurrencyDialog::Show(); });
}

}  // namespace

void MenuScreensWiring::Install() { InstallRewards(); }

}  // namespace GameUI
