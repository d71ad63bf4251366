/*
 * Stateless scalar maths used by the colour and matrix code: rounding, clamping, interpolation,
 * angle wrapping, damping and noise. The larger functions are built from the small ones: Repeat
 * carries the angle functions, Clamp01 the bounded blends, and ToIntSaturated the conversions to
 * int. Nothing is remembered between calls, so SmoothDamp keeps its velocity in a variable owned
 * by the caller, which must be passed back on the next step.
 */
#pragma once
// Scalar helpers in the engine's conventions: angles in degrees, float precision.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace Engine {

namespace detail {
// Argument lists that mix ints with floats (as Min(0, speed) does) resolve to the float form.
template <class... T>
concept MixedNumbers = (std::is_arithmetic_v<T> && ...) && !(std::same_as<T, int> && ...) &&
                       !(std::same_as<T, float> && ...);
}  // namespace detail

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float (a denormal), as game code uses it for "not quite zero".
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Abs(float f) { return std::fabs(f); }
    // The most negative int has no positive counterpart; it saturates.
    static int Abs(int v) { return v >= 0 ? v : (v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    // Change of base: Log(8, 2) is ln 8 / ln 2 = 3.
    static float Log(float f, float b) { return std::log(f) / std::log(b); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), as the game's arithmetic expects.
    static float Round(float f) { return RoundHalfEven(f); }
    // Rounds towards negative infinity, so -2.5 gives -3 where a plain cast would give -2.
    static int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
    static int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }
    static int RoundToInt(float f) { return ToIntSaturated(RoundHalfEven(f)); }

    // A comparison with NaN is false, so b is returned: Min(NaN, 1) is 1 but Min(1, NaN) is NaN.
    // Max behaves the same way.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // Without this form a call with one int and one float would be ambiguous between the two
    // overloads above. Doubles land here too and are narrowed to float.
    template <class A, class B>
        requires detail::MixedNumbers<A, B>
    static float Min(A a, B b) { return Min(static_cast<float>(a), static_cast<float>(b)); }
    template <class A, class B>
        requires detail::MixedNumbers<A, B>
    static float Max(A a, B b) { return Max(static_cast<float>(a), static_cast<float>(b)); }
    // 0 for an empty list.
    static float Min(std::initializer_list<float> v) { return v.size() ? std::min(v) : 0.0f; }
    // The size test matters because std::max on an empty list is undefined.
    static float Max(std::initializer_list<float> v) { return v.size() ? std::max(v) : 0.0f; }
    static int Min(std::initializer_list<int> v) { return v.size() ? std::min(v) : 0; }
    static int Max(std::initializer_list<int> v) { return v.size() ? std::max(v) : 0; }

    // 0 counts as positive.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // The lower bound is tested first, so when min exceeds max the result is min.
    static float Clamp(float value, float min, float max) {
        // NaN fails both comparisons and comes back unchanged, so clamping does not remove it.
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    template <class V, class L, class H>
        requires detail::MixedNumbers<V, L, H>
    static float Clamp(V value, L min, H max) {
        return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float value) {
        // Equal ends would divide by zero, so they give 0. Reversed ends work: (10, 0, 2.5) gives
        // -7.5 / -10 = 0.75.
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The curve 3t^2 - 2t^3 is flat at both ends. t = 0.25 becomes 0.15625, so going from 0 to
        // 10 yields 1.5625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // t wrapped into [0, length].
    static float Repeat(float t, float length) {
        // floor makes negative t wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp
        // absorbs rounding error, which is why length itself can be returned. A length of 0
        // produces NaN.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        // Wraps over a double length and folds the second half back: with length 3, t = 4 stays 4
        // and returns 3 - |4 - 3| = 2.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // The wrapped difference is the upward turn, and above 180 the downward turn is shorter:
        // 350 to 10 gives 20, 10 to 350 gives 340 and then -20.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Takes the shorter way round and does not wrap the result: 350 to 10 at t = 0.5 returns 360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning target itself ends the motion exactly, with no step beyond it. A negative
        // maxDelta fails this test and moves the value away from target.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        // Aims at current + delta rather than target so that the step follows the shorter turn:
        // 350 towards 10 by 5 aims at 370 and returns 355.
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Critically damped spring towards target; never overshoots. A non-positive deltaTime
    // leaves value and velocity as they are.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        // Written as a negated test so that a NaN deltaTime also returns early.
        if (!(deltaTime > 0.0f)) return current;
        // Keeps omega finite when smoothTime is zero or negative.
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // A cheap approximation of exp(-x): for x = 1 it gives 1 / 2.715 = 0.3683, against 0.3679.
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float originalTarget = target;
        const float maxChange = maxSpeed * smoothTime;
        // Limits speed by limiting the distance the spring sees; the target is then moved to
        // match. An infinite maxSpeed leaves the distance as it is.
        const float change = Clamp(current - target, -maxChange, maxChange);
        target = current - change;
        // From 0 to 10 at rest, with smoothTime 1 and deltaTime 0.5, omega is 2, change -10 and
        // temp -10, so velocity becomes 7.37 and output 10 - 20 * 0.3683 = 2.63.
        const float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * decay;
        float output = target + (change + temp) * decay;
        // True when output has passed the real target in the direction of travel, or reached it
        // from above. The value then snaps to the target and the velocity is cleared, so the next
        // step starts at rest.
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            currentVelocity = 0.0f;
        }
        return output;
    }
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        // Re-expresses target as the nearest equivalent angle to current, so the result may lie
        // outside [0, 360].
        return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime,
                          maxSpeed, deltaTime);
    }

    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude: around 1000000 it is about 1. The Epsilon
        // term keeps it above zero, without which the strict comparison would reject two zeros.
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // A power of two has a single set bit, which value - 1 clears: 8 & 7 is 0. Zero and negatives
    // are excluded first.
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    static int NextPowerOfTwo(int value) {
        if (value <= 1) return 1;
        // Subtracting one first leaves exact powers unchanged: 8 becomes 7 and returns 8, while 5
        // becomes 4, fills to 7 and also returns 8.
        unsigned v = static_cast<unsigned>(value) - 1;
        v |= v >> 1; v |= v >> 2; v |= v >> 4; v |= v >> 8; v |= v >> 16;
        // Above 2^30 the next power does not fit in an int, so the result saturates.
        return v >= 0x7fffffffu ? std::numeric_limits<int>::max() : static_cast<int>(v + 1);
    }

    // Smooth 2D gradient noise in [0, 1], 0.5 at whole-number points; the same inputs always give
    // the same value.
    static float PerlinNoise(float x, float y) {
        const float fx = std::floor(x), fy = std::floor(y);
        // The casts are defined only while the floored coordinates fit in an int.
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const float dx = x - fx, dy = y - fy;
        const float u = Fade(dx), v = Fade(dy);
        // Each corner contributes its gradient dotted with the offset from that corner. At
        // whole-number points the offset from the first corner is zero and so are both fade
        // weights, which leaves n = 0.
        const float n00 = Gradient(ix, iy, dx, dy);
        const float n10 = Gradient(ix + 1, iy, dx - 1.0f, dy);
        const float n01 = Gradient(ix, iy + 1, dx, dy - 1.0f);
        const float n11 = Gradient(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f);
        const float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
        // Gradient noise in 2D stays within +/- sqrt(1/2).
        return Clamp01(0.5f + n * 0.70710678f);
    }

