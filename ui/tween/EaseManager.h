#pragma once
// The easing equations of the tween kit: a tween's normalised progress goes through one of these
// before its curve, so that a board can pick "back", "bounce" or "elastic" motion by name.
namespace GameUI {

// Values are stored in UI resources; keep the order.
enum class EaseType {
    easeInQuad = 0,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,  // eased as linear
};

class EaseManager {
public:
    // start + (end - start) * e(t). Only `linear` (and kinds eased as linear) clamps t to 0..1; the
    // others follow t past the ends, and back, elastic and spring kinds overshoot inside them.
    static float EasingFromType(float start, float end, float t, EaseType type);
};

}  // namespace GameUI
