#pragma once
// Collision shapes. A collider on an object with a Rigidbody, or below one, is part of that body;
// any other collider is static. A trigger reports overlaps and pushes nothing.
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <string>
#include <vector>

class btCollisionShape;

namespace Engine {

class Rigidbody;
namespace detail {
struct ColliderState;
class PhysicsWorld;
}  // namespace detail

// Surface properties; contacts use the product of both sides' friction and bounciness.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
};

class Collider : public Behaviour {
    VANTOR_COMPONENT(Collider, Behaviour, "Engine.Collider")
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    PhysicMaterial sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicMaterial m);
    PhysicMaterial material() const { return material_; }
    void SetMaterial(PhysicMaterial m) { SetSharedMaterial(m); }

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape (empty while not in the world).
    Bounds bounds() const;
    // This collider only.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger_); }

    // Shape in the collider's own frame with the given world scale; owned by the caller.
    virtual btCollisionShape* CreateShape(Vector3 scale) const { return nullptr; }
    // Rough volume for the automatic centre of mass.
    virtual float Volume(Vector3 scale) const { return 0.0f; }
    // Offset of the shape's centre in the collider's local frame.
    virtual Vector3 ShapeCenter() const { return Vector3::zero(); }

    detail::ColliderState* state() const { return state_.get(); }

protected:
    // A size or centre changed: the shape is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;
    bool isTrigger_ = false;
    PhysicMaterial material_;
    std::unique_ptr<detail::ColliderState> state_;
};

class BoxCollider final : public Collider {
    VANTOR_COMPONENT(BoxCollider, Collider, "Engine.BoxCollider")
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 v) { center_ = v; ShapeChanged(); }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 v) { size_ = v; ShapeChanged(); }

    btCollisionShape* CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return center_; }

    static void Reflect(TypeBuilder<BoxCollider>& t) {
        t.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
    }

private:
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

class SphereCollider final : public Collider {
    VANTOR_COMPONENT(SphereCollider, Collider, "Engine.SphereCollider")
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 v) { center_ = v; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }

    btCollisionShape* CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return center_; }

    static void Reflect(TypeBuilder<SphereCollider>& t) {
        t.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
    }

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
    VANTOR_COMPONENT(CapsuleCollider, Collider, "Engine.CapsuleCollider")
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 v) { center_ = v; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }
    // End to end, both caps included.
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; ShapeChanged(); }
    // The long axis: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void SetDirection(int d) { direction_ = d; ShapeChanged(); }

    btCollisionShape* CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return center_; }

    static void Reflect(TypeBuilder<CapsuleCollider>& t) {
        t.Field("center", &CapsuleCollider::center_)
            .Field("radius", &CapsuleCollider::radius_)
            .Field("height", &CapsuleCollider::height_)
            .Field("direction", &CapsuleCollider::direction_);
    }

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// Triangles for a mesh collider. As a resource: a JSON text {"vertices": [[x, y, z], ...],
// "triangles": [i0, i1, i2, ...]}.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // Solid pieces, each the convex hull of its points ("convexParts"). A static collider builds a
    // mesh that has them from them alone, as one shape: contacts then push out of a solid, which a
    // surface of triangles cannot do once a shape is pressed halfway through it.
    std::vector<std::vector<Vector3>> convexParts;

    // Null with an error log when the resource is missing or malformed (bad index, not whole triangles).
    static std::shared_ptr<const CollisionMesh> Load(const std::string& resourcePath);
    static std::shared_ptr<const CollisionMesh> Parse(const std::string& json, std::string& error);

    // Bullet's tree of the triangles and their edge table, as the build bakes them beside a mesh
    // resource ("<mesh>.bvh") so that loading a track does not build them again. Empty for a mesh
    // without triangles. A triangle mesh collider at scale 1 reads them in place when they were baked
    // from the very vertices and indices it has, and builds them itself otherwise.
    static std::string Bake(const CollisionMesh& mesh);
};

class MeshCollider final : public Collider {
    VANTOR_COMPONENT(MeshCollider, Collider, "Engine.MeshCollider")
public:
    std::shared_ptr<const CollisionMesh> sharedMesh() const;
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    // The mesh resource, loaded on first use (with its baked tree, when the build made one).
    void SetMesh(std::string resourcePath);
    // A convex hull of the vertices; needed for a mesh on a moving body.
    bool convex() const { return convex_; }
    void SetConvex(bool v) { convex_ = v; ShapeChanged(); }

    btCollisionShape* CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;

    static void Reflect(TypeBuilder<MeshCollider>& t) {
        t.Field("mesh", &MeshCollider::meshPath_).Field("convex", &MeshCollider::convex_);
    }

private:
    std::string meshPath_;  // resource path, loaded on first use
    bool convex_ = false;
    mutable std::shared_ptr<const CollisionMesh> mesh_;
    mutable bool loaded_ = false;
};

}  // namespace Engine
