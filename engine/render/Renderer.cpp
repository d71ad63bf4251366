/*
 * Keeps the state that drawing reads and works it out lazily: a renderer's material or a filter's
 * mesh is resolved from its reflected fields when first asked for, then held. Renderers and trails
 * enter a process-wide registry when constructed and leave it when destroyed; the same registry
 * caches the materials shared by look. The first `material()` or `mesh()` call swaps the shared
 * resource for a private copy, so that edits stay with one object. The `bounds` overrides turn
 * mesh, sprite, line or trail data into a world-space box.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/World.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Assets.h"

namespace Engine {
namespace {

struct Registry {
    std::vector<Renderer*> renderers;
    std::vector<TrailRenderer*> trails;
    // Shared looks: renderers whose templates say the same share one material.
    std::map<std::tuple<std::string, std::string, float, float, float, float, float, float>, MaterialPtr> looks;
};
Registry& R() {
    static Registry* r = new Registry;  // renderers alive at exit unregister from it
    return *r;
}
void ForgetLooks() { R().looks.clear(); }
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&ForgetLooks);
    return true;
}();

template <class T>
void Remove(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// A box with extents (1, 1, 1) turned 45 degrees about z gets x and y extents of 0.707 + 0.707 =
// 1.414 and keeps z at 1. Without the absolute values the terms of one axis would cancel to 0.
Bounds WorldBounds(const Transform* t, const Bounds& local) {
    const Matrix4x4 m = t->localToWorldMatrix();
    const Vector3 c = m.MultiplyPoint3x4(local.center());
    const Vector3 e = local.extents();
    // The box around the transformed box: the absolute matrix applied to the extents.
    const Vector3 we{std::abs(m.m00) * e.x + std::abs(m.m01) * e.y + std::abs(m.m02) * e.z,
                     std::abs(m.m10) * e.x + std::abs(m.m11) * e.y + std::abs(m.m12) * e.z,
                     std::abs(m.m20) * e.x + std::abs(m.m21) * e.y + std::abs(m.m22) * e.z};
    Bounds b;
    b.SetCenter(c);
    b.SetExtents(we);
    return b;
}

// Grows the tight box by `pad` on both sides of each axis: points (0, 0, 0) and (2, 0, 0) with a
// pad of 0.1 give (-0.1, -0.1, -0.1) to (2.1, 0.1, 0.1). An empty list gives a default box.
Bounds PointsBounds(const std::vector<Vector3>& points, float pad) {
    if (points.empty()) return {};
    Vector3 lo = points[0], hi = points[0];
    for (const Vector3& p : points) lo = Vector3::Min(lo, p), hi = Vector3::Max(hi, p);
    Bounds b;
    b.SetMinMax(lo - Vector3::one() * pad, hi + Vector3::one() * pad);
    return b;
}

}  // namespace

Renderer::Renderer() { R().renderers.push_back(this); }
Renderer::~Renderer() { Remove(R().renderers, this); }
const std::vector<Renderer*>& Renderer::All() { return R().renderers; }

MaterialPtr Renderer::SharedLook(const std::string& shader, const std::string& texture, Color color, Vector2 scale) {
    auto key = std::make_tuple(shader, texture, color.r, color.g, color.b, color.a, scale.x, scale.y);
    // A reference into the map, so the assignment below fills the cache slot itself. Floats are
    // compared exactly: the slightest difference in colour or scale makes another material.
    MaterialPtr& m = R().looks[key];
    if (!m) {
        m = Material::Create(shader);
        m->SetColor(color);
        if (!texture.empty()) {
            // With the texture missing, the material is still cached, so later requests for this
            // look return it without a second error.
            if (Texture2D* tex = Resources::Load<Texture2D>(texture)) m->SetMainTexture(tex);
            else Debug::LogError("Renderer: no texture '" + texture + "' among the resources");
        }
        if (scale != Vector2(1, 1)) m->SetMainTextureScale(scale);
    }
    return m;
}

void Renderer::ResolveLook() const {
    if (resolved_) return;
    // Set before the checks, so a renderer without a shader name is looked at once and then stays
    // without materials until a setter gives it some.
    resolved_ = true;
    if (!materials_.empty() || shaderName_.empty()) return;
    materials_.push_back(SharedLook(shaderName_, texture_, color_, textureScale_));
}

void Renderer::Tint(Color color) {
    if (shaderName_.empty()) return;
    color_ = color;
    // Moves this renderer to another cached look instead of recolouring the old material, which
    // others may share. Just the first slot is replaced.
    SetSharedMaterial(SharedLook(shaderName_, texture_, color_, textureScale_));
}

void TintRenderers::Awake() {
    for (const std::string& p : paths) {
        Transform* t = p.empty() ? transform() : transform()->Find(p);
        Renderer* r = t ? t->GetComponent<Renderer>() : nullptr;
        if (r) r->Tint(color);
        else Debug::LogWarning("TintRenderers on '" + gameObject()->name() + "': no renderer at '" + p + "'");
    }
}

Material* Renderer::sharedMaterial() const {
    ResolveLook();
    return materials_.empty() ? nullptr : materials_[0].get();
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
    resolved_ = true;
    // The new material is shared, so the next `material()` must copy it before handing it out.
    instanced_ = false;
    if (materials_.empty()) materials_.push_back(std::move(m));
    else materials_[0] = std::move(m);
}

const std::vector<MaterialPtr>& Renderer::sharedMaterials() const {
    ResolveLook();
    return materials_;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> m) {
    // Matters for an empty list: the next read would otherwise add the template's look again.
    resolved_ = true;
    instanced_ = false;
    materials_ = std::move(m);
}

Material* Renderer::material() {
    materials();
    return materials_.empty() ? nullptr : materials_[0].get();
}

const std::vector<MaterialPtr>& Renderer::materials() {
    // Must come before the copying: a look resolved after `instanced_` is set would stay uncopied,
    // and edits to it would reach the other renderers that share it.
    ResolveLook();
    if (!instanced_) {
        instanced_ = true;
        for (MaterialPtr& m : materials_)
            if (m) {
                auto copy = std::make_shared<Material>(*m);
                copy->name = m->name + " (Instance)";
                m = std::move(copy);
            }
    }
    return materials_;
}

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

// Mesh filter --------------------------------------------------------------------------------

const MeshPtr& MeshFilter::sharedMeshPtr() const {
    // Resolved once, with a mesh path winning over a primitive name. An unknown primitive is
    // reported a single time and leaves the filter without a mesh.
    if (!resolved_) {
        resolved_ = true;
        if (!meshPath_.empty()) {
            mesh_ = Mesh::Load(meshPath_);
        } else if (!primitive_.empty()) {
            static const std::pair<const char*, PrimitiveType> kNames[] = {
                {"Cube", PrimitiveType::Cube},       {"Cylinder", PrimitiveType::Cylinder},
                {"Capsule", PrimitiveType::Capsule}, {"Sphere", PrimitiveType::Sphere},
                {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
            for (const auto& [n, type] : kNames)
                if (primitive_ == n) mesh_ = Mesh::Primitive(type);
            if (!mesh_) Debug::LogError("MeshFilter: no primitive '" + primitive_ + "'");
        }
    }
    return mesh_;
}

Mesh* MeshFilter::sharedMesh() const { return sharedMeshPtr().get(); }

Mesh* MeshFilter::mesh() {
    // Refers to `mesh_` itself, so the copy has to be complete before the move at the end replaces
    // it. Without a shared mesh the filter gets an empty one to fill.
    const MeshPtr& shared = sharedMeshPtr();
    if (!own_) {
        own_ = true;
        auto copy = std::make_shared<Mesh>();
        if (shared) {
            copy->name = shared->name + " Instance";
            copy->SetVertices(shared->vertices());
            copy->SetNormals(shared->normals());
            copy->SetTangents(shared->tangents());
            copy->SetUVs(shared->uv());
            copy->SetColors(shared->colors());
            copy->SetTriangles(shared->triangles());
        }
        mesh_ = std::move(copy);
    }
    return mesh_.get();
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    const Mesh* m = f ? f->sharedMesh() : nullptr;
    if (!m || m->vertexCount() == 0) return Renderer::bounds();
    return WorldBounds(transform(), m->bounds());
}

Texture2D* SpriteRenderer::texture() const {
    const Sprite* s = sprite();
    return s && !s->texture.empty() ? Resources::Load<Texture2D>(s->texture) : nullptr;
}

Vector2 SpriteRenderer::size() const {
    const Sprite* s = sprite();
    if (!s) return {};
    Rect r = s->rect;
    // A region without width stands for the whole picture: 200 x 100 pixels at 100 per unit give 2
    // x 1 world units.
    if (r.width <= 0)
        if (const Texture2D* t = texture()) r = Rect(0, 0, static_cast<float>(t->width), static_cast<float>(t->height));
    return {r.width / pixelsPerUnit, r.height / pixelsPerUnit};
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite()) return Renderer::bounds();
    const Vector2 s = size();
    return WorldBounds(transform(), Bounds(Vector3::zero(), Vector3(s.x, s.y, 0)));
}

// Lines and trails ---------------------------------------------------------------------------

void LineRenderer::SetPositionCount(int count) { positions_.resize(count < 0 ? 0 : static_cast<size_t>(count)); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " out of bounds");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3();
}

Bounds LineRenderer::bounds() const {
    if (useWorldSpace) return PointsBounds(positions_, std::max(startWidth, endWidth));
    // The pad is added in the object's space, so the object's scale applies to it too: 0.1 becomes
    // 0.2 at scale 2.
    return WorldBounds(transform(), PointsBounds(positions_, std::max(startWidth, endWidth)));
}

TrailRenderer::TrailRenderer() { R().trails.push_back(this); }
TrailRenderer::~TrailRenderer() { Remove(R().trails, this); }
const std::vector<TrailRenderer*>& TrailRenderer::All() { return R().trails; }

// Points kept from before could join the place where the object was disabled to the one where it
// reappears.
void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::Step(float now) {
    // Expiry comes before the `emitting` check, so a trail that has stopped emitting still runs
    // out. With a `time` of 1, a point born at 2.0 survives at 3.0 and goes at 3.1.
    points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born > time; }),
                  points_.end());
    if (!emitting) return;
    const Vector3 here = transform()->position();
    // Points stay in order of age, so the distance is measured from the newest. An empty trail
    // gets a point at once, even with the object at rest.
    if (points_.empty() || (here - points_.back().position).magnitude() >= minVertexDistance)
        points_.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
    std::vector<Vector3> p;
    p.reserve(points_.size() + 1);
    for (const Point& q : points_) p.push_back(q.position);
    // The newest point may lag behind the object, so its present position is added; this also
    // keeps the list from being empty.
    p.push_back(transform()->position());
    return PointsBounds(p, std::max(startWidth, endWidth));
}

}  // namespace Engine
