/*
 * Works out a UI box from its parent's rectangle and keeps its anchored position and its
 * transform's local x and y in agreement. Both directions go through Sync, which first takes in a
 * move made on the transform and then writes the layout back. Reading the anchored position or the
 * world corners runs it too, so even these const calls may move the transform. Rectangles are
 * computed at each request by going up the parents, ending at the screen.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine {

namespace {
int gScreenW = 1920, gScreenH = 1080;
}  // namespace

int Screen::width() { return gScreenW; }
int Screen::height() { return gScreenH; }
void Screen::SetResolution(int w, int h) {
    gScreenW = std::max(1, w);
    gScreenH = std::max(1, h);
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    if (RectTransform* p = parentRectTransform()) return p->rect();
    return Rect(0, 0, float(Screen::width()), float(Screen::height()));
}

// The point in the parent's space from which the anchored position is measured: the pivot's share
// of the way between the anchors. In a parent 200 wide that starts at x -100, anchors 0 and 1 with
// a pivot of 0.25 give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    const Rect pr = parentRect();
    const Vector2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    const Vector2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::Sync() const {
    Transform* t = transform();
    const Vector3 lp = t->localPosition();
    const Vector2 ref = AnchorReference();
    // A scaled box's offset is in the scaler's units too, as its size and its children are.
    const float s = scale();
    // The transform is not where the last sync left it, so other code moved it and its place
    // becomes the anchored position: with a reference of 50 and a scale of 2, a move to 70 gives
    // 10. Before the first sync there is nothing to compare with, and the stored position wins.
    if (hasSynced_ && (lp.x != synced_.x || lp.y != synced_.y)) anchored_ = {(lp.x - ref.x) / s, (lp.y - ref.y) / s};
    const Vector3 want{ref.x + anchored_.x * s, ref.y + anchored_.y * s, lp.z};
    if (want.x != lp.x || want.y != lp.y) t->SetLocalPosition(want);
    if (scaler_ && (t->localScale().x != s || t->localScale().y != s)) t->SetLocalScale({s, s, 1});
    // A parent that changes size shifts only the reference, not the transform, so the next sync
    // sees no move and places the box anew at the same anchored position.
    synced_ = want;
    hasSynced_ = true;
}

void RectTransform::Awake() { Sync(); }

void RectTransform::SetScaler(const CanvasScaler* scaler) {
    scaler_ = scaler;
    // Sync leaves the scale alone when there is no scaler, so it is put back here.
    if (!scaler) transform()->SetLocalScale({1, 1, 1});
    Sync();
}

float RectTransform::scale() const {
    if (!scaler_) return 1.0f;
    const Rect pr = parentRect();
    return scaler_->ScaleFor({pr.width, pr.height});
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // A pending move must be read against the old anchors, hence a sync before the change as well
    // as after it; the other two setters do the same.
    Sync();
    anchorMin_ = v;
    Sync();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Sync();
}
void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Sync();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchored_ = v;
    hasSynced_ = false;  // the stored value wins over the transform this time
    Sync();
}

Rect RectTransform::rect() const {
    Rect pr = parentRect();
    if (scaler_) {
        // Sized in the scaler's units: the transform's scale brings it back to the parent's.
        const float s = scaler_->ScaleFor({pr.width, pr.height});
        pr = Rect(pr.x / s, pr.y / s, pr.width / s, pr.height / s);
    }
    // With equal anchors the size delta is the size itself; anchors 0 and 1 in a parent 300 wide
    // with a delta of -20 give 280.
    const float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return Rect(-w * pivot_.x, -h * pivot_.y, w, h);
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    const Vector2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite edge stays put, so it is read before the size delta changes.
    const Vector2 hi = offsetMax();
    sizeDelta_ = {hi.x - v.x, hi.y - v.y};
    SetAnchoredPosition({v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y});
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 lo = offsetMin();
    sizeDelta_ = {v.x - lo.x, v.y - lo.y};
    SetAnchoredPosition({lo.x + sizeDelta_.x * pivot_.x, lo.y + sizeDelta_.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect pr = parentRect();
    if (axis == 0)
        sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

void RectTransform::ForceUpdateRectTransforms() const {
    Sync();
    // Going from child to parent is fine, as each sync writes only its own local values and reads
    // rectangles, not the parent's transform.
    for (RectTransform* p = parentRectTransform(); p; p = p->parentRectTransform()) p->Sync();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Parents' boxes may have moved their own transforms; bring the chain up to date first.
    ForceUpdateRectTransforms();
    auto c = GetLocalCorners();
    for (auto& v : c) v = transform()->TransformPoint(v);
    return c;
}

Rect RectTransform::worldRect() const {
    const auto c = GetWorldCorners();
    // A rotated or mirrored box can have its extremes at any corner, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    const Rect r = worldRect();
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

}  // namespace Engine
