/*
 * Turns the frame's input state into key and pointer calls on the current event system. Each
 * update sends the keys first and then serves either touches or the mouse: a followed finger or a
 * touch in the list ends the update before the mouse is read. The followed finger and the last
 * mouse position carry over between frames.
 */
#include "engine/input/StandaloneInputModule.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <utility>

namespace Engine {

namespace {

// Several submit keys pressed in one frame submit once, but each arrow pressed sends its own move.
// The submit goes out before the moves.
void SendKeys(EventSystem& es) {
    if (!es.currentSelectedGameObject()) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::JoystickButton0) ||
        Input::GetKeyDown(KeyCode::LineFeed))
        es.Submit();
    constexpr std::pair<KeyCode, MoveDirection> moves[] = {{KeyCode::LeftArrow, MoveDirection::Left},
                                                           {KeyCode::UpArrow, MoveDirection::Up},
                                                           {KeyCode::RightArrow, MoveDirection::Right},
                                                           {KeyCode::DownArrow, MoveDirection::Down}};
    for (const auto& [key, direction] : moves)
        if (Input::GetKeyDown(key)) es.Move(direction);
}

}  // namespace

void StandaloneInputModule::Update() {
    EventSystem* es = EventSystem::current();
    if (!es) return;
    SendKeys(*es);
    if (finger_ >= 0 || Input::touchCount() > 0) {
        const Touch* driving = nullptr;
        for (const Touch& t : Input::touches()) {
            // Without a followed finger only a touch that begins now is taken. If fingers 1 and 2
            // are down and 1 lifts, finger 2 is not adopted halfway through its press.
            if (finger_ >= 0 ? t.fingerId == finger_ : t.phase == TouchPhase::Began) {
                driving = &t;
                break;
            }
        }
        // Also reached when only unfollowed fingers remain; returning keeps the mouse out
        // meanwhile.
        if (!driving) {
            finger_ = -1;  // its touch is gone without an end (input released)
            return;
        }
        const Vector2 p = driving->position;
        switch (driving->phase) {
            case TouchPhase::Began:
                finger_ = driving->fingerId;
                // The move goes first, so the pointer is already at the touch when the press
                // arrives.
                es->PointerMove(p);
                es->PointerDown(p);
                break;
            case TouchPhase::Moved:
                es->PointerMove(p);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                es->PointerUp(p);
                finger_ = -1;
                break;
        }
        return;
    }
    const Vector3 m = Input::mousePosition();
    const Vector2 p(m.x, m.y);
    // Touch frames leave the stored position alone, so a mouse move made during a touch is sent
    // afterwards.
    if (m.x != lastMouse_.x || m.y != lastMouse_.y) es->PointerMove(p);
    lastMouse_ = m;
    for (int b = 0; b < 3; ++b) {
        // Down goes before up, so a button pressed and released within one frame still arrives as
        // press, then release.
        if (Input::GetMouseButtonDown(b)) es->PointerDown(p, static_cast<PointerButton>(b));
        if (Input::GetMouseButtonUp(b)) es->PointerUp(p, static_cast<PointerButton>(b));
    }
}

}  // namespace Engine
