/*
 * Works out where a scroll view's content must stand to show the focused cell, and moves it there
 * over several frames. A button that gains the focus has its cell compute a target in `UpdatePos`;
 * the cell's `Update` then glides the content until the button loses the focus. Cell edges, window
 * and target are all compared through the content's local position.
 */
#include "ui/focus/FocusScrollView.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Joystick::Kivo {

using Engine::RectTransform;
using Engine::Vector3;

namespace {

struct Edges {
    float top, bottom, left, right;
};

// From the box's local position, size and pivot, in its parent's space.
Edges EdgesOf(const RectTransform* rt) {
    if (!rt) return {};
    rt->ForceUpdateRectTransforms();
    const Vector3 p = rt->transform()->localPosition();
    const Engine::Vector2 s = rt->sizeDelta(), pv = rt->pivot();
    // A box at y -50, 100 high with pivot 0.5, has its top at 0 and its bottom at -100.
    return {p.y + s.y * (1 - pv.y), p.y - s.y * pv.y, p.x - s.x * pv.x, p.x + s.x * (1 - pv.x)};
}

}  // namespace

void FocusScrollViewFix::Awake() {
    if (!mRect) mRect = GetComponent<RectTransform>();
}
float FocusScrollViewFix::TopY() const {
    return EdgesOf(mRect.get()).top;
}
float FocusScrollViewFix::BottomY() const {
    return EdgesOf(mRect.get()).bottom;
}
float FocusScrollViewFix::LeftX() const {
    return EdgesOf(mRect.get()).left;
}
float FocusScrollViewFix::RightX() const {
    return EdgesOf(mRect.get()).right;
}

void FocusScrollViewItem::Awake() {
    if (!mRect) mRect = GetComponent<RectTransform>();
    canMove_ = false;
}

void FocusScrollViewItem::Start() {
    if (!mView) mView = GetComponentInParent<Engine::ScrollRect>(true);
    if (!mViewFix) mViewFix = GetComponentInParent<FocusScrollViewFix>(true);
    if (!mViewRect)
        if (Engine::ScrollRect* view = mView.get()) mViewRect = view->viewRect();
}

float FocusScrollViewItem::TopY() const {
    const FocusScrollViewFix* fix = mViewFix.get();
    return EdgesOf(mRect.get()).top + (fix ? fix->TopY() : 0.0f);
}
float FocusScrollViewItem::BottomY() const {
    const FocusScrollViewFix* fix = mViewFix.get();
    // The fix's top is added here too, not its bottom: both edges shift by the same corner, so the
    // cell keeps its height. With the fix's top at -20, a cell from 0 to -100 spans -20 to -120.
    return EdgesOf(mRect.get()).bottom + (fix ? fix->TopY() : 0.0f);
}
float FocusScrollViewItem::LeftX() const {
    const FocusScrollViewFix* fix = mViewFix.get();
    return EdgesOf(mRect.get()).left + (fix ? fix->LeftX() : 0.0f);
}
float FocusScrollViewItem::RightX() const {
    const FocusScrollViewFix* fix = mViewFix.get();
    return EdgesOf(mRect.get()).right + (fix ? fix->LeftX() : 0.0f);
}

void FocusScrollViewItem::UpdatePos() {
    Engine::ScrollRect* view = mView.get();
    RectTransform* content = view ? view->content.get() : nullptr;
    RectTransform* window = mViewRect.get();
    if (!view || !mRect || !content || !window) return;
    offsetX = offsetY = 0.0f;
    content->ForceUpdateRectTransforms();
    const Vector3 c = content->transform()->localPosition();
    const Engine::Vector2 pivot = content->pivot();
    const Engine::Rect r = window->rect();
    const float W = r.width, H = r.height;
    // The left and top edges are tested first: a cell larger than the window shows its left or top.
    if (view->horizontal) {
        if (LeftX() < -c.x - W * pivot.x)
            offsetX = LeftX() + c.x + W * pivot.x;
        else if (RightX() > W * (1 - pivot.x) - c.x)
            offsetX = RightX() + c.x - W * (1 - pivot.x);
        offsetX = -offsetX;
    }
    if (view->vertical) {
        // With H 300, pivot 1 and c.y 100 the window covers content y -100 to -400. A cell from
        // -450 to -550 is below it: the offset is -550 + 100 + 300 = -150, negated to 150, so the
        // content goes to 250 and the window then ends at -550.
        if (c.y - H * (1 - pivot.y) > -TopY())
            offsetY = TopY() + c.y - H * (1 - pivot.y);
        else if (c.y + H * pivot.y < -BottomY())
            offsetY = BottomY() + c.y + H * pivot.y;
        offsetY = -offsetY;
    }
    // Measured from where the content stands now, even in mid-glide, not from the last target.
    targetPos = c + Vector3(offsetX, offsetY, 0);
    canMove_ = true;
}

void FocusScrollViewItem::Update() {
    if (!canMove_) return;
    Engine::ScrollRect* view = mView.get();
    RectTransform* content = view ? view->content.get() : nullptr;
    if (!content) return;
    Engine::Transform* t = content->transform();
    // At 60 frames per second each frame covers about 0.13 of the remaining way. The cap at 1
    // keeps a long frame from overshooting: 0.2 s would give 1.6.
    t->SetLocalPosition(
        Vector3::Lerp(t->localPosition(), targetPos, std::min(1.0f, kGlideRate * Engine::Time::deltaTime())));
}

void FocusScrollViewButton::Start() {
    if (!mItem) mItem = GetComponentInParent<FocusScrollViewItem>(true);
}

FocusItemBase* FocusScrollViewButton::Search(Vector3 dir, const FocusItemList& list) {
    return BestAlong(dir, list, kDot, [this](const FocusItemBase* c, float a, float d) {
        float score = 10.0f / d;
        // Above 0.99 means within about 8 degrees. The bonus outweighs nearness: a straight-ahead
        // sibling 400 away scores over 1000, a diagonal candidate 50 away only 0.2.
        if (a > 0.99f) {
            if (transform()->parent() == c->transform()->parent()) score += 1000.0f;
            if (auto* other = dynamic_cast<const FocusScrollViewButton*>(c)) {
                const FocusScrollViewItem* mine = mItem.get();
                const FocusScrollViewItem* theirs = other->mItem.get();
                if (mine && theirs && mine->transform()->parent() == theirs->transform()->parent())
                    score += 1000.0f;
            }
        }
        return score;
    });
}

void FocusScrollViewButton::OnFocused(FocusItemBase* lastFocus) {
    FocusItemPointerClick::OnFocused(lastFocus);
    if (FocusScrollViewItem* item = mItem.get()) item->UpdatePos();
}

void FocusScrollViewButton::OnLostFocuse(FocusItemBase* newFocus) {
    FocusItemPointerClick::OnLostFocuse(newFocus);
    // Stops this cell's glide, or it would keep pulling the content against the next cell's.
    if (FocusScrollViewItem* item = mItem.get()) item->SetIsCanMove(false);
}

}  // namespace Joystick::Kivo
