#pragma once
// Drives the UI's event system from the input state once per frame, so that touches and the mouse
// fed to the input layer press, release and click on-screen buttons. The event system follows one
// pointer: the first finger down is followed until it lifts (other fingers meanwhile press
// nothing); without touches, the mouse position and its buttons. The keys reach the selected
// object: Return, gamepad button 0 or the remote's centre key (code 10) pressed submits, an arrow
// key pressed moves.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace Engine {

class StandaloneInputModule : public MonoBehaviour {
    VANTOR_COMPONENT(StandaloneInputModule, MonoBehaviour, "Engine.StandaloneInputModule")
public:
    void Update() override;

private:
    int finger_ = -1;  // the touch that drives the pointer, -1 for none
    Vector3 lastMouse_;
};

}  // namespace Engine
