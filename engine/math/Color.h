/*
 * Float and 8-bit colours, with conversions between them and to and from Vector4, HSV and the sRGB
 * curve. Color holds the working values, and its arithmetic leaves out-of-range components alone.
 * Range is enforced on the way into Color32, where components are clamped, rounded and stored as
 * bytes. The conversions are implicit both ways, so a Color passed where a Color32 is expected
 * loses precision without any cast in sight.
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

#include <cmath>
#include <cstdint>

namespace Engine {

// Linear RGBA with components nominally in [0, 1] (not clamped: HDR values pass through).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Alpha defaults to 0, so a default Color equals clear(), while the three-float constructor
    // gives an opaque colour.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Not the plain sum of red() and green(), which would be (1, 1, 0).
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Any index other than 0, 1 or 2 reaches alpha, so a bad index is not reported.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // The weights add up to 1, so a grey keeps its own value. Alpha plays no part, and the
    // components are used as stored, without a linear() or gamma() step.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // sRGB transfer curve, per colour channel (alpha unchanged).
    Color linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }
    Color gamma() const { return {ToGamma(r), ToGamma(g), ToGamma(b), a}; }

    // Alpha is blended like the colour channels, and t outside [0, 1] extrapolates past x or y.
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Hue, saturation and value all in [0, 1].
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v);

private:
    // Small and negative inputs take the straight segment, which keeps negative bases away from
    // std::pow. For example 0.5 gives (0.555 / 1.055)^2.4, about 0.214.
    static float ToLinear(float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    static float ToGamma(float c) {
        return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    }
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Alpha is scaled along with the colour, so halving an opaque colour also leaves it with alpha
// 0.5.
constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator*(float s, Color x) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
inline bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
inline bool operator!=(Color x, Color y) { return !(x == y); }

inline void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    const float maxC = c.maxColorComponent();
    const float minC = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    const float delta = maxC - minC;
    v = maxC;
    // Black has no saturation to measure, and the test avoids dividing by zero.
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    // Greys have no hue; returning here also keeps delta from being a zero divisor below.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    // Hue counted in sixths of the circle: red sits at 0, green at 2, blue at 4, and the
    // difference of the other two channels shifts it by up to 1 either way.
    float sector;
    if (maxC == c.r) sector = (c.g - c.b) / delta;
    else if (maxC == c.g) sector = 2.0f + (c.b - c.r) / delta;
    else sector = 4.0f + (c.r - c.g) / delta;
    // Reds leaning to blue come out negative and are wrapped: (1, 0, 0.5) gives sector -0.5, then
    // -0.083, then 0.917.
    h = Mathf::Repeat(sector / 6.0f, 1.0f);
    // Repeat can return 1 itself after rounding, which is the same hue as 0.
    if (h >= 1.0f) h = 0.0f;
}

inline Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1};
    const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
    // When Repeat returns exactly 1 the sector is 6, and the modulo brings it back to 0 (red).
    const int i = static_cast<int>(std::floor(sector)) % 6;
    const float f = sector - std::floor(sector);
    // p is the lowest channel, q falls and t rises across the sector. With h = 0.25, s = 1, v = 1
    // the sector is 1.5, so i = 1, f = 0.5, q = 0.5 and the result is (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

// 8-bit RGBA, as stored in textures and pixel buffers.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Components are clamped to [0, 1] and rounded to the nearest step.
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    // Dividing by 255 maps 255 to exactly 1, and converting back through ToByte restores the same
    // byte.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        auto mix = [t](std::uint8_t p, std::uint8_t q) {
            // Worked in float because q - p may be negative and t may overshoot: 200 to 250 at t =
            // 2 gives 300, which is clamped to 255 before the narrowing cast.
            const float v = static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * t;
            return static_cast<std::uint8_t>(Mathf::Clamp(std::round(v), 0.0f, 255.0f));
        };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }
    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

private:
    static std::uint8_t ToByte(float f) {
        // NaN is replaced first because Clamp01 would let it through, and casting NaN to an
        // integer is undefined. 0.5 becomes 127.5 and rounds to 128.
        return static_cast<std::uint8_t>(std::round(Mathf::Clamp01(std::isnan(f) ? 0.0f : f) * 255.0f));
    }
};

constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

}  // namespace Engine
