#pragma once
// The step between a graphic and its drawing: a graphic puts its vertices into a VertexHelper
// (a simple image: four corners bottom-left, top-left, top-right, bottom-right and the triangles
// (0, 1, 2), (2, 3, 0)); every enabled mesh effect on its object then rewrites them, in component
// order, before the canvas draws the triangles. Positions are in the graphic's own space (its
// rectangle's units around the pivot).
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <vector>

namespace Engine {

class Graphic;

struct UIVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color color{1, 1, 1, 1};
    Vector2 uv0;

    static UIVertex simpleVert() { return {}; }
};

class VertexHelper {
public:
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void Clear() {
        verts_.clear();
        indices_.clear();
    }
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddVert(Vector3 position, Color color, Vector2 uv0);
    void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    void PopulateUIVertex(UIVertex& v, int i) const { v = verts_.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { verts_.at(static_cast<size_t>(i)) = v; }
    // The triangles as a stream, three vertices a triangle (a simple image gives six).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Replaces everything with a stream of triangles, three vertices each.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
};

// A component that rewrites its graphic's vertices before the graphic is drawn.
class BaseMeshEffect : public MonoBehaviour {
    VANTOR_COMPONENT(BaseMeshEffect, MonoBehaviour, "Engine.UI.BaseMeshEffect")
public:
    virtual void ModifyMesh(VertexHelper& vh) {}
    // The graphic on the same object.
    Graphic* graphic() const;
    // Enabled and on an active object: only then does it change anything.
    bool IsActive() const { return isActiveAndEnabled(); }
};

}  // namespace Engine
