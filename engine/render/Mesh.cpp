/*
 * Holds mesh data, builds the primitive shapes and reads meshes from JSON. Vertices have to be set
 * before triangles, because SetTriangles checks every index against the current vertex count.
 * Primitives are gathered in a Builder, which corrects the winding and then fills a Mesh through
 * the same public setters that Parse uses. Primitive and Load hand out shared handles from one
 * cache, so a change made to such a mesh shows for everyone holding it.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/core/detail/World.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Engine {

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    Changed();
}
void Mesh::SetNormals(std::vector<Vector3> v) { normals_ = std::move(v), Changed(); }
void Mesh::SetTangents(std::vector<Vector4> v) { tangents_ = std::move(v), Changed(); }
void Mesh::SetUVs(std::vector<Vector2> v) { uv_ = std::move(v), Changed(); }
void Mesh::SetColors(std::vector<Color> v) { colors_ = std::move(v), Changed(); }

// One bad index rejects the whole list and leaves the previous triangles in place. On a mesh
// without vertices any index is bad.
void Mesh::SetTriangles(std::vector<int> t) {
    const int n = vertexCount();
    for (int i : t)
        if (i < 0 || i >= n) {
            Debug::LogError("Mesh.triangles: index " + std::to_string(i) + " is outside the " + std::to_string(n) +
                            " vertices of '" + name + "'");
            return;
        }
    triangles_ = std::move(t);
    // Drops an unfinished last triangle: 7 indices become 7 - 1 = 6.
    triangles_.resize(triangles_.size() - triangles_.size() % 3);
    Changed();
}

void Mesh::Clear() {
    vertices_.clear(), normals_.clear(), tangents_.clear(), uv_.clear(), colors_.clear(), triangles_.clear();
    bounds_ = Bounds();
    Changed();
}

// Sums the face normals at each vertex and normalises at the end. A cross product is as long as
// twice the triangle's area, so large faces weigh more. Vertices shared between faces come out
// smooth; a hard edge needs separate vertices.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Clockwise seen from the front, as the engine's meshes wind.
        const Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] = n[a] + f, n[b] = n[b] + f, n[c] = n[c] + f;
    }
    for (Vector3& v : n) v = v.normalized();
    normals_ = std::move(n);
    Changed();
}

// Does not call Changed() itself; SetVertices does so after it.
void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from the first vertex rather than zero, so a mesh away from the origin does not get
    // the origin in its bounds.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
    bounds_.SetMinMax(lo, hi);
}

namespace {

struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    // Returns the new vertex's index, which the triangle list refers to.
    int Add(Vector3 p, Vector3 normal, Vector2 u) {
        v.push_back(p), n.push_back(normal), uv.push_back(u);
        return static_cast<int>(v.size()) - 1;
    }
    // A quad a b c d facing `normal`.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
        // The corners must follow the outline, since both triangles share the diagonal from a to
        // c. The direction round it is free, as Make corrects the winding.
        const int i = Add(a, normal, {0, 0}), j = Add(b, normal, {0, 1}), k = Add(c, normal, {1, 1}),
                  l = Add(d, normal, {1, 0});
        t.insert(t.end(), {i, j, k, i, k, l});
    }
    MeshPtr Make(const char* name) {
        // Wind every triangle clockwise seen from the side its normals point to.
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            // The cube's +z face is listed so that its first triangle gives (0,0,-1); the dot
            // product with its normals is negative, so two corners are swapped. This must run
            // before the lists are moved out below, which also leaves the Builder spent.
            const Vector3 f = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (Vector3::Dot(f, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0) std::swap(t[i + 1], t[i + 2]);
        }
        auto m = std::make_shared<Mesh>();
        m->name = name;
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(t));
        return m;
    }
};

// A surface of revolution about y: `ring(k)` gives the radius and height of ring k of `rings`.
template <class Ring>
void Lathe(Builder& b, int rings, int sides, Ring ring) {
    const int base = static_cast<int>(b.v.size());
    for (int k = 0; k < rings; ++k) {
        const auto [r, y, ny] = ring(k);
        // One vertex more than there are sides: the last repeats the first one's position with u 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= sides; ++s) {
            const float a = 2 * Mathf::PI * s / sides;
            const Vector3 dir{std::sin(a), 0, std::cos(a)};
            // The horizontal part follows from the normal having length 1; the max keeps rounding
            // from putting a negative number under the root.
            const Vector3 normal = (dir * std::sqrt(std::max(0.0f, 1 - ny * ny)) + Vector3{0, ny, 0}).normalized();
            b.Add(dir * r + Vector3{0, y, 0}, normal, {static_cast<float>(s) / sides, static_cast<float>(k) / (rings - 1)});
        }
    }
    for (int k = 0; k + 1 < rings; ++k)
        for (int s = 0; s < sides; ++s) {
            // `base` lets the rings follow vertices already in the builder. With base 0 and 16
            // sides a ring has 17 vertices, so k 1, s 2 gives i 19 and j 36, the vertex directly
            // above in the next ring.
            const int i = base + k * (sides + 1) + s, j = i + sides + 1;
            b.t.insert(b.t.end(), {i, j, j + 1, i, j + 1, i + 1});
        }
}

// A fan with vertices of its own, so its flat normal does not mix with the side's and the rim
// stays sharp.
void Cap(Builder& b, float y, float r, int sides, bool up) {
    const Vector3 normal{0, up ? 1.0f : -1.0f, 0};
    const int centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= sides; ++s) {
        const float a = 2 * Mathf::PI * s / sides;
        b.Add({std::sin(a) * r, y, std::cos(a) * r}, normal, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < sides; ++s) {
        const int i = centre + 1 + s;
        if (up) b.t.insert(b.t.end(), {centre, i, i + 1});
        else b.t.insert(b.t.end(), {centre, i + 1, i});
    }
}

MeshPtr BuildPrimitive(PrimitiveType type) {
    Builder b;
    constexpr int kSides = 16;
    switch (type) {
        case PrimitiveType::Cube: {
            const float h = 0.5f;
            b.Quad({-h, -h, h}, {-h, h, h}, {h, h, h}, {h, -h, h}, {0, 0, 1});
            b.Quad({h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, -h}, {0, 0, -1});
            b.Quad({h, -h, h}, {h, h, h}, {h, h, -h}, {h, -h, -h}, {1, 0, 0});
            b.Quad({-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h}, {-1, 0, 0});
            b.Quad({-h, h, h}, {-h, h, -h}, {h, h, -h}, {h, h, h}, {0, 1, 0});
            b.Quad({-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {0, -1, 0});
            return b.Make("Cube");
        }
        case PrimitiveType::Quad:
            // Faces -z, as the engine's quad does (seen by a camera looking along +z).
            b.Quad({0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}, {0, 0, -1});
            // The corners start at +x, which would mirror the texture for the viewer; flipping u
            // makes it grow with x, so the corner at x 0.5 gets u 1.
            for (Vector2& u : b.uv) u.x = 1 - u.x;
            return b.Make("Quad");
        case PrimitiveType::Plane:
            b.Quad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
            return b.Make("Plane");
        case PrimitiveType::Cylinder:
            // Radius 0.5, height 2, about y.
            Lathe(b, 2, kSides, [](int k) { return std::tuple{0.5f, k == 0 ? -1.0f : 1.0f, 0.0f}; });
            Cap(b, 1, 0.5f, kSides, true);
            Cap(b, -1, 0.5f, kSides, false);
            return b.Make("Cylinder");
        case PrimitiveType::Sphere:
            // Latitudes go from -90 to 90 degrees in steps of 15: ring 0 is the bottom pole at y
            // -0.5, ring 6 the equator with radius 0.5.
            Lathe(b, 13, kSides, [](int k) {
                const float a = Mathf::PI * (static_cast<float>(k) / 12 - 0.5f);
                return std::tuple{0.5f * std::cos(a), 0.5f * std::sin(a), std::sin(a)};
            });
            return b.Make("Sphere");
        case PrimitiveType::Capsule:
            // Radius 0.5, height 2: two half spheres 1 m apart.
            Lathe(b, 14, kSides, [](int k) {
                // Ring 6 lies at y -0.5 and ring 7 at 0.5, both with radius 0.5 and level normals,
                // so the band between them is the straight side. Rings 0 and 13 reach -1 and 1.
                const int j = k < 7 ? k : k - 1;  // rings 6 and 7 share a latitude, 1 m apart
                const float a = Mathf::PI * (static_cast<float>(j) / 12 - 0.5f);
                const float y = 0.5f * std::sin(a) + (k < 7 ? -0.5f : 0.5f);
                return std::tuple{0.5f * std::cos(a), y, std::sin(a)};
            });
            return b.Make("Capsule");
    }
    return nullptr;
}

struct MeshCache {
    std::map<std::string, MeshPtr, std::less<>> loaded;
    std::map<int, MeshPtr> primitives;
};
MeshCache& Cache() {
    static MeshCache c;
    return c;
}
// Only loaded meshes are dropped; primitives are built from constants and stay. Meshes still held
// elsewhere live on through their handles.
void ForgetMeshes() { Cache().loaded.clear(); }
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&ForgetMeshes);
    return true;
}();

}  // namespace

MeshPtr Mesh::Primitive(PrimitiveType type) {
    // The reference points into the map, so assigning to it stores the new mesh; each type is
    // built on first request.
    MeshPtr& m = Cache().primitives[static_cast<int>(type)];
    if (!m) m = BuildPrimitive(type);
    return m;
}

// A missing key, a wrong type or a failed check throws, and the catch turns it into null with the
// reason in `error`; the half-filled mesh is dropped.
MeshPtr Mesh::Parse(const std::string& text, std::string& error) {
    try {
        const auto j = nlohmann::json::parse(text);
        auto m = std::make_shared<Mesh>();
        std::vector<Vector3> v;
        for (const auto& p : j.at("vertices")) v.push_back({p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()});
        // Taken before the move empties the list; the later checks compare with it.
        const size_t n = v.size();
        m->SetVertices(std::move(v));
        if (auto it = j.find("normals"); it != j.end()) {
            std::vector<Vector3> normals;
            for (const auto& p : *it) normals.push_back({p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()});
            if (normals.size() != n) throw std::runtime_error("normals do not match the vertices");
            m->SetNormals(std::move(normals));
        }
        if (auto it = j.find("uvs"); it != j.end()) {
            std::vector<Vector2> uv;
            for (const auto& p : *it) uv.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
            if (uv.size() != n) throw std::runtime_error("uvs do not match the vertices");
            m->SetUVs(std::move(uv));
        }
        if (auto it = j.find("colors"); it != j.end()) {
            std::vector<Color> c;
            // Alpha is optional and reads as 1 when a colour has three numbers.
            for (const auto& p : *it) c.push_back({p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>(), p.size() > 3 ? p.at(3).get<float>() : 1.0f});
            if (c.size() != n) throw std::runtime_error("colors do not match the vertices");
            m->SetColors(std::move(c));
        }
        std::vector<int> t = j.at("triangles").get<std::vector<int>>();
        // Checked here because SetTriangles would only trim the list or log a bad index, and the
        // file would still pass as a mesh.
        if (t.size() % 3 != 0) throw std::runtime_error("the triangle list is not a multiple of 3");
        for (int i : t)
            if (i < 0 || static_cast<size_t>(i) >= n) throw std::runtime_error("a triangle index is out of range");
        m->SetTriangles(std::move(t));
        // Needs the triangles, so it comes after them.
        if (m->normals().empty()) m->RecalculateNormals();
        return m;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

MeshPtr Mesh::Load(const std::string& resourcePath) {
    MeshCache& c = Cache();
    if (auto it = c.loaded.find(resourcePath); it != c.loaded.end()) return it->second;
    const std::string file = Resources::FindFile(resourcePath, ".json");
    if (file.empty()) {
        Debug::LogError("No mesh '" + resourcePath + "' among the resources");
        return nullptr;
    }
    std::string error;
    const std::optional<std::string> text = ReadWholeFile(file, &error, {FileCap::kAsset});
    // When reading fails, `error` already holds the reader's reason, so one message below serves
    // both failures.
    MeshPtr m = text ? Parse(*text, error) : nullptr;
    if (!m) {
        Debug::LogError("Can't read mesh '" + resourcePath + "': " + error);
        return nullptr;
    }
    m->name = resourcePath;
    // Only successes are cached; a path that failed is tried again on the next call.
    c.loaded[resourcePath] = m;
    return m;
}

}  // namespace Engine
