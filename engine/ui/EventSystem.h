#pragma once
// Pointer, drag and selection events of the UI. The event system ray-casts every active canvas's
// hit tester at a screen point; the topmost hit's object, or the nearest parent that handles the
// event, receives it. Handlers are components implementing the interfaces below; the named
// messages ("OnPointerClick", ...) map onto them so callers that only know a name can send one.
// The selected object takes the keyboard's submit and move events (the input module sends them).
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"

#include <string_view>
#include <vector>

namespace Engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // moved since the last pointer event (drags)
    PointerButton button = PointerButton::Left;
    GameObject* pointerEnter = nullptr;  // the topmost hit object
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* rawPointerPress = nullptr;
    RaycastResult pointerCurrentRaycast;
    GameObject* pointerDrag = nullptr;   // the object that takes the drag
    int clickCount = 0;
    bool dragging = false;
    bool used = false;
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3 };

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// A press that moves this far (pixels) before its release becomes a drag.
constexpr float kDragThreshold = 10.0f;

struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// The confirm key on the selected object.
struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
// A direction key on the selected object.
struct IMoveHandler {
    virtual ~IMoveHandler() = default;
    virtual void OnMove(MoveDirection direction) = 0;
};

class ExecuteEvents {
public:
    // Runs the handler on every enabled component of `g` that implements it; true when any did.
    template <class H, class F>
    static bool Execute(GameObject* g, F&& f) {
        if (!g || !g->activeInHierarchy()) return false;
        bool any = false;
        std::vector<Ref<Component>> comps;
        for (const auto& c : g->components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c || !c->enabled()) continue;
            if (H* h = dynamic_cast<H*>(c)) {
                any = true;
                f(*h);
            }
        }
        return any;
    }
    template <class H>
    static bool CanHandle(const GameObject* g) {
        if (!g) return false;
        for (const auto& c : g->components())
            if (c->enabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }
    // `g` or its nearest parent that handles H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* g) {
        for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
    // "OnPointerClick", "OnPointerDown", "OnPointerUp", "OnPointerEnter", "OnPointerExit" to `g`
    // itself; false for other names or when nothing on `g` handles it.
    static bool ExecuteByName(GameObject* g, std::string_view message, PointerEventData& e);
};

class EventSystem : public MonoBehaviour {
    VANTOR_COMPONENT(EventSystem, MonoBehaviour, "Engine.EventSystem")
public:
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Sends deselect to the old and select to the new object.
    void SetSelectedGameObject(GameObject* g);

    // Every hit under the point over all active canvases, topmost first.
    void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out) const;
    static std::vector<RaycastResult> RaycastScreen(Vector2 screenPoint);

    // Submit and move to the selected object; false when nothing there handles them.
    bool Submit();
    bool Move(MoveDirection direction);

    // The pointer, as the input module would drive it. A press that moves past the drag threshold
    // drags the nearest object that handles drags (the press itself is then let go without a
    // click); its release ends the drag.
    void PointerMove(Vector2 screenPoint);
    void PointerDown(Vector2 screenPoint, PointerButton button = PointerButton::Left);
    void PointerUp(Vector2 screenPoint, PointerButton button = PointerButton::Left);
    // Down then up at one point.
    void Click(Vector2 screenPoint);
    // Down, up and click sent straight to an object (tests and the remote's confirm key); the
    // receivers are found as for a pointer over it. False when nothing handled the click.
    static bool Click(GameObject* g);

    GameObject* hovered() const { return hovered_.get(); }
    bool IsPointerOverGameObject() const;
    bool isDragging() const { return dragging_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // An event of the pointer held since its press.
    PointerEventData HeldEvent(Vector2 screenPoint) const;
    void Drag(Vector2 screenPoint, Vector2 delta);
    Ref<GameObject> selected_;
    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_;
    Ref<GameObject> rawPressed_;
    Ref<GameObject> drag_;
    Vector2 pointer_{};
    Vector2 pressPosition_{};
    bool pointerDown_ = false;
    bool dragging_ = false;
};

}  // namespace Engine
