#include "ui/focus/KeyHandlers.h"

#include "engine/ui/EventSystem.h"
#include "services/native/ModNative.h"
#include "ui/UISeams.h"

namespace Joystick::Kivo {

void CancelKeyHandlerKivo::OnCancel() {
    CancelKeyHandlerBase::OnCancel();
    // The tutorial overlay decides what the player may press; the back key must not get round it.
    if (VantorUI::UISeams::StoryGuideBoardShown()) return;
    Engine::PointerEventData e;
    Engine::ExecuteEvents::ExecuteByName(gameObject(), "OnPointerClick", e);
}

void HomeKeyHandlerKivo::OnHomeKey() {
    HomeKeyHandlerBase::OnHomeKey();
    GameClient::ModNative::Home();
}

}  // namespace Joystick::Kivo
