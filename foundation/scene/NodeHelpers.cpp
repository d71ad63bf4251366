/*
 * Edits scene nodes and trees through Engine calls, and steps values over time. The axis setters
 * share one pattern: read the whole vector, replace a component, write it back. Two private
 * walkers carry the tree work: one stops at inactive nodes and serves the name searches, the other
 * visits every node and serves tags and layers. Interpolation keeps no state here; the caller owns
 * the timer and passes it in again each frame.
 */
#include "foundation/scene/NodeHelpers.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

using Engine::Transform;
using Engine::Vector3;

namespace TransformExtensionMethods {

namespace {
// Works on its own copy of the vector, so nothing reaches the node until the caller writes the
// result back. The conditional yields a reference to the chosen component, which is why it can be
// assigned to; any axis other than 0 or 1 selects z.
Vector3 With(Vector3 v, int axis, float value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    return v;
}
}  // namespace

void SetPositionX(Transform* t, float x) { t->SetPosition(With(t->position(), 0, x)); }
void SetPositionY(Transform* t, float y) { t->SetPosition(With(t->position(), 1, y)); }
void SetPositionZ(Transform* t, float z) { t->SetPosition(With(t->position(), 2, z)); }
void SetLocalPositionX(Transform* t, float x) { t->SetLocalPosition(With(t->localPosition(), 0, x)); }
void SetLocalPositionY(Transform* t, float y) { t->SetLocalPosition(With(t->localPosition(), 1, y)); }
void SetLocalPositionZ(Transform* t, float z) { t->SetLocalPosition(With(t->localPosition(), 2, z)); }
// The other two angles are written back exactly as the getter reports them at this moment, not as
// they were last set.
void SetEulerAngleX(Transform* t, float x) { t->SetEulerAngles(With(t->eulerAngles(), 0, x)); }
void SetEulerAngleY(Transform* t, float y) { t->SetEulerAngles(With(t->eulerAngles(), 1, y)); }
void SetEulerAngleZ(Transform* t, float z) { t->SetEulerAngles(With(t->eulerAngles(), 2, z)); }
void SetLocalEulerAngleX(Transform* t, float x) { t->SetLocalEulerAngles(With(t->localEulerAngles(), 0, x)); }
void SetLocalEulerAngleY(Transform* t, float y) { t->SetLocalEulerAngles(With(t->localEulerAngles(), 1, y)); }
void SetLocalEulerAngleZ(Transform* t, float z) { t->SetLocalEulerAngles(With(t->localEulerAngles(), 2, z)); }
void SetLocalScaleX(Transform* t, float x) { t->SetLocalScale(With(t->localScale(), 0, x)); }
void SetLocalScaleY(Transform* t, float y) { t->SetLocalScale(With(t->localScale(), 1, y)); }
void SetLocalScaleZ(Transform* t, float z) { t->SetLocalScale(With(t->localScale(), 2, z)); }
void SetUniformLocalScale(Transform* t, float s) { t->SetLocalScale({s, s, s}); }

void ResetLocal(Transform* t) {
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalRotation(Engine::Quaternion::identity());
    t->SetLocalScale(Vector3::one());
}

// An existing node is returned as it is; only a newly made one gets its local placement reset.
Transform* FindOrCreate(Transform* t, std::string_view name) {
    if (Transform* found = t->Find(name)) return found;
    Engine::GameObject* child = Engine::GameObject::Create(std::string(name));
    child->transform()->SetParent(t, false);
    ResetLocal(child->transform());
    return child->transform();
}

namespace {
// Tests a node before its children and finishes one child's subtree before the next, so an early
// deep match beats a later shallow one. Null means no match in this subtree.
Transform* FindActive(Transform* t, const std::function<bool(const std::string&)>& match) {
    // An inactive node hides its whole subtree. Because the test covers the hierarchy, starting
    // below an inactive ancestor finds nothing at all.
    if (!t->gameObject()->activeInHierarchy()) return nullptr;
    if (match(t->gameObject()->name())) return t;
    for (Transform* child : t->children())
        if (Transform* found = FindActive(child, match)) return found;
    return nullptr;
}
}  // namespace

Transform* FindInAllChild(Transform* t, std::string_view name) {
    return FindActive(t, [name](const std::string& n) { return n == name; });
}

Transform* FindInAllChildFuzzy(Transform* t, std::string_view name) {
    // An empty name is contained in every string, so it matches the starting node itself when that
    // is active.
    return FindActive(t, [name](const std::string& n) { return n.find(name) != std::string::npos; });
}

// The node's own previous scale is ignored and overwritten. With a parent scaled 2 and a
// grandparent scaled 4 on x, the product is 8 and the node gets 0.125. The result is a snapshot:
// call it again after an ancestor's scale or the parent changes.
Vector3 CounteractLocalScale(Transform* t) {
    Vector3 product = Vector3::one();
    for (Transform* p = t->parent(); p; p = p->parent()) {
        const Vector3 s = p->localScale();
        product = {product.x * s.x, product.y * s.y, product.z * s.z};
    }
    const Vector3 scale{1.0f / product.x, 1.0f / product.y, 1.0f / product.z};
    t->SetLocalScale(scale);
    return scale;
}

// The platform layer has no camera to project with yet: every point is at the screen's origin.
Engine::Vector2 ScreenPos(const Transform*) { return {}; }

Engine::Vector2 ScreenPosRate(const Transform* t) {
    const Engine::Vector2 pos = ScreenPos(t);
    const Engine::Vector2 screen(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    // Avoids dividing by zero when the screen has no size.
    if (screen.x == 0 || screen.y == 0) return {};
    return {pos.x / screen.x, pos.y / screen.y};
}

}  // namespace TransformExtensionMethods

namespace {
// Runs fn on a node before reading its children, and does not look at the active state, unlike
// FindActive.
void ForTree(Engine::GameObject* obj, const std::function<void(Engine::GameObject*)>& fn) {
    fn(obj);
    for (Transform* child : obj->transform()->children()) ForTree(child->gameObject(), fn);
}
}  // namespace

namespace TagUtility {
void SetTag(Engine::GameObject* obj, const std::string& tag) { obj->SetTag(tag); }
void SetTagRecursion(Engine::GameObject* obj, const std::string& tag) {
    ForTree(obj, [&tag](Engine::GameObject* g) { g->SetTag(tag); });
}
}  // namespace TagUtility

namespace QelUtility {

int LayerUtility::GetLayerIndex(int mask) {
    // The shifted mask equals 1 only when the highest set bit has reached bit 0: 256 gives 8, and
    // 6 gives 2 because 6 >> 1 is 3 and 6 >> 2 is 1. Zero never gets there, nor does a negative
    // mask, whose sign bit keeps filling in.
    for (int k = 0; k < 32; ++k)
        if ((mask >> k) == 1) return k;
    Engine::Debug::LogError("获取layermask的序号时出错");
    return -1;
}

void LayerUtility::SetLayer(Engine::GameObject* obj, int mask) {
    const int layer = GetLayerIndex(mask);
    if (layer >= 0) obj->SetLayer(layer);
}

// The mask is resolved once, before the walk, so a bad one logs a single error and changes no
// node.
void LayerUtility::SetLayerRecursion(Engine::GameObject* obj, int mask) {
    const int layer = GetLayerIndex(mask);
    if (layer >= 0) SetLyaerRecursionByIndex(obj, layer);
}

// Takes a layer index, not a mask: layer 8 is passed as 8 here but as 256 to SetLayerRecursion.
void LayerUtility::SetLyaerRecursionByIndex(Engine::GameObject* obj, int layer) {
    ForTree(obj, [layer](Engine::GameObject* g) { g->SetLayer(layer); });
}

namespace {
// Only the returned fraction is clamped; the timer itself keeps growing, so the caller must reset
// it to start again. With timer 0.4, a 0.1 s frame and time 2, the timer becomes 0.5 and the
// result is 0.25.
float Advance(float& timer, float time) {
    timer += Engine::Time::deltaTime();
    return Engine::Mathf::Clamp01(timer / time);
}
}  // namespace

// Keep `from` at the starting value for the whole run: feeding the last result back in would make
// the rate uneven. Call once per frame and timer, since each call adds the delta time.
float MathUtility::UniformLerp(float from, float to, float& timer, float time) {
    return Engine::Mathf::Lerp(from, to, Advance(timer, time));
}

Vector3 MathUtility::UniformLerp(Vector3 from, Vector3 to, float& timer, float time) {
    return Vector3::Lerp(from, to, Advance(timer, time));
}

Engine::Quaternion MathUtility::UniformLerp(Engine::Quaternion from, Engine::Quaternion to, float& timer, float time) {
    return Engine::Quaternion::Lerp(from, to, Advance(timer, time));
}

Vector3 MathUtility::MoveTowardsAngle(Vector3 from, Vector3 to, float maxDelta) {
    auto axis = [maxDelta](float current, float target) {
        const float d = Engine::Mathf::DeltaAngle(current, target);
        if (Engine::Mathf::Abs(d) <= maxDelta) return target;
        // The result is not wrapped: going from 358 to 10 with maxDelta 5, the difference is 12
        // and the axis becomes 363.
        return current + (d > 0 ? maxDelta : -maxDelta);
    };
    return {axis(from.x, to.x), axis(from.y, to.y), axis(from.z, to.z)};
}

}  // namespace QelUtility
