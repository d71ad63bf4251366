#pragma once
// Pseudo-random numbers (xorshift128). Not for secrets or keys.
//
// Ranges:
// - Range(int min, int max): min <= result < max. When max < min the range mirrors:
//   max < result <= min. When they are equal the result is min. Never undefined, whatever the ints.
// - Range(float min, float max) and value(): both ends included. min > max works the same
//   (result between them).
//
// `Random` is the process-wide generator (safe from any thread). Subsystems that need a
// repeatable sequence independent of everything else own a `RandomGenerator`.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cmath>
#include <cstdint>

namespace Engine {

class RandomGenerator {
public:
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    explicit RandomGenerator(std::uint32_t seed = 0) { InitState(static_cast<int>(seed)); }

    void InitState(int seed) {
        std::uint32_t v = static_cast<std::uint32_t>(seed);
        state_.s0 = v;
        state_.s1 = v = v * 1812433253u + 1u;
        state_.s2 = v = v * 1812433253u + 1u;
        state_.s3 = v * 1812433253u + 1u;
        // An all-zero state would only ever yield zeros.
        if ((state_.s0 | state_.s1 | state_.s2 | state_.s3) == 0u) state_.s3 = 1u;
    }
    State state() const { return state_; }
    void SetState(const State& s) {
        state_ = s;
        if ((state_.s0 | state_.s1 | state_.s2 | state_.s3) == 0u) state_.s3 = 1u;
    }

    std::uint32_t NextUInt() {
        std::uint32_t t = state_.s0 ^ (state_.s0 << 11);
        state_.s0 = state_.s1;
        state_.s1 = state_.s2;
        state_.s2 = state_.s3;
        state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
        return state_.s3;
    }

    // [0, 1], both ends included.
    float value() { return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0); }

    int Range(int min, int max) {
        if (min == max) return min;
        const bool mirrored = max < min;
        const std::int64_t lo = mirrored ? max : min;
        const std::int64_t hi = mirrored ? min : max;
        const std::uint32_t offset = Below(static_cast<std::uint32_t>(hi - lo));
        // Mirrored: counted down from min, so min is included and max never reached.
        return mirrored ? static_cast<int>(hi - offset) : static_cast<int>(lo + offset);
    }

    float Range(float min, float max) {
        const double t = static_cast<double>(NextUInt()) / 4294967295.0;
        const double r = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
        const float lo = Mathf::Min(min, max), hi = Mathf::Max(min, max);
        return Mathf::Clamp(static_cast<float>(r), lo, hi);
    }

    Vector3 insideUnitSphere() {
        for (;;) {
            const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            if (p.sqrMagnitude() <= 1.0f) return p;
        }
    }
    Vector2 insideUnitCircle() {
        for (;;) {
            const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            if (p.sqrMagnitude() <= 1.0f) return p;
        }
    }
    Vector3 onUnitSphere() {
        const float z = Range(-1.0f, 1.0f);
        const float phi = Range(0.0f, 2.0f * Mathf::PI);
        const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
        return {r * std::cos(phi), r * std::sin(phi), z};
    }
    // Uniformly distributed over all rotations.
    Quaternion rotationUniform() {
        const float u1 = value();
        const float u2 = Range(0.0f, 2.0f * Mathf::PI);
        const float u3 = Range(0.0f, 2.0f * Mathf::PI);
        const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
        return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
    }
    Quaternion rotation() { return rotationUniform(); }

    // Hue, saturation and value each drawn from its range (all in [0, 1]); alpha 1.
    Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                   float valueMin = 0, float valueMax = 1) {
        const float h = Range(hueMin, hueMax);
        const float s = Range(saturationMin, saturationMax);
        const float v = Range(valueMin, valueMax);
        return Color::HSVToRGB(h, s, v);
    }

private:
    // Uniform in [0, bound) without modulo bias; bound > 0.
    std::uint32_t Below(std::uint32_t bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            const std::uint32_t r = NextUInt();
            if (r >= threshold) return r % bound;
        }
    }

    State state_;
};

class Random {
public:
    static void InitState(int seed);
    static RandomGenerator::State state();
    static void SetState(const RandomGenerator::State& s);

    static float value();
    static int Range(int min, int max);
    static float Range(float min, float max);
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static Quaternion rotationUniform();
    static Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                          float valueMin = 0, float valueMax = 1);
};

}  // namespace Engine
