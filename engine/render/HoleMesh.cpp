/*
 * Keeps a frame around a rectangular hole as a vertex list whose outer and hole corners are
 * written separately, then copies it into a mesh with a single colour. Moving the hole rewrites
 * only eight vertices and never touches the triangle list.
 */
#include "engine/render/HoleMesh.h"

namespace Engine {

const std::vector<int>& HoleMesh::Triangles() {
    // Top, right, bottom and left band; the sides take the hole's second set of corners.
    static const std::vector<int> t{1, 0, 4, 1, 4, 5, 0, 2, 11, 0, 11, 8, 2, 3, 6, 2, 6, 7, 3, 1, 9, 3, 9, 10};
    return t;
}

void HoleMesh::SetOuter(std::vector<Vector3>& verts, Vector3 bottomLeft, Vector3 topLeft, Vector3 topRight,
                        Vector3 bottomRight) {
    if (verts.size() < kVertexCount) verts.resize(kVertexCount);
    verts[0] = topRight;
    verts[1] = topLeft;
    verts[2] = bottomRight;
    verts[3] = bottomLeft;
}

void HoleMesh::SetHole(std::vector<Vector3>& verts, Rect hole) {
    if (verts.size() < kVertexCount) verts.resize(kVertexCount);
    const Vector3 bl{hole.x, hole.y, 0}, tl{hole.x, hole.y + hole.height, 0};
    const Vector3 tr{hole.x + hole.width, hole.y + hole.height, 0}, br{hole.x + hole.width, hole.y, 0};
    verts[4] = verts[8] = tr;
    verts[5] = verts[9] = tl;
    verts[6] = verts[10] = bl;
    verts[7] = verts[11] = br;
}

void HoleMesh::Apply(Mesh& mesh, const std::vector<Vector3>& verts, Color color) {
    // Works on a copy cut or grown to twelve, so the caller's list stays as it is and the colours
    // match in number.
    std::vector<Vector3> v = verts;
    v.resize(kVertexCount);
    mesh.SetVertices(std::move(v));
    mesh.SetColors(std::vector<Color>(kVertexCount, color));
    // SetTriangles checks indices against the vertex count, so the vertices must be in place
    // first.
    if (mesh.triangles().empty()) mesh.SetTriangles(Triangles());
}

MeshPtr HoleMesh::Create() {
    auto m = std::make_shared<Mesh>();
    m->name = "DarkHole";
    m->MarkDynamic();
    Apply(*m, std::vector<Vector3>(kVertexCount), Color(1, 1, 1, 1));
    return m;
}

}  // namespace Engine
