/*
 * Computes world placement from local values by walking the parent chain, and edits the object
 * tree. Setters turn world input into local values and then take a new change number, which makes
 * kept world values in the whole subtree fail their check on the next read; nothing is pushed down
 * to children. SetParent is the one place here that relinks the tree, and it keeps parent and
 * child lists, scene roots and activation in step. Sibling order lives in the parent's child list,
 * or in the scene's root list for an object without a parent.
 */
#include "engine/core/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/detail/World.h"

#include <algorithm>
#include <array>

namespace Engine {

using detail::Lifecycle;

// Starts at 1 while the kept numbers start at 0, so no world value counts as kept before it has
// been computed once.
std::uint64_t Transform::changeCount_ = 1;
std::uint64_t Transform::treeChanges_ = 1;

namespace {
Vector3 Mul(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// An axis with zero scale can't be undone, so it maps to 0 rather than infinity: (4, 5, 6) divided
// by (2, 0, 1) gives (2, 0, 6).
float SafeDiv(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
Vector3 Div(Vector3 a, Vector3 b) {
    return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)};
}
}  // namespace

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (!Holds(keptAt_.position)) {
        position_ = TransformPointFrom(parent_, localPosition_);
        // Stamped with the newest number of all. A value kept at 9 holds while the chain's changes
        // are 9 or lower, and fails once a parent moves as change 10.
        keptAt_.position = changeCount_;
    }
    return position_;
}

Vector3 Transform::TransformPointFrom(const Transform* t, Vector3 p) {
    // Each level scales, then rotates, then moves, from the child up to the root.
    for (; t; t = t->parent_) p = t->localRotation_ * Mul(t->localScale_, p) + t->localPosition_;
    return p;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Changed();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (!Holds(keptAt_.rotation)) {
        Quaternion q = localRotation_;
        // Parents multiply from the left because their rotation applies after the child's.
        for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
        rotation_ = q;
        keptAt_.rotation = changeCount_;
    }
    return rotation_;
}

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // stops rounding errors from building up over repeated turns.
    localRotation_ =
        Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
    Changed();
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (!Holds(keptAt_.scale)) {
        Vector3 s = localScale_;
        for (const Transform* t = parent_; t; t = t->parent_) s = Mul(t->localScale_, s);
        lossyScale_ = s;
        keptAt_.scale = changeCount_;
    }
    return lossyScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return TransformPointFrom(this, local);
}

namespace {
// Calls `f` for this transform and its parents, the root first. Trees of ordinary depth are walked
// from a list on the stack, since the inverse transforms run for many objects every step.
template <class F>
void RootFirst(const Transform* self, F&& f) {
    constexpr std::size_t kOnStack = 32;
    std::array<const Transform*, kOnStack> stack;
    std::size_t n = 0;
    const Transform* t = self;
    for (; t && n < kOnStack; t = t->parent()) stack[n++] = t;
    // Still set only when the chain is longer than the array; the pointers gathered so far then
    // move to a vector along with the rest.
    if (t) {
        std::vector<const Transform*> chain(stack.begin(), stack.end());
        for (; t; t = t->parent()) chain.push_back(t);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) f(**it);
        return;
    }
    while (n > 0) f(*stack[--n]);
}
}  // namespace

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undo each level from the root down.
    Vector3 p = world;
    RootFirst(this, [&p](const Transform& t) {
        // Reverses the forward order within a level: take off the position, undo the rotation,
        // then divide by the scale.
        p = Div(Quaternion::Inverse(t.localRotation_) * (p - t.localPosition_), t.localScale_);
    });
    return p;
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = local;
    // Like TransformPoint without the positions, so a vector is scaled, whereas TransformDirection
    // only rotates.
    for (const Transform* t = this; t; t = t->parent_) v = t->localRotation_ * Mul(t->localScale_, v);
    return v;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector3 v = world;
    RootFirst(this, [&v](const Transform& t) { v = Div(Quaternion::Inverse(t.localRotation_) * v, t.localScale_); });
    return v;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    return Holds(keptAt_.matrix) ? matrix_ : WorldMatrix();
}

