#pragma once
// The game's key handlers. On a back or close button, `CancelKeyHandlerKivo` makes the back key click
// that button (unless the tutorial overlay is up); `HomeKeyHandlerKivo` hands the home key to the
// Android host.
#include "ui/focus/FocusManager.h"

namespace Joystick::Kivo {

class CancelKeyHandlerKivo : public CancelKeyHandlerBase {
    VANTOR_COMPONENT(CancelKeyHandlerKivo, CancelKeyHandlerBase, "Joystick.Kivo.CancelKeyHandlerKivo")
public:
    void OnCancel() override;
};

class HomeKeyHandlerKivo : public HomeKeyHandlerBase {
    VANTOR_COMPONENT(HomeKeyHandlerKivo, HomeKeyHandlerBase, "Joystick.Kivo.HomeKeyHandlerKivo")
public:
    void OnHomeKey() override;
};

}  // namespace Joystick::Kivo
