/*
 * Turns a graphic's indexed triangles into a flat run of vertices and back, so that an effect can
 * change each triangle's corners on their own.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void VertexHelper::AddVert(Vector3 position, Color color, Vector2 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    verts_.push_back(v);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (int i : indices_)
        if (i >= 0 && static_cast<size_t>(i) < verts_.size()) stream.push_back(verts_[static_cast<size_t>(i)]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    Clear();
    // Shared corners come back as separate vertices: a simple image's four return as six.
    verts_ = stream;
    for (size_t i = 0; i + 2 < stream.size(); i += 3)
        AddTriangle(static_cast<int>(i), static_cast<int>(i + 1), static_cast<int>(i + 2));
}

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

}  // namespace Engine
