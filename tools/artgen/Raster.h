#pragma once
// A small vector painter for the generated UI art: shapes given as signed distances in pixels
// (negative inside), filled with a paint and blended over the picture with one pixel of
// anti-aliasing; text drawn from the system's TrueType fonts. Pictures run top row first, as PNG
// files do.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Art {

struct RGBA {
    float r = 0, g = 0, b = 0, a = 0;
};
inline RGBA Rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
inline RGBA Hex(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, a};
}
inline RGBA Mix(RGBA x, RGBA y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline RGBA Shade(RGBA c, float f) {  // f < 1 darker, > 1 lighter (towards white)
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    const float t = std::min(1.0f, f - 1.0f);
    return Mix(c, {1, 1, 1, c.a}, t);
}

using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<RGBA(float x, float y)>;

inline Paint Solid(RGBA c) {
    return [c](float, float) { return c; };
}
// Top to bottom between y0 and y1.
inline Paint Vertical(RGBA top, RGBA bottom, float y0, float y1) {
    return [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f)); };
}

// Shapes.
inline Sdf Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
inline Sdf Box(float cx, float cy, float hw, float hh, float radius = 0) {
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - hw + radius, qy = std::fabs(y - cy) - hh + radius;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}
inline Sdf Segment(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const float t = std::clamp((px * dx + py * dy) / std::max(1e-6f, dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(px - dx * t, py - dy * t) - halfWidth;
    };
}
struct P {
    float x, y;
};
inline Sdf Polygon(std::vector<P> pts) {
    return [pts](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const P a = pts[j], b = pts[i];
            const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
            const float t = std::clamp((wx * ex + wy * ey) / std::max(1e-6f, ex * ex + ey * ey), 0.0f, 1.0f);
            d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
        }
        return inside ? -d : d;
    };
}
// A star of `points` points around (cx, cy).
inline Sdf Star(float cx, float cy, float outer, float inner, int points = 5) {
    std::vector<P> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -float(M_PI) / 2 + float(M_PI) * float(i) / float(points);
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(std::move(pts));
}
inline Sdf Ring(Sdf s, float halfWidth) {
    return [s, halfWidth](float x, float y) { return std::fabs(s(x, y)) - halfWidth; };
}
inline Sdf Union(Sdf a, Sdf b) {
    return [a, b](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
inline Sdf Cut(Sdf a, Sdf b) {
    return [a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
inline Sdf Intersect(Sdf a, Sdf b) {
    return [a, b](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
inline Sdf Grow(Sdf a, float by) {
    return [a, by](float x, float y) { return a(x, y) - by; };
}
inline Sdf Move(Sdf a, float dx, float dy) {
    return [a, dx, dy](float x, float y) { return a(x - dx, y - dy); };
}

class Font;

class Picture {
public:
    Picture(int w, int h) : w_(w), h_(h), px_(size_t(w) * h) {}
    int width() const { return w_; }
    int height() const { return h_; }
    RGBA& at(int x, int y) { return px_[size_t(y) * w_ + x]; }
    const RGBA& at(int x, int y) const { return px_[size_t(y) * w_ + x]; }

    // Blends `paint` over the picture where `shape` covers it.
    void Fill(const Sdf& shape, const Paint& paint);
    void Fill(const Sdf& shape, RGBA c) { Fill(shape, Solid(c)); }
    // A filled shape with a darker rim and a soft drop shadow: the house style of icons.
    void Badge(const Sdf& shape, RGBA fill, float rim = 3, bool shadow = true);
    void Over(int x, int y, RGBA c, float coverage);
    // Text centred on (cx, cy) in `size` pixels of height, with an outline when `outline` > 0.
    void Text(const Font& font, const std::string& utf8, float size, float cx, float cy, RGBA c, float outline = 0,
              RGBA outlineColour = {0, 0, 0, 1});
    void Blit(const Picture& src, int x, int y);
    // 8-bit RGBA rows, top first.
    std::vector<unsigned char> Bytes() const;

private:
    int w_, h_;
    std::vector<RGBA> px_;
};

// A TrueType font file read once (the DejaVu and CJK fonts the UI itself draws with).
class Font {
public:
    explicit Font(const std::vector<std::string>& candidates);
    ~Font();
    bool ok() const { return !data_.empty(); }
    // Coverage of one code point's glyph at `scale`, its box relative to the pen and baseline.
    struct Glyph {
        int w = 0, h = 0, x0 = 0, y0 = 0;
        float advance = 0;
        std::vector<unsigned char> coverage;
    };
    Glyph Render(unsigned cp, float pixelHeight) const;
    float Ascent(float pixelHeight) const;
    float Descent(float pixelHeight) const;

private:
    std::vector<unsigned char> data_;
    void* info_ = nullptr;
};

std::vector<unsigned> Decode(const std::string& utf8);

}  // namespace Art