private:
    // Its slope is zero at 0 and 1, so neighbouring cells join without a visible crease.
    static float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
    static float Gradient(int ix, int iy, float dx, float dy) {
        // Hashed as unsigned, so negative cells and overflowing products wrap in a defined way.
        // The shifts then feed high bits into the low three that choose the gradient.
        std::uint32_t h = static_cast<std::uint32_t>(ix) * 0x8da6b343u ^ static_cast<std::uint32_t>(iy) * 0xd8163841u;
        h ^= h >> 15;
        h *= 0x2c1b3c6du;
        h ^= h >> 12;
        // Four diagonal and four axis directions, all of length sqrt(2), so none is stronger than
        // another.
        switch (h & 7u) {
            case 0: return dx + dy;
            case 1: return dx - dy;
            case 2: return -dx + dy;
            case 3: return -dx - dy;
            case 4: return 1.41421356f * dx;
            case 5: return -1.41421356f * dx;
            case 6: return 1.41421356f * dy;
            default: return -1.41421356f * dy;
        }
    }
    static float RoundHalfEven(float f) {
        const float r = std::round(f);  // halves away from zero
        // Exact halves are halved, rounded and doubled, which lands on an even number: 2.5 goes to
        // 1.25, 1, 2 and 3.5 goes to 1.75, 2, 4.
        if (std::fabs(f - std::trunc(f)) == 0.5f) return 2.0f * std::round(f * 0.5f);
        return r;
    }
    // NaN gives 0; values beyond int range saturate instead of being undefined.
    static int ToIntSaturated(float f) {
        if (std::isnan(f)) return 0;
        // 2^31 is exact as a float while the largest int is not, so the bound is tested with >=
        // against 2^31.
        if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
};

}  // namespace Engine
