/*
 * Stateless helpers that attach objects to a parent, create them from named templates and switch
 * children on or off.
 */
#include "race/scene/SceneObjectUtility.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Game {

void SceneObjectUtility::SetObjectParent(Engine::GameObject* g, Engine::Transform* parent, bool lossyScaleOne) {
    if (!g) return;
    Engine::Transform* t = g->transform();
    t->SetParent(parent, true);
    t->SetLocalPosition(Engine::Vector3::zero());
    t->SetLocalRotation(Engine::Quaternion::identity());
    // With lossyScaleOne the scale that SetParent left stands. Otherwise the local scale becomes
    // one and the object takes on its parent's scale.
    if (!lossyScaleOne) t->SetLocalScale(Engine::Vector3::one());
}

Engine::GameObject* SceneObjectUtility::LoadAndIns(const std::string& name, Engine::Vector3 pos,
                                                   Engine::Quaternion rot) {
    const Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>(name);
    // A wrong name is logged and comes back as null, so callers have to check the result.
    if (!prefab) {
        Engine::Debug::LogError("missing object template " + name);
        return nullptr;
    }
    return Engine::Instantiate(prefab, pos, rot);
}

// Without a pose the object is created at the world origin, unrotated.
Engine::GameObject* SceneObjectUtility::LoadAndIns(const std::string& name) {
    return LoadAndIns(name, Engine::Vector3::zero(), Engine::Quaternion::identity());
}

void SceneObjectUtility::SetAllChildActive(Engine::Transform* t, bool enable) {
    if (!t) return;
    const auto children = t->children();
    // Only direct children are switched; t itself and the active flags of deeper descendants are
    // not touched.
    for (Engine::Transform* c : children) c->gameObject()->SetActive(enable);
}

}  // namespace Game
