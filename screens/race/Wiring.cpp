#include "screens/race/Wiring.h"

#include "progression/ProgressionSeams.h"
#include "race/RaceSeams.h"
#include "screens/race/StoryGuideBoard.h"
#include "ui/common/Dialogs.h"
#include "ui/UISeams.h"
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
    // While the depth camera has lost the player the confirm key is left to its prompt.
    RaceSeams::SetHelpClickHold.Install([](bool hold) { HelpOnClick::PreserveHelpClick = hold; });

    // The tutorial guides drive the overlay, and the back key does nothing while it is up.
    using GameClient::IGuideOverlay;
    using GameClient::ProgressionSeams;
    ProgressionSeams::GuideOverlay.Install(
        []() -> IGuideOverlay* { return StoryGuideBoard::Ins() ? &StoryGuideBoard::GuideOverlay() : nullptr; });
    ProgressionSeams::ShowGuideOverlay.Install([]() -> IGuideOverlay* {
        if (!StoryGuideBoard::Ins()) StoryGuideBoard::Show();
        return StoryGuideBoard::Ins() ? &StoryGuideBoard::GuideOverlay() : nullptr;
    });
    VantorUI::UISeams::StoryGuideBoardShown.Install([] { return StoryGuideBoard::Ins() != nullptr; });
}

}  // namespace GameUI
