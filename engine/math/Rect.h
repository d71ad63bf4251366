/*
 * Stores a rectangle as a corner plus a size and derives its other edges, centre and normalised
 * coordinates from those four floats. Width and height may be negative; the tests take such a
 * rectangle as it stands unless allowInverse asks for the edges to be sorted first.
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// An axis-aligned rectangle from (x, y) with width and height; the right and top edges are
// outside it.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    // Edges aren't sorted here: xmin 5 and xmax 1 give x 5 and width -4.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    Vector2 position() const { return {x, y}; }
    void SetPosition(Vector2 p) { x = p.x; y = p.y; }
    Vector2 size() const { return {width, height}; }
    void SetSize(Vector2 s) { width = s.x; height = s.y; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Uses the current size, so when both change, set the size first.
    void SetCenter(Vector2 c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Moving one edge keeps the opposite edge where it is.
    void SetXMin(float v) { const float m = xMax(); x = v; width = m - v; }
    // The old top edge must be read before y changes: with y 2 and height 3, SetYMin(4) saves 5
    // and leaves height 1.
    void SetYMin(float v) { const float m = yMax(); y = v; height = m - v; }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }
    void SetMin(Vector2 v) { SetXMin(v.x); SetYMin(v.y); }
    void SetMax(Vector2 v) { SetXMax(v.x); SetYMax(v.y); }
    void Set(float x_, float y_, float w, float h) { x = x_; y = y_; width = w; height = h; }

    // Half-open edges let a point on the border of two adjoining rectangles belong to just one of
    // them. A negative width or height matches no point.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // With allowInverse, a rectangle with negative width or height still contains what it covers.
    bool Contains(Vector3 p, bool allowInverse = false) const {
        // The z of p is ignored either way.
        if (!allowInverse) return Contains(Vector2{p.x, p.y});
        return Normalised().Contains(Vector2{p.x, p.y});
    }
    bool Overlaps(const Rect& other, bool allowInverse = false) const {
        const Rect a = allowInverse ? Normalised() : *this;
        const Rect b = allowInverse ? other.Normalised() : other;
        // Strict comparisons mean that rectangles which only share an edge don't overlap: spans 0
        // to 1 and 1 to 2 fail on 1 < 1.
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
    }

    static Vector2 NormalizedToPoint(const Rect& r, Vector2 n) {
        return {Mathf::Lerp(r.x, r.xMax(), n.x), Mathf::Lerp(r.y, r.yMax(), n.y)};
    }
    static Vector2 PointToNormalized(const Rect& r, Vector2 p) {
        return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
    }

private:
    // Sorts each pair of edges so that the size is not negative: x 5 with width -4 becomes x 1
    // with width 4.
    Rect Normalised() const {
        return MinMaxRect(Mathf::Min(xMin(), xMax()), Mathf::Min(yMin(), yMax()), Mathf::Max(xMin(), xMax()),
                          Mathf::Max(yMin(), yMax()));
    }
};

// Exact comparison, unlike the approximate == of the vector types.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace Engine
