/*
 * Turns a tween's progress into a value on the span from start to end, using one of the easing
 * equations. EasingFromType is the way in: it passes t and the kind to Ease, which returns the
 * eased fraction, and then scales that fraction to the span. Ease relies on small helpers for
 * powers of two, bounces and elastic waves. No state is kept, so calls do not depend on each
 * other.
 */
#include "ui/tween/EaseManager.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace GameUI {

namespace {

using Engine::Mathf;

constexpr float kPi = Mathf::PI;
constexpr float kBack = 1.70158f;
// The in-out form halves the curve, which would halve its dip as well. The factor 1.525 brings the
// dip back to about 10% of the span, the same as in easeInBack.
constexpr float kBackInOut = kBack * 1.525f;
// Elastic kinds: period 0.3, phase a quarter of it.
constexpr float kPeriod = 0.3f;
constexpr float kPhase = kPeriod / 4.0f;

float Pow2(float x) {
    return std::pow(2.0f, x);
}

float Bounce(float x) {
    if (x < 1.0f / 2.75f) return 7.5625f * x * x;
    if (x < 2.0f / 2.75f) {
        x -= 1.5f / 2.75f;
        return 7.5625f * x * x + 0.75f;
    }
    if (x < 2.5f / 2.75f) {
        x -= 2.25f / 2.75f;
        return 7.5625f * x * x + 0.9375f;
    }
    x -= 2.625f / 2.75f;
    return 7.5625f * x * x + 0.984375f;
}

// At a = 0 the phase puts the sine at -1, so easeOutElastic sets off from 1 * -1 + 1 = 0.
float Elastic(float a) {
    return std::sin((a - kPhase) * (2.0f * kPi) / kPeriod);
}

// e(t) of each kind, 0 at t = 0 and 1 at t = 1.
float Ease(float t, EaseType type) {
    // The kinds that branch on u switch halves at u = 1, where both halves give 0.5. For
    // easeInOutCubic at t = 0.75, u is 1.5, v is -0.5 and the result is (-0.125 + 2) / 2 = 0.9375.
    const float u = 2.0f * t;
    switch (type) {
    case EaseType::easeInQuad: return t * t;
    case EaseType::easeOutQuad: return -t * (t - 2.0f);
    case EaseType::easeInOutQuad: return u < 1.0f ? u * u / 2.0f : -((u - 1.0f) * (u - 3.0f) - 1.0f) / 2.0f;
    case EaseType::easeInCubic: return t * t * t;
    case EaseType::easeOutCubic: {
        const float v = t - 1.0f;
        return v * v * v + 1.0f;
    }
    case EaseType::easeInOutCubic: {
        if (u < 1.0f) return u * u * u / 2.0f;
        const float v = u - 2.0f;
        return (v * v * v + 2.0f) / 2.0f;
    }
    case EaseType::easeInQuart: return t * t * t * t;
    case EaseType::easeOutQuart: {
        const float v = t - 1.0f;
        return 1.0f - v * v * v * v;
    }
    case EaseType::easeInOutQuart: {
        if (u < 1.0f) return u * u * u * u / 2.0f;
        const float v = u - 2.0f;
        return -(v * v * v * v - 2.0f) / 2.0f;
    }
    case EaseType::easeInQuint: return t * t * t * t * t;
    case EaseType::easeOutQuint: {
        const float v = t - 1.0f;
        return v * v * v * v * v + 1.0f;
    }
    case EaseType::easeInOutQuint: {
        if (u < 1.0f) return u * u * u * u * u / 2.0f;
        const float v = u - 2.0f;
        return (v * v * v * v * v + 2.0f) / 2.0f;
    }
    case EaseType::easeInSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseType::easeOutSine: return std::sin(t * kPi / 2.0f);
    case EaseType::easeInOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case EaseType::easeInExpo: return Pow2(10.0f * (t - 1.0f));
    case EaseType::easeOutExpo: return 1.0f - Pow2(-10.0f * t);
    case EaseType::easeInOutExpo:
        return u < 1.0f ? Pow2(10.0f * (u - 1.0f)) / 2.0f : (2.0f - Pow2(-10.0f * (u - 1.0f))) / 2.0f;
    case EaseType::easeInCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::easeOutCirc: {
        const float v = t - 1.0f;
        return std::sqrt(1.0f - v * v);
    }
    case EaseType::easeInOutCirc: {
        if (u < 1.0f) return -(std::sqrt(1.0f - u * u) - 1.0f) / 2.0f;
        const float v = u - 2.0f;
        return (std::sqrt(1.0f - v * v) + 1.0f) / 2.0f;
    }
    case EaseType::spring: {
        // The clamp keeps 1 - c from going negative, where pow with the exponent 2.2 would give
        // NaN.
        const float c = Mathf::Clamp01(t);
        return (std::sin(c * kPi * (0.2f + 2.5f * c * c * c)) * std::pow(1.0f - c, 2.2f) + c) *
               (1.0f + 1.2f * (1.0f - c));
    }
    case EaseType::easeInBounce: return 1.0f - Bounce(1.0f - t);
    case EaseType::easeOutBounce: return Bounce(t);
    case EaseType::easeInOutBounce:
        return t < 0.5f ? (1.0f - Bounce(1.0f - 2.0f * t)) / 2.0f : 0.5f + Bounce(2.0f * t - 1.0f) / 2.0f;
    case EaseType::easeInBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case EaseType::easeOutBack: {
        const float v = t - 1.0f;
        return v * v * ((kBack + 1.0f) * v + kBack) + 1.0f;
    }
    case EaseType::easeInOutBack: {
        if (u < 1.0f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
        const float v = u - 2.0f;
        return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
    }
    case EaseType::easeInElastic:
        // The ends are pinned because the decayed wave does not quite reach them: at t = 0 the
        // formula gives about -0.0005.
        if (t == 0.0f) return 0.0f;
        if (t == 1.0f) return 1.0f;
        return -Pow2(10.0f * (t - 1.0f)) * Elastic(t - 1.0f);
    case EaseType::easeOutElastic:
        if (t == 0.0f) return 0.0f;
        if (t == 1.0f) return 1.0f;
        return Pow2(-10.0f * t) * Elastic(t) + 1.0f;
    case EaseType::easeInOutElastic: {
        if (t == 0.0f) return 0.0f;
        if (u == 2.0f) return 1.0f;
        const float a = u - 1.0f;
        if (u < 1.0f) return -Pow2(10.0f * a) * Elastic(a) / 2.0f;
        return Pow2(-10.0f * a) * Elastic(a) / 2.0f + 1.0f;
    }
    case EaseType::linear:
    case EaseType::punch:
    // A number that matches no enumerator also lands here and is eased as clamped linear.
    default: return Mathf::Clamp01(t);
    }
}

}  // namespace

float EaseManager::EasingFromType(float start, float end, float t, EaseType type) {
    return start + (end - start) * Ease(t, type);
}

}  // namespace GameUI
