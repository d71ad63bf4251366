#pragma once
// Scene-node helpers: placement by axis, finding and creating children, tags and layers down a
// tree, and uniform-rate interpolation.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace TransformExtensionMethods {

using Engine::Transform;

void SetPositionX(Transform* t, float x);
void SetPositionY(Transform* t, float y);
void SetPositionZ(Transform* t, float z);
void SetLocalPositionX(Transform* t, float x);
void SetLocalPositionY(Transform* t, float y);
void SetLocalPositionZ(Transform* t, float z);
void SetEulerAngleX(Transform* t, float x);
void SetEulerAngleY(Transform* t, float y);
void SetEulerAngleZ(Transform* t, float z);
void SetLocalEulerAngleX(Transform* t, float x);
void SetLocalEulerAngleY(Transform* t, float y);
void SetLocalEulerAngleZ(Transform* t, float z);
void SetLocalScaleX(Transform* t, float x);
void SetLocalScaleY(Transform* t, float y);
void SetLocalScaleZ(Transform* t, float z);
void SetUniformLocalScale(Transform* t, float s);
// Local position zero, rotation identity, scale one.
void ResetLocal(Transform* t);
// The child (or "/" path) of that name; when none, a new empty child of that name, reset locally.
Transform* FindOrCreate(Transform* t, std::string_view name);
// Depth first from this node, through active nodes only: the first whose name equals `name`.
Transform* FindInAllChild(Transform* t, std::string_view name);
// The same walk: the first whose name contains `name`.
Transform* FindInAllChildFuzzy(Transform* t, std::string_view name);
// Local scale = 1 / (product of the ancestors' local scales), per axis; returns it.
Engine::Vector3 CounteractLocalScale(Transform* t);
// The node's world position projected by the main camera: screen pixels, and that divided by the
// screen size (0..1 across the screen). Zero while no camera projects.
Engine::Vector2 ScreenPos(const Transform* t);
Engine::Vector2 ScreenPosRate(const Transform* t);

}  // namespace TransformExtensionMethods

namespace TagUtility {
void SetTag(Engine::GameObject* obj, const std::string& tag);
// The object and every descendant, in child order, inactive ones included.
void SetTagRecursion(Engine::GameObject* obj, const std::string& tag);
}  // namespace TagUtility

namespace QelUtility {

class LayerUtility {
public:
    // The highest set bit of a mask whose bit 31 is clear; -1 with an error log otherwise.
    static int GetLayerIndex(int mask);
    static int GetLayerMaskFromIndex(int index) { return static_cast<int>(1u << (static_cast<unsigned>(index) & 31u)); }
    // A mask that names no layer logs the error and leaves the layer as it was.
    static void SetLayer(Engine::GameObject* obj, int mask);
    static void SetLayerRecursion(Engine::GameObject* obj, int mask);
    static void SetLyaerRecursionByIndex(Engine::GameObject* obj, int layer);
};

class MathUtility {
public:
    // Adds the frame's delta time to `timer`, then interpolates at timer / time clamped to 0..1.
    static float UniformLerp(float from, float to, float& timer, float time);
    static Engine::Vector3 UniformLerp(Engine::Vector3 from, Engine::Vector3 to, float& timer, float time);
    static Engine::Quaternion UniformLerp(Engine::Quaternion from, Engine::Quaternion to, float& timer, float time);
    // Per axis: the target when within maxDelta degrees (the short way round), else maxDelta towards it.
    static Engine::Vector3 MoveTowardsAngle(Engine::Vector3 from, Engine::Vector3 to, float maxDelta);
};

}  // namespace QelUtility

namespace NavmeshAgentExtension {
// Arrived when the remaining path distance is at most the stopping distance + 0.5.
template <class Agent>
bool IsArrive(const Agent& agent) {
    return agent.remainingDistance() <= agent.stoppingDistance() + 0.5f;
}
}  // namespace NavmeshAgentExtension
