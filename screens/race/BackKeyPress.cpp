/*
 * Turns a release of the cancel key into a click on its own object.
 */
#include "screens/race/BackKeyPress.h"

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "ui/focus/FocusManager.h"
#include "ui/focus/JoystickInput.h"

namespace GameUI {

void BackKeyPress::OnEnable() { enabledFrame_ = Engine::Time::frameCount(); }

void BackKeyPress::Update() {
    if (Joystick::FocusManager::TVMode() || !Joystick::JoystickInput::IsCancelUp()) return;
    const int frame = Engine::Time::frameCount();
    // The shared frame number also stops a second button, updated later in this frame, from taking
    // the same release.
    if (frame == enabledFrame_ || frame == pressedFrame_) return;
    pressedFrame_ = frame;
    Engine::PointerEventData e;
    Engine::ExecuteEvents::ExecuteByName(gameObject(), "OnPointerClick", e);
}

}  // namespace GameUI
