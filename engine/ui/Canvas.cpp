/*
 * Works out canvas drawing order, the UI scale factor, what canvas groups allow, and which
 * graphics lie under a screen point. Canvases add themselves to one shared list when enabled and
 * leave it when disabled; the event system walks that list and asks the raycaster beside each
 * canvas for hits. Sorting and group questions are answered afresh by walking up the transform
 * parents, so no cached result needs refreshing after a reparent.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Engine {

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> l{"Default"};
    return l;
}
// Non-owning pointers in order of enabling. OnDisable must take out what OnEnable put in, or the
// list would keep a pointer to a canvas no longer in use.
std::vector<Canvas*>& Active() {
    static std::vector<Canvas*> a;
    return a;
}
// Starts at the parent, so a canvas never finds itself. Disabled canvases are passed over as if
// absent.
Canvas* CanvasAbove(const GameObject* g) {
    for (const Transform* t = g->transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const { return CanvasAbove(gameObject()) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Canvas* c = CanvasAbove(gameObject()); c; c = CanvasAbove(c->gameObject())) root = c;
    return root;
}

// Climbs until a canvas overrides sorting or none is above. With A (order 5) over B over C and no
// overrides, C sorts with 5; if B overrides with order 2, C gets 2.
const Canvas* Canvas::sortingSource() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        Canvas* up = CanvasAbove(c->gameObject());
        if (!up) break;
        c = up;
    }
    return c;
}

std::pair<int, int> Canvas::sortKey() const {
    const Canvas* s = sortingSource();
    // Pairs compare the layer first: (1, 0) ranks above (0, 100).
    return {SortingLayerRank(s->sortingLayerName_), s->sortingOrder_};
}

void Canvas::SetSortingLayers(std::vector<std::string> names) {
    // SortingLayerRank falls back on "Default", so it must be in the list. {"UI", "Top"} becomes
    // Default 0, UI 1, Top 2; a list that already names it keeps its own order.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    Layers() = std::move(names);
}

int Canvas::SortingLayerRank(const std::string& name) {
    const auto& l = Layers();
    const auto it = std::find(l.begin(), l.end(), name);
    if (it != l.end()) return int(it - l.begin());
    // An unknown layer name ranks as "Default".
    return int(std::find(l.begin(), l.end(), "Default") - l.begin());
}

void Canvas::OnEnable() {
    // A root canvas fills the screen: its box centred on it.
    if (RectTransform* rt = GetComponent<RectTransform>(); rt && !rt->parentRectTransform() &&
                                                           renderMode_ != RenderMode::WorldSpace) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
    }
    Active().push_back(this);
}
void Canvas::OnDisable() {
    auto& a = Active();
    a.erase(std::remove(a.begin(), a.end(), this), a.end());
}
const std::vector<Canvas*>& Canvas::ActiveCanvases() { return Active(); }

// ----- canvas scaler -----

float CanvasScaler::ScaleFor(Vector2 size) const {
    // Also the result when a screen or reference side is zero or negative, which keeps the
    // division and the logarithms below defined.
    float s = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0 &&
        size.x > 0 && size.y > 0) {
        const float w = size.x / referenceResolution.x, h = size.y / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
                // Blending logarithms makes doubling and halving cancel out: w = 2, h = 0.5 and t
                // = 0.5 give 1, where a plain average gives 1.25.
                s = std::exp2(std::log2(w) * (1 - t) + std::log2(h) * t);
                break;
            }
            case ScreenMatchMode::Expand: s = std::min(w, h); break;
            case ScreenMatchMode::Shrink: s = std::max(w, h); break;
        }
    }
    // The result is at least 0.0001, so a caller can divide by it; a zero, negative or NaN factor
    // ends here too.
    return s > 1e-4f ? s : 1e-4f;
}

void CanvasScaler::OnEnable() {
    // The box holds a pointer to this scaler until OnDisable clears it.
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetScaler(this);
}
void CanvasScaler::OnDisable() {
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetScaler(nullptr);
}

// ----- canvas groups -----

namespace {
// Visits enabled groups from `g` up to the root. The callback returns false to end the walk at
// once.
template <class F>
void WalkGroups(const GameObject* g, F&& f) {
    for (const Transform* t = g->transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* cg : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            if (!f(*cg)) return;
            // Only noted here, so the remaining groups on the same object are still visited before
            // the walk stops.
            stop = stop || cg->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* g) {
    float a = 1.0f;
    WalkGroups(g, [&](const CanvasGroup& cg) {
        // Two nested groups at 0.5 give 0.25. The walk goes on after each one, since the product
        // needs every group that applies.
        a *= cg.alpha;
        return true;
    });
    return a;
}
bool CanvasGroup::AllowsInteraction(const GameObject* g) {
    bool ok = true;
    // The assignment is also the callback's result: the first false is stored and ends the walk.
    // Without groups the answer stays true.
    WalkGroups(g, [&](const CanvasGroup& cg) { return ok = cg.interactable; });
    return ok;
}
bool CanvasGroup::AllowsRaycasts(const GameObject* g) {
    bool ok = true;
    WalkGroups(g, [&](const CanvasGroup& cg) { return ok = cg.blocksRaycasts; });
    return ok;
}

// ----- hit testing -----

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    // Appends to `out` without clearing it, so several canvases can share one vector.
    Canvas* own = GetComponent<Canvas>();
    if (!own || !own->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    const auto key = own->sortKey();
    int depth = 0;
    // Depth-first in drawing order; a nested canvas with its own raycaster answers for itself.
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        if (!g->activeInHierarchy()) return;
        if (g != own->gameObject()) {
            Canvas* c = g->GetComponent<Canvas>();
            // A nested canvas without a raycaster is walked through, and its graphics are reported
            // under this canvas and its key.
            if (c && c->enabled() && g->GetComponent<GraphicRaycaster>()) return;
        }
        for (Graphic* gr : g->GetComponents<Graphic>()) {
            // Counted before the filters, so depth is the place in drawing order, not among the
            // hits: if only the second of three graphics is hit, its depth is 2.
            ++depth;
            if (!gr->enabled() || !gr->raycastTarget()) continue;
            RectTransform* rt = gr->rectTransform();
            if (!rt || !rt->ContainsScreenPoint(screenPoint)) continue;
            if (!CanvasGroup::AllowsRaycasts(g)) continue;
            out.push_back({g, gr, own, depth, key});
        }
        for (Transform* child : g->transform()->children()) walk(child->gameObject());
    };
    walk(own->gameObject());
}

}  // namespace Engine
