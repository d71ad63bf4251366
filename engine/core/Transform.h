#pragma once
// The placement of an object and its place in the object tree. World values are kept until this
// transform or a parent changes: every change takes a new number from one counter, and a kept value
// is good while no transform up the chain has a newer one. Position, rotation and scale compose the
// chain as anew, to the bit (physics reads them); the matrix, which only drawing and culling read,
// is the parent's kept matrix times this one's, so a moved body costs one product per object.
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

enum class Space { World, Self };

class Transform final : public Component {
    VANTOR_COMPONENT(Transform, Component, "Engine.Transform")
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 v) {
        localPosition_ = v;
        Changed();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = Quaternion::Normalize(q);
        Changed();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 v) {
        localScale_ = v;
        Changed();
    }
    // Degrees, each in [0, 360).
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        localRotation_ = Quaternion::Euler(e);
        Changed();
    }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // Product of the scales up the tree (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 euler, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) {
        if (target) LookAt(target->position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    // Keeps the world placement unless `worldPositionStays` is false. A parent inside this
    // object's own subtree is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A direct child by name, or a "/"-separated path of names; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();
    // Counts every change of any transform's parent, so that a lookup up the tree can be kept
    // until the tree changes.
    static std::uint64_t TreeChanges() { return treeChanges_; }

private:
    friend class GameObject;
    friend struct detail::Lifecycle;
    static Vector3 TransformPointFrom(const Transform* t, Vector3 p);
    const Matrix4x4& WorldMatrix() const;  // brought up to date from the root down
    void Changed() { changedAt_ = ++changeCount_; }  // and so every kept value below this one
    void ParentChanged() {
        Changed();
        ++treeChanges_;
    }
    // Whether a value kept at change number `at` still holds: nothing up the chain changed since.
    bool Holds(std::uint64_t at) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changedAt_ > at) return false;
        return at != 0;
    }
    // One counter for every transform of the main thread, where the object tree lives; defined in
    // one library, so that inline changes made in any other count on the same one.
    static std::uint64_t changeCount_;
    static std::uint64_t treeChanges_;
    std::uint64_t changedAt_ = 1;
    struct Kept {
        mutable std::uint64_t position = 0, rotation = 0, scale = 0, matrix = 0;
    } keptAt_;
    mutable Vector3 position_;
    mutable Quaternion rotation_;
    mutable Vector3 lossyScale_;
    mutable Matrix4x4 matrix_;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace Engine
