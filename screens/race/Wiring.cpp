#include "screens/race/Wiring.h"

#include "race/RaceSeams.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"

namespace GameUI {

void RaceScreensWiring::Install() {
    using Game::RaceSeams;
    // The online and body-steering waits count down on the shared waiting tip.
    RaceSeams::ShowWaitingTip.Install([](const std::string& text) {
        if (WaittingTip::Ins()) {
            WaittingTip::Update(text);
            return;
        }
        if ((ModMenu::Ins() && ModTip::Ins()) || UIRoot::Create()) WaittingTip::Show(text);
    });
    RaceSeams::HideWaitingTip.Install([] { WaittingTip::Hide(); });
}

}  // namespace GameUI