const Matrix4x4& Transform::WorldMatrix() const {
    // Kept while this transform is unchanged and the parent's matrix is no newer than this one's.
    if (parent_) {
        // The parent goes first, because this call may renew the number that the next test
        // compares. If the parent changed as 12 and both matrices were kept at 9, the parent is
        // rebuilt at 12, and 12 > 9 then rebuilds this one. Equal numbers mean that this matrix
        // already includes the parent's.
        const Matrix4x4& parentMatrix = parent_->WorldMatrix();
        if (changedAt_ > keptAt_.matrix || parent_->keptAt_.matrix > keptAt_.matrix) {
            matrix_ = parentMatrix * Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
            keptAt_.matrix = changeCount_;
        }
    } else if (changedAt_ > keptAt_.matrix) {
        matrix_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        keptAt_.matrix = changeCount_;
    }
    return matrix_;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    // In Self space the delta is turned by the world rotation but not scaled, so its length is in
    // world units.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(euler);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    // A Self axis is turned into world space first, so both cases can apply the turn from the
    // left.
    const Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(Quaternion::AngleAxis(angle, worldAxis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point, then the object itself, so it keeps the same side towards
    // the point. Half a turn about the y axis through the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return children_[static_cast<size_t>(index)];
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // an object as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (t && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // Among children with the same name, the first in sibling order wins, and the search does
        // not go back to try another.
        for (const Transform* c : t->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        t = next;
    }
    // A missing name leaves t null, and a path that is empty or only slashes leaves it at this
    // transform; both give null.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

namespace {
// Returns the parent's child list, or null with `roots` set to the scene's root list for an object
// without a parent. Both are null when its scene isn't found, so callers test each in turn.
std::vector<Transform*>* SiblingList(const Transform& t, std::vector<GameObject*>*& roots) {
    roots = nullptr;
    if (t.parent()) return const_cast<std::vector<Transform*>*>(&t.parent()->children());
    if (auto* s = detail::FindScene(t.gameObject()->scene().handle())) roots = &s->roots;
    return nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
    std::vector<GameObject*>* roots;
    if (auto* list = SiblingList(*this, roots)) {
        auto it = std::find(list->begin(), list->end(), this);
        return static_cast<int>(it - list->begin());
    }
    if (roots) {
        auto it = std::find(roots->begin(), roots->end(), gameObject());
        return it == roots->end() ? 0 : static_cast<int>(it - roots->begin());
    }
    return 0;
}

// The index counts positions after the item has been taken out: moving A to 1 in [A, B, C] gives
// [B, A, C].
template <class V, class E>
static void MoveInList(V& list, E item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamps both ends: negative values go to the front, and the huge index of SetAsLastSibling
    // goes to the end.
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
}

void Transform::SetSiblingIndex(int index) {
    std::vector<GameObject*>* roots;
    if (auto* list = SiblingList(*this, roots))
        MoveInList(*list, this, index);
    else if (roots)
        MoveInList(*roots, gameObject(), index);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (IsMissing(newParent)) newParent = nullptr;
    GameObject* g = gameObject();
    if (newParent == parent_) {
        // Setting the same parent again only moves the object to the end of its siblings; without
        // a parent nothing happens.
        if (newParent) SetAsLastSibling();
        return;
    }
    // A loop in the tree would make every walk up the parents endless.
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("Can't make '" + newParent->gameObject()->name() +
                        "' the parent of its own ancestor '" + g->name() + "'");
        return;
    }
    if (newParent && newParent->gameObject()->IsTemplate() != g->IsTemplate()) {
        Debug::LogError("Can't parent '" + g->name() + "' across a resource template");
        return;
    }
    // Templates skip the scene and activation work below and only have their tree links changed.
    const bool live = !g->IsTemplate();
    const bool wasActive = live && g->activeInHierarchy();
    // Must be read before the relinking, since these values come from the old parent chain.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    if (parent_) {
        auto& ch = parent_->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    } else if (live) {
        Lifecycle::UnlinkRoot(*g);
    }
    parent_ = newParent;
    // Needs a new number even if no local value changes. A position kept at 20 would otherwise
    // still pass under a new parent last changed at 8.
    ParentChanged();
    if (newParent) {
        newParent->children_.push_back(this);
        if (live) Lifecycle::SetSubtreeScene(*g, newParent->gameObject()->scene().handle());
    } else if (live) {
        Lifecycle::LinkRoot(*g);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes a
        // local 3.
        localScale_ = newParent ? Div(worldScale, newParent->lossyScale()) : worldScale;
        Changed();
    }
    // Compared only after links, scene and placement are final, so whatever the activation calls
    // run sees the finished state. Nothing is called when the effective state did not flip.
    const bool nowActive = live && g->activeInHierarchy();
    if (wasActive && !nowActive)
        Lifecycle::DeactivateTree(*g);
    else if (!wasActive && nowActive)
        Lifecycle::ActivateTree(*g);
}

void Transform::DetachChildren() {
    // Works on a copy, because each SetParent call erases the child from children_.
    const std::vector<Transform*> kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace Engine
