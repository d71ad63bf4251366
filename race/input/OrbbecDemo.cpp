/*
 * Shows on screen what the body-lean sensing reports. A click on the start button creates the
 * manager, hooks its events to the rolling text and starts the device, while every frame the
 * current lean is polled and drawn on the four direction buttons. Until a manager exists and is
 * active, all four stay deselected.
 */
#include "race/input/OrbbecDemo.h"

#include "race/input/OrbbecSensingManager.h"

#include <cstdio>

namespace Game {

namespace {

// Runs every frame for each button, so the label is also emptied once its direction no longer
// applies.
void Show(const Engine::Ref<Engine::Button>& button, bool selected, float value) {
    Engine::Button* b = button.get();
    if (!b) return;
    if (selected)
        b->OnSelect();
    else
        b->OnDeselect();
    if (auto* label = b->GetComponentInChildren<Engine::Text>()) {
        char text[32] = "";
        if (selected) std::snprintf(text, sizeof text, "%.2f", value);
        label->SetText(text);
    }
}

}  // namespace

void Demo::Start() {
    if (Engine::Button* b = startBtn) {
        // The listener holds a reference that is tested at the click, not a bare `this`, so it
        // does nothing once the component is gone.
        Engine::Ref<Demo> self(this);
        b->onClick.AddListener([self] {
            if (Demo* d = self) d->OnStartClick();
        });
    }
}

void Demo::Append(const std::string& line) {
    // Trimmed before adding: with ten lines held, the oldest is dropped first, so the list never
    // exceeds ten.
    if (lines_.size() > 9) lines_.pop_front();
    lines_.push_back(line);
    if (Engine::Text* t = infoText) {
        std::string all;
        for (const std::string& l : lines_) all += (all.empty() ? "" : "\n") + l;
        t->SetText(all);
    }
}

void Demo::OnStartClick() {
    OrbbecSensingManager::Init();
    OrbbecSensingManager* m = OrbbecSensingManager::instance();
    m->showTrackingUI = true;
    m->SetPlayerMode(PlayerMode::single);
    Engine::Ref<Demo> self(this);
    const auto note = [self](const char* line) {
        // Keeps only the pointer to the text, so callers must pass strings that live as long as
        // the handler, as the literals below do.
        return [self, line] {
            if (Demo* d = self) d->Append(line);
        };
    };
    OrbbecSensingManager::Set(m->deviceInitAction, note("OnDeviceInit"));
    OrbbecSensingManager::Set(m->trackedAction, note("OnTracked"));
    OrbbecSensingManager::Set(m->unTrackedAction, note("OnUnTrackedAction"));
    OrbbecSensingManager::Set(m->leftAtkAction, note("OnLeftAtkAction"));
    OrbbecSensingManager::Set(m->rightAtkAction, note("OnRightAtkAction"));
    OrbbecSensingManager::Set(m->leftHandRaiseAction, note("OnLeftHandRaiseAction"));
    OrbbecSensingManager::Set(m->rightHandRaiseAction, note("OnRightHandRaiseAction"));
    // Comes last so that events raised while the device starts already find their handlers.
    m->InitOrbbecDevice();
}

void Demo::Update() {
    const OrbbecSensingManager* m = OrbbecSensingManager::instance();
    const bool active = m && m->isActive();
    const float h = active ? m->horizontalValue() : 0.0f, v = active ? m->verticalValue() : 0.0f;
    Show(topBtn, active && v > 0, v);
    Show(bottomBtn, active && v < 0, v);
    Show(rightBtn, active && h > 0, h);
    Show(leftBtn, active && h < 0, h);
}

}  // namespace Game
