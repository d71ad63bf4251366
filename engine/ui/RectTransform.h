#pragma once
// The layout box of a UI object: anchors in the parent's rectangle, a pivot, a size delta and an
// anchored position, from which the object's rectangle follows. It sits beside the object's
// Transform and keeps the transform's local x and y in step with the anchored position, so code
// that moves the transform and code that moves the box agree.
//
// A box whose parent has no box is laid out in the screen (0, 0)-(Screen size); that is where the
// root canvases live. A box with a canvas scaler is laid out in the scaler's units.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>

namespace Engine {

class RectTransform : public Behaviour {
    VANTOR_COMPONENT(RectTransform, Behaviour, "Engine.RectTransform")
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // Edges relative to the anchors: lower-left and upper-right.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The box in its own space, the pivot at the origin.
    Rect rect() const;
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The world rectangle that covers the four world corners.
    Rect worldRect() const;
    // Brings the transforms of this box and the boxes above it up to date with their layout, for
    // code that reads a transform's world position (a parent's size may have moved its children).
    void ForceUpdateRectTransforms() const;
    bool ContainsScreenPoint(Vector2 p) const;

    // The parent's box, or the screen for a box without one (in the parent's local space).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    void Awake() override;
    // The scaler on this object, set by the scaler itself (Canvas.h): the box is then laid out in
    // its reference units and its transform scaled to cover its parent.
    void SetScaler(const class CanvasScaler* scaler);
    float scale() const;

    static void Reflect(TypeBuilder<RectTransform>& t) {
        t.Field("anchorMin", &RectTransform::anchorMin_)
            .Field("anchorMax", &RectTransform::anchorMax_)
            .Field("pivot", &RectTransform::pivot_)
            .Field("sizeDelta", &RectTransform::sizeDelta_)
            .Field("anchoredPosition", &RectTransform::anchored_);
    }

private:
    Vector2 AnchorReference() const;
    // Picks up a move made through the Transform since the last sync.
    void Sync() const;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchored_{0.0f, 0.0f};
    mutable Vector3 synced_{};
    mutable bool hasSynced_ = false;
    const class CanvasScaler* scaler_ = nullptr;
};

// Screen size used for layout and ray casts (headless: set by the runner or a test).
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

}  // namespace Engine
