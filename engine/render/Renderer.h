#pragma once
// Drawn parts of an object. A renderer keeps what drawing reads (its switch, its materials, a
// mesh, a line's points, a trail's recent positions), so game code that shows, hides or shapes it
// runs the same with or without a window.
//
// In templates a renderer names its look with plain fields: "shader" (a shader name), "color",
// "texture" (a texture resource) and "textureScale"; renderers that say the same share one material.
// A mesh filter names "mesh" (a mesh resource) or "primitive" ("Cube", "Cylinder", "Capsule",
// "Sphere", "Plane", "Quad").
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Assets.h"

#include <string>
#include <vector>

namespace Engine {

class Sprite;

class Renderer : public Behaviour {
    VANTOR_COMPONENT(Renderer, Behaviour, "Engine.Renderer")
public:
    Renderer();
    ~Renderer() override;

    // The first shared material; `material()` gives this renderer an instance of its own first.
    Material* sharedMaterial() const;
    void SetSharedMaterial(MaterialPtr m);
    const std::vector<MaterialPtr>& sharedMaterials() const;
    void SetSharedMaterials(std::vector<MaterialPtr> m);
    Material* material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    const std::vector<MaterialPtr>& materials();

    // World-space box of what is drawn (for culling); empty renderers have a zero box at the object.
    virtual Bounds bounds() const;
    bool isVisible() const { return visibleFrame_ != 0 && visibleFrame_ + 1 >= drawFrame_; }
    int sortingOrder = 0;
    // The sorting layer and order place renderers drawn with a canvas (an effect over a UI element).
    std::string sortingLayerName = "Default";
    bool receiveShadows = true;
    int lightmapIndex = -1;

    // What the frame's render system notes when a camera sees it.
    void NoteVisible(unsigned frame) { visibleFrame_ = drawFrame_ = frame; }
    void NoteFrame(unsigned frame) { drawFrame_ = frame; }

    static void Reflect(TypeBuilder<Renderer>& t) {
        t.Field("shader", &Renderer::shaderName_)
            .Field("color", &Renderer::color_)
            .Field("texture", &Renderer::texture_)
            .Field("textureScale", &Renderer::textureScale_)
            .Field("sortingOrder", &Renderer::sortingOrder)
            .Field("sortingLayerName", &Renderer::sortingLayerName);
    }
    // Every renderer that exists, templates included (the render system filters them).
    static const std::vector<Renderer*>& All();
    // The material of that look, shared by every renderer that asks for the same.
    static MaterialPtr SharedLook(const std::string& shader, const std::string& texture, Color color,
                                  Vector2 textureScale = {1, 1});
    // This renderer's look with another colour (a template's tint).
    void Tint(Color color);

private:
    void ResolveLook() const;
    mutable std::vector<MaterialPtr> materials_;
    mutable bool resolved_ = false;
    bool instanced_ = false;
    std::string shaderName_, texture_;
    Color color_{1, 1, 1, 1};
    Vector2 textureScale_{1, 1};
    unsigned visibleFrame_ = 0, drawFrame_ = 0;
};

// Colours the renderers at `paths` (below this object) when it wakes: one template of parts in
// several colours (a bike's paint, a hero's suit).
class TintRenderers : public Behaviour {
    VANTOR_COMPONENT(TintRenderers, Behaviour, "Engine.TintRenderers")
public:
    std::vector<std::string> paths;
    Color color{1, 1, 1, 1};
    void Awake() override;
    static void Reflect(TypeBuilder<TintRenderers>& t) {
        t.Field("paths", &TintRenderers::paths).Field("color", &TintRenderers::color);
    }
};

class MeshFilter : public Component {
    VANTOR_COMPONENT(MeshFilter, Component, "Engine.MeshFilter")
public:
    Mesh* sharedMesh() const;
    void SetSharedMesh(MeshPtr m) { mesh_ = std::move(m), resolved_ = true; }
    const MeshPtr& sharedMeshPtr() const;
    // A mesh of this filter's own (a copy of the shared one on first use), for parts that edit it.
    Mesh* mesh();
    void SetMesh(MeshPtr m) { SetSharedMesh(std::move(m)); }

    static void Reflect(TypeBuilder<MeshFilter>& t) {
        t.Field("mesh", &MeshFilter::meshPath_).Field("primitive", &MeshFilter::primitive_);
    }

private:
    mutable MeshPtr mesh_;
    mutable bool resolved_ = false;
    bool own_ = false;
    std::string meshPath_, primitive_;
};

class MeshRenderer : public Renderer {
    VANTOR_COMPONENT(MeshRenderer, Renderer, "Engine.MeshRenderer")
public:
    Bounds bounds() const override;
};

// A flat picture in the object's x-y plane, one world unit per `pixelsPerUnit` pixels.
class SpriteRenderer : public Renderer {
    VANTOR_COMPONENT(SpriteRenderer, Renderer, "Engine.SpriteRenderer")
public:
    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* s) { sprite_ = s; }
    Color color{1, 1, 1, 1};
    float pixelsPerUnit = 100;
    Bounds bounds() const override;
    // The sprite's picture (null without one) and its size in world units: its region, else the
    // whole picture, at `pixelsPerUnit`.
    Texture2D* texture() const;
    Vector2 size() const;

private:
    Ref<Sprite> sprite_;
};

// A polyline through its points, in world space (or the object's space without `useWorldSpace`).
class LineRenderer : public Renderer {
    VANTOR_COMPONENT(LineRenderer, Renderer, "Engine.LineRenderer")
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing keeps the points there and adds points at the origin.
    void SetPositionCount(int count);
    // Outside 0 .. positionCount - 1: ignored, with an error, as a back end would refuse it.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    bool useWorldSpace = true;
    bool loop = false;
    Bounds bounds() const override;

    static void Reflect(TypeBuilder<LineRenderer>& t) {
        t.Field("positions", &LineRenderer::positions_)
            .Field("startWidth", &LineRenderer::startWidth)
            .Field("endWidth", &LineRenderer::endWidth)
            .Field("startColor", &LineRenderer::startColor)
            .Field("endColor", &LineRenderer::endColor)
            .Field("useWorldSpace", &LineRenderer::useWorldSpace)
            .Field("loop", &LineRenderer::loop);
    }

private:
    std::vector<Vector3> positions_ = std::vector<Vector3>(2);
};

// A ribbon behind a moving object: while `emitting`, a point is added each frame the object has
// moved `minVertexDistance`; points older than `time` seconds fall away.
class TrailRenderer : public Renderer {
    VANTOR_COMPONENT(TrailRenderer, Renderer, "Engine.TrailRenderer")
public:
    struct Point {
        Vector3 position;
        float born = 0;
    };
    float time = 1;
    float startWidth = 0.2f, endWidth = 0;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool autodestruct = false;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    const std::vector<Point>& points() const { return points_; }
    Bounds bounds() const override;
    // Adds the object's position and drops old points (the render system calls it once a frame).
    void Step(float now);

    void OnEnable() override;

    static void Reflect(TypeBuilder<TrailRenderer>& t) {
        t.Field("time", &TrailRenderer::time)
            .Field("startWidth", &TrailRenderer::startWidth)
            .Field("endWidth", &TrailRenderer::endWidth)
            .Field("startColor", &TrailRenderer::startColor)
            .Field("endColor", &TrailRenderer::endColor)
            .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
            .Field("emitting", &TrailRenderer::emitting);
    }
    static const std::vector<TrailRenderer*>& All();
    TrailRenderer();
    ~TrailRenderer() override;

private:
    std::vector<Point> points_;
};

}  // namespace Engine
