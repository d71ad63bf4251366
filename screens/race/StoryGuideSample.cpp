/*
 * A small state machine, polled from Update, waits for start-up, arms a two-step guide and ends
 * the application with exit code 0 or 1. The guide reports its end by raising a counter, which the
 * component reads on a later frame. The time scale is shared with the rest of the game: the first
 * step sets it to 0 and OnGuideEnd puts it back to 1.
 */
#include "screens/race/StoryGuideSample.h"

#include <stdexcept>

#include "client/Client.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "progression/guide/GuideOverlay.h"
#include "progression/guide/StoryTaskQueue.h"
#include "screens/race/StoryGuideBoard.h"
#include "ui/focus/FocusSampleBoard.h"
#include "ui/layers/Layers.h"
#include "ui/scenes/SceneSwitch.h"

namespace GameUI {

namespace {

// Looked up when the step runs, as the game's guides find their controls: a missing one fails the
// step, and the step queue takes the overlay down.
Engine::GameObject* SampleButton() {
    FocusSampleBoard* board = FocusSampleBoard::Ins();
    Engine::Transform* found = board ? board->transform()->Find("Buttons/BtnA") : nullptr;
    if (!found) throw std::runtime_error("the sample board's button Buttons/BtnA is missing");
    return found->gameObject();
}

}  // namespace

std::vector<std::function<void()>> StoryGuide_0_Sample::Steps() {
    return {[this] {
                // Looked up before the time scale changes, so a missing button fails the step
                // while time still runs.
                Engine::GameObject* button = SampleButton();
                Engine::Time::SetTimeScale(0.0f);
                GameClient::IGuideOverlay& o = Guide();
                o.ActiveDarkHole(true);
                o.ActiveFinger(true);
                o.SetFingerPos(button, {0.5f, 0.5f, 0});
                // With no target the panel is measured from the screen's centre, where 0.5 means
                // no shift: 0.2 puts it 0.3 of the screen's height below the centre.
                o.SetWordPos(nullptr, {0.5f, 0.2f, 0},
                             "The game waits for you: tap the button under the finger to go on.", "Tap to continue",
                             nullptr, nullptr);
                ClearFingerClick(button);
            },
            [this] {
                GameClient::IGuideOverlay& o = Guide();
                o.ActiveFinger(false);
                o.ActiveDarkHole(false);
                o.ActiveBlackBack(true);
                o.SetWordPos(nullptr, {0.5f, 0.2f, 0}, "The button heard your tap. Tap anywhere to end the lesson.",
                             "Tap to finish", nullptr, nullptr);
                ClearScreenClick(nullptr);
            }};
}

void StoryGuide_0_Sample::OnGuideEnd() {
    ++ends_;
    // The adapter throws when no board is shown, which would skip restoring the time scale below.
    if (StoryGuideBoard::Ins()) StoryGuideBoard::GuideOverlay().Close();
    Engine::Time::SetTimeScale(1.0f);
    Disable();
}

void StoryGuideSample::Awake() { Engine::DontDestroyOnLoad(gameObject()); }

void StoryGuideSample::OnDestroy() {
    // Still null if the object is destroyed while booting.
    if (guide_) guide_->Disarm();
}

void StoryGuideSample::Update() {
    switch (stage_) {
        case Stage::Booting:
            // Once the start-up's loading board has gone, so that closing it does not close the board.
            if (!GameClient::Client::IsInited() || !ModMenu::Ins() || LoadingBoard::Ins()) return;
            // Enabled before the board opens, because the board's entering is what starts the
            // guide.
            guide_ = std::make_unique<StoryGuide_0_Sample>();
            guide_->Enable();
            if (!FocusSampleBoard::Show()) {
                Engine::Debug::LogError("The guide sample cannot open its board");
                Engine::Application::Quit(1);
                return;
            }
            stage_ = Stage::Guiding;
            return;
        case Stage::Guiding:
            // Tested before the queue, since a guide that ended normally may have left the queue
            // idle too.
            if (guide_->ends() > 0) {
                stage_ = Stage::Closing;
            } else if (!GameClient::StoryTaskQueue::IsGuide()) {
                // A step failed (the queue has logged it and taken the overlay down).
                Engine::Debug::LogError("The guide sample's guide stopped before its end");
                Engine::Application::Quit(1);
            }
            return;
        case Stage::Closing:
            // The overlay fades before it leaves its layer, so this polls until the board has
            // gone.
            if (!StoryGuideBoard::Ins()) Engine::Application::Quit(0);
            return;
    }
}

}  // namespace GameUI
