#pragma once
// Triangle meshes: vertices with optional normals, tangents, uvs and colours, and one triangle list.
// Parts that build a mesh every frame (skid marks, a dark hole, a ripple grid) write the arrays and
// the version moves on, so a backend uploads each change once. Resource form, the same as a collision
// mesh's with the optional arrays: {"vertices": [[x, y, z], ...], "triangles": [i, ...],
// "normals": [...], "uvs": [[u, v], ...], "colors": [[r, g, b, a], ...]}, `<path>.json`.
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh : public Object {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> v);
    void SetTangents(std::vector<Vector4> v);
    void SetUVs(std::vector<Vector2> v);
    void SetColors(std::vector<Color> v);
    // Indices outside the vertex list are refused with an error (nothing changes).
    void SetTriangles(std::vector<int> t);
    void Clear();
    void RecalculateNormals();
    void RecalculateBounds();
    Bounds bounds() const { return bounds_; }
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    unsigned version() const { return version_; }

    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
    // A mesh resource, cached; null with an error when missing or malformed.
    static std::shared_ptr<Mesh> Load(const std::string& resourcePath);
    static std::shared_ptr<Mesh> Parse(const std::string& json, std::string& error);

private:
    void Changed() { ++version_; }
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
    bool dynamic_ = false;
    unsigned version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace Engine
