#pragma once
// Outside TV mode the remote's key handlers do not exist, so on a computer the back key (Escape)
// presses the button that carries this: the HUD's pause button, the pause dialog's resume button,
// the top bar's back button. A key released in the frame the button appeared is not taken, so one
// press does not pause and resume at once.
#include "engine/core/MonoBehaviour.h"

namespace GameUI {

class BackKeyPress : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(BackKeyPress, Engine::MonoBehaviour, "GameUI.BackKeyPress")
public:
    void OnEnable() override;
    void Update() override;

private:
    int enabledFrame_ = -1;
    static inline int pressedFrame_ = -1;  // one press per key release, whatever carries this
};

}  // namespace GameUI
