#pragma once
// A darkening with a rectangular hole as one mesh of twelve vertices in a plane (z 0): the outer
// rectangle (0 top right, 1 top left, 2 bottom right, 3 bottom left) and the hole's corners twice
// (4 and 8 top right, 5 and 9 top left, 6 and 10 bottom left, 7 and 11 bottom right), joined into the
// four bands around the hole, every triangle wound clockwise as seen from -z (a camera looking along
// +z, or the screen). An overlay writes the outer corners when it measures its screen and the hole
// whenever it moves; a hole reaching past the outer rectangle leaves its side's band off screen.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace Engine {

struct HoleMesh {
    static constexpr int kVertexCount = 12;

    static const std::vector<int>& Triangles();
    // Vertices 0 to 3 (the list grows to twelve when shorter).
    static void SetOuter(std::vector<Vector3>& verts, Vector3 bottomLeft, Vector3 topLeft, Vector3 topRight,
                         Vector3 bottomRight);
    // Vertices 4 to 11, the hole at z 0.
    static void SetHole(std::vector<Vector3>& verts, Rect hole);
    // Writes the vertices and one colour for every vertex into `mesh`, and the triangles when it
    // has none yet.
    static void Apply(Mesh& mesh, const std::vector<Vector3>& verts, Color color);
    // A dynamic mesh of the twelve vertices at the origin, white, with its triangles.
    static MeshPtr Create();
};

}  // namespace Engine
