#pragma once
// Buttons inside an ordinary scroll view that stay visible while the remote moves through them.
// `FocusScrollViewButton` is a clickable focusable with a search tuned for grids (nearest in the
// key's direction, row neighbours first); `FocusScrollViewItem`, on the button or the cell holding
// it, works out how far the view's content must move to bring the cell fully into the window and
// glides the content there while the button is focused; `FocusScrollViewFix` is an optional
// container inside the content whose corner shifts the cells' edges.
#include "engine/ui/Controls.h"
#include "ui/focus/FocusItems.h"

namespace Joystick::Kivo {

class FocusScrollViewFix : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(FocusScrollViewFix, Engine::MonoBehaviour, "Joystick.Kivo.FocusScrollViewFix")
public:
    Engine::Ref<Engine::RectTransform> mRect;  // its own when unset
    void Awake() override;
    // Edges in the content's local space.
    float TopY() const;
    float BottomY() const;
    float LeftX() const;
    float RightX() const;
    static void Reflect(Engine::TypeBuilder<FocusScrollViewFix>& t) {
        t.Field("mRect", &FocusScrollViewFix::mRect);
    }
};

class FocusScrollViewItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(FocusScrollViewItem, Engine::MonoBehaviour, "Joystick.Kivo.FocusScrollViewItem")
public:
    static constexpr float kGlideRate = 8.0f;      // of the way per second, scaled time
    Engine::Ref<Engine::RectTransform> mRect;      // the cell; its own when unset
    Engine::Ref<Engine::RectTransform> mViewRect;  // the visible window
    Engine::Ref<Engine::ScrollRect> mView;         // the nearest above it when unset
    Engine::Ref<FocusScrollViewFix> mViewFix;      // the nearest above it when unset; may stay none
    float offsetX = 0.0f, offsetY = 0.0f;          // the last correction
    Engine::Vector3 targetPos;                     // where the content should end up (local)

    bool IsCanMove() const { return canMove_; }
    void SetIsCanMove(bool v) { canMove_ = v; }

    // The cell's edges in the content's local space, measured from the fix's corner when there is one.
    float TopY() const;
    float BottomY() const;
    float LeftX() const;
    float RightX() const;

    // The content position that shows the whole cell (the current one when it is inside already);
    // the content glides there from now on.
    void UpdatePos();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<FocusScrollViewItem>& t) {
        t.Field("mRect", &FocusScrollViewItem::mRect)
            .Field("mViewRect", &FocusScrollViewItem::mViewRect)
            .Field("mView", &FocusScrollViewItem::mView)
            .Field("mViewFix", &FocusScrollViewItem::mViewFix);
    }

private:
    bool canMove_ = false;
};

class FocusScrollViewButton : public FocusItemPointerClick {
    VANTOR_COMPONENT(FocusScrollViewButton, FocusItemPointerClick, "Joystick.Kivo.FocusScrollViewButton")
public:
    static constexpr float kDot = 0.2f;
    Engine::Ref<FocusScrollViewItem> mItem;  // on its object or the nearest above it when unset
    void Start() override;
    // Distance only (10 / d) among the candidates within about 78 degrees of the key's direction, with
    // 1000 for a straight-ahead sibling and 1000 more when both cells share a parent.
    FocusItemBase* Search(Engine::Vector3 dir, const FocusItemList& list) override;
    void OnFocused(FocusItemBase* lastFocus) override;
    void OnLostFocuse(FocusItemBase* newFocus) override;
    static void Reflect(Engine::TypeBuilder<FocusScrollViewButton>& t) {
        t.Field("mItem", &FocusScrollViewButton::mItem);
    }
};

}  // namespace Joystick::Kivo
