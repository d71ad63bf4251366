/*
 * Turns pointer positions, presses and key commands into handler calls on game objects.
 * PointerDown and PointerUp both begin with PointerMove, which drives a drag in progress and then
 * brings the hovered object up to date. PointerDown records what was pressed, Drag may turn that
 * press into a drag, and PointerUp delivers the outcome and resets the state. Hit tests go through
 * the current system, which is the one enabled last.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Engine {

namespace {
// In order of enabling, with the current system at the back. Disabling that one makes the system
// enabled before it current again.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}

// Enter and exit go to every object from the hit up to (not including) the common parent.
std::vector<GameObject*> Chain(GameObject* g) {
    std::vector<GameObject*> out;
    // The object itself comes first and the root last; a null object gives an empty chain.
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
    return out;
}
}  // namespace

bool ExecuteEvents::ExecuteByName(GameObject* g, std::string_view m, PointerEventData& e) {
    if (m == "OnPointerClick") return Execute<IPointerClickHandler>(g, [&](auto& h) { h.OnPointerClick(e); });
    if (m == "OnPointerDown") return Execute<IPointerDownHandler>(g, [&](auto& h) { h.OnPointerDown(e); });
    if (m == "OnPointerUp") return Execute<IPointerUpHandler>(g, [&](auto& h) { h.OnPointerUp(e); });
    if (m == "OnPointerEnter") return Execute<IPointerEnterHandler>(g, [&](auto& h) { h.OnPointerEnter(e); });
    if (m == "OnPointerExit") return Execute<IPointerExitHandler>(g, [&](auto& h) { h.OnPointerExit(e); });
    // Names outside the five pointer calls above are not dispatched.
    return false;
}

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() { Systems().push_back(this); }
void EventSystem::OnDisable() {
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
    GameObject* old = selected_.get();
    if (old == g) return;
    // Stored before the callbacks, so a handler that asks for the selection already sees the new
    // one. The early return above keeps selecting the same object again from sending a deselect
    // and a select.
    selected_ = g;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](auto& h) { h.OnDeselect(); });
    if (g) ExecuteEvents::Execute<ISelectHandler>(g, [](auto& h) { h.OnSelect(); });
}

bool EventSystem::Submit() {
    return ExecuteEvents::Execute<ISubmitHandler>(selected_.get(), [](auto& h) { h.OnSubmit(); });
}

bool EventSystem::Move(MoveDirection direction) {
    return ExecuteEvents::Execute<IMoveHandler>(selected_.get(), [&](auto& h) { h.OnMove(direction); });
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out) const {
    // Each raycaster only appends, so old hits have to go first.
    out.clear();
    for (Canvas* c : Canvas::ActiveCanvases())
        if (GraphicRaycaster* r = c->GetComponent<GraphicRaycaster>()) r->Raycast(e.position, out);
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // A higher key comes first. Depth starts again from zero in each raycast, so it is
        // compared only between hits of the same canvas.
        if (a.sortKey != b.sortKey) return a.sortKey > b.sortKey;
        if (a.canvas != b.canvas) return false;
        return a.depth > b.depth;
    });
}

std::vector<RaycastResult> EventSystem::RaycastScreen(Vector2 p) {
    std::vector<RaycastResult> out;
    PointerEventData e;
    e.position = p;
    // Without an enabled event system the result is empty.
    if (EventSystem* es = current()) es->RaycastAll(e, out);
    return out;
}

bool EventSystem::IsPointerOverGameObject() const {
    // Tests the position stored by the last PointerMove.
    return !RaycastScreen(pointer_).empty();
}

void EventSystem::PointerMove(Vector2 p) {
    const Vector2 delta = p - pointer_;
    pointer_ = p;
    // Runs before the hover update, so during a drag call pointerEnter is still the object hovered
    // before this move.
    if (pointerDown_ && delta != Vector2{}) Drag(p, delta);
    const auto hits = RaycastScreen(p);
    GameObject* now = hits.empty() ? nullptr : hits.front().gameObject;
    GameObject* before = hovered_.get();
    if (now == before) return;
    PointerEventData e;
    e.position = p;
    e.pointerEnter = now;
    const auto oldChain = Chain(before);
    const auto newChain = Chain(now);
    // Only the part of the chains that differs is told. Moving from Panel/A to Panel/B sends exit
    // to A and enter to B, while Panel hears nothing.
    for (GameObject* g : oldChain)
        if (std::find(newChain.begin(), newChain.end(), g) == newChain.end())
            ExecuteEvents::Execute<IPointerExitHandler>(g, [&](auto& h) { h.OnPointerExit(e); });
    hovered_ = now;
    for (GameObject* g : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), g) == oldChain.end())
            ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](auto& h) { h.OnPointerEnter(e); });
}

// The event data shared by Drag and PointerUp, taken from the recorded press; each caller adds its
// own delta or button and drag fields.
PointerEventData EventSystem::HeldEvent(Vector2 p) const {
    PointerEventData e;
    e.position = p;
    e.pressPosition = pressPosition_;
    e.pointerEnter = hovered_.get();
    e.pointerPress = pressed_.get();
    e.rawPointerPress = rawPressed_.get();
    return e;
}

void EventSystem::Drag(Vector2 p, Vector2 delta) {
    PointerEventData e = HeldEvent(p);
    e.delta = delta;
    if (!dragging_) {
        // Measured from the press point, not from the last move, so many small moves add up to a
        // drag. Once dragging, the distance no longer matters.
        if ((p - pressPosition_).magnitude() < kDragThreshold) return;
        // Searched from the object actually hit, not from the one that took the press. If neither
        // search finds a handler, dragging_ stays false and the release can still be a click.
        GameObject* target = ExecuteEvents::GetEventHandler<IDragHandler>(rawPressed_.get());
        if (!target) target = ExecuteEvents::GetEventHandler<IBeginDragHandler>(rawPressed_.get());
        if (!target) return;
        dragging_ = true;
        drag_ = target;
        // A drag is no press of the object under it: it is let go without a click.
        if (GameObject* pressed = pressed_.get(); pressed && pressed != target) {
            ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(e); });
            // Cleared so that PointerUp does not send this object a second release.
            pressed_ = nullptr;
        }
        e.pointerDrag = target;
        e.dragging = true;
        // Begin is sent once; the same move then goes on to send the first OnDrag below.
        ExecuteEvents::Execute<IBeginDragHandler>(target, [&](auto& h) { h.OnBeginDrag(e); });
    }
    e.pointerDrag = drag_.get();
    e.dragging = true;
    ExecuteEvents::Execute<IDragHandler>(drag_.get(), [&](auto& h) { h.OnDrag(e); });
}

void EventSystem::PointerDown(Vector2 p, PointerButton button) {
    // Refreshes hovered_, which is used as the hit below. On a first press pointerDown_ is still
    // false here, so travelling to the press point is not taken for a drag.
    PointerMove(p);
    pressPosition_ = p;
    pointerDown_ = true;
    dragging_ = false;
    drag_ = nullptr;
    PointerEventData e;
    e.position = e.pressPosition = p;
    e.button = button;
    GameObject* hit = hovered_.get();
    e.pointerEnter = e.rawPointerPress = hit;
    // A down handler is preferred. An object that handles only clicks is recorded as pressed as
    // well, so that PointerUp can match it.
    GameObject* target = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    if (target)
        ExecuteEvents::Execute<IPointerDownHandler>(target, [&](auto& h) { h.OnPointerDown(e); });
    else
        target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    pressed_ = target;
    rawPressed_ = hit;
    // Pressing empty space or a non-selectable clears the selection, as a touch elsewhere does.
    if (target != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::PointerUp(Vector2 p, PointerButton button) {
    // Can still start a drag: a release far from the press, with no move between, begins and ends
    // one here instead of clicking.
    PointerMove(p);
    PointerEventData e = HeldEvent(p);
    e.button = button;
    if (GameObject* pressed = pressed_.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(e); });
        // A click needs the release over the object that took the press, and no drag between.
        if (!dragging_ && ExecuteEvents::GetEventHandler<IPointerClickHandler>(hovered_.get()) == pressed) {
            e.clickCount = 1;
            ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](auto& h) { h.OnPointerClick(e); });
        }
    }
    // The drag ends after the release has been delivered, and the state below is reset only after
    // both, since the handlers' data is read from it.
    if (dragging_) {
        e.pointerDrag = drag_.get();
        ExecuteEvents::Execute<IEndDragHandler>(drag_.get(), [&](auto& h) { h.OnEndDrag(e); });
    }
    pressed_ = nullptr;
    rawPressed_ = nullptr;
    drag_ = nullptr;
    // Left set, pointerDown_ would make the next plain move count as dragging.
    pointerDown_ = dragging_ = false;
}

// Takes the full route with a hit test, so whatever is topmost at `p` receives the click.
void EventSystem::Click(Vector2 p) {
    PointerDown(p);
    PointerUp(p);
}

// Sends the press, release and click straight to `g` without a hit test, so graphics covering it
// do not matter. The recorded hover and press are left alone.
bool EventSystem::Click(GameObject* g) {
    if (!g || !g->activeInHierarchy()) return false;
    PointerEventData e;
    e.pointerEnter = e.rawPointerPress = g;
    if (GameObject* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(g))
        ExecuteEvents::Execute<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(e); });
    GameObject* target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(g);
    if (GameObject* up = ExecuteEvents::GetEventHandler<IPointerUpHandler>(g))
        ExecuteEvents::Execute<IPointerUpHandler>(up, [&](auto& h) { h.OnPointerUp(e); });
    // An object without a click handler may already have received the press and release, but the
    // call still reports false.
    if (!target) return false;
    e.pointerPress = target;
    e.clickCount = 1;
    return ExecuteEvents::Execute<IPointerClickHandler>(target, [&](auto& h) { h.OnPointerClick(e); });
}

}  // namespace Engine
