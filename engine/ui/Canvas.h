#pragma once
// Canvases group UI objects for drawing and hit testing. A nested canvas draws with its parent's
// sorting unless it overrides it; a later sorting layer, then a higher order, is drawn on top.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace Engine {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
    VANTOR_COMPONENT(Canvas, Behaviour, "Engine.Canvas")
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { sortingOrder_ = v; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string v) { sortingLayerName_ = std::move(v); }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose sorting this one draws with: itself when root or overriding.
    const Canvas* sortingSource() const;
    // Drawing rank: sorting layer rank, then order (higher is drawn later, on top).
    std::pair<int, int> sortKey() const;

    // Sorting layers in drawing order; "Default" is always known.
    static void SetSortingLayers(std::vector<std::string> names);
    static int SortingLayerRank(const std::string& name);

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Canvas*>& ActiveCanvases();

    static void Reflect(TypeBuilder<Canvas>& t) {
        t.Field("renderMode", &Canvas::renderMode_)
            .Field("overrideSorting", &Canvas::overrideSorting_)
            .Field("sortingOrder", &Canvas::sortingOrder_)
            .Field("sortingLayerName", &Canvas::sortingLayerName_);
    }

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Scales the UI below it with the screen. The object's box (normally stretched over the screen, or
// over a full-screen layer) is laid out in reference units: its size is its parent's divided by the
// scale factor and its transform scales by the factor, so the children's anchors, sizes and
// positions stay those of the template while the whole covers the screen.
// - ConstantPixelSize: the factor is `scaleFactor`.
// - ScaleWithScreenSize: the factor follows the screen against `referenceResolution`; MatchWidthOrHeight
//   blends the width's and the height's ratios (0 width, 1 height, in log space), Expand takes the
//   smaller (everything fits), Shrink the larger (the box is filled).
class CanvasScaler : public Behaviour {
    VANTOR_COMPONENT(CanvasScaler, Behaviour, "Engine.UI.CanvasScaler")
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    // The factor for a box laid out in a parent of `size` (in the parent's units).
    float ScaleFor(Vector2 size) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<CanvasScaler>& t) {
        t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
            .Field("scaleFactor", &CanvasScaler::scaleFactor)
            .Field("referenceResolution", &CanvasScaler::referenceResolution)
            .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    }
};

// Fades and gates a subtree: alpha multiplies, a false switch below wins unless a group ignores
// its parents.
class CanvasGroup : public Behaviour {
    VANTOR_COMPONENT(CanvasGroup, Behaviour, "Engine.CanvasGroup")
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Reflect(TypeBuilder<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

    // What the groups above `g` (itself included) allow.
    static float EffectiveAlpha(const GameObject* g);
    static bool AllowsInteraction(const GameObject* g);
    static bool AllowsRaycasts(const GameObject* g);
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int depth = 0;  // drawing order within the canvas; higher is on top
    std::pair<int, int> sortKey{0, 0};
};

// The pointer-hit tester of one canvas: the raycast-target graphics drawn by that canvas (not by a
// nested canvas of its own) under a screen point, topmost first.
class GraphicRaycaster : public Behaviour {
    VANTOR_COMPONENT(GraphicRaycaster, Behaviour, "Engine.GraphicRaycaster")
public:
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
};

}  // namespace Engine
