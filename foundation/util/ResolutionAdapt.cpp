/*
 * Computes a placement from the current screen size at Awake and writes it to the RectTransform;
 * an object without one is left unchanged.
 */
#include "foundation/util/ResolutionAdapt.h"

#include "engine/ui/RectTransform.h"

void ResolutionAdapt::Awake() {
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) return;
    const Placement p = Compute(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    rect->SetAnchorMin(p.anchorMin);
    rect->SetAnchorMax(p.anchorMax);
    rect->SetAnchoredPosition(p.anchoredPosition);
    rect->SetSizeDelta(p.sizeDelta);
}
