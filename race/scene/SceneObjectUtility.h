#pragma once
// Loading and parenting helpers for race objects.
#include <string>

#include "engine/core/GameObject.h"

namespace Game {

class SceneObjectUtility {
public:
    // Child of parent with zero local position and rotation; local scale one unless lossyScaleOne.
    static void SetObjectParent(Engine::GameObject* g, Engine::Transform* parent, bool lossyScaleOne);
    // An instance of the template of that resource name; null with an error when there is none.
    static Engine::GameObject* LoadAndIns(const std::string& name, Engine::Vector3 pos, Engine::Quaternion rot);
    static Engine::GameObject* LoadAndIns(const std::string& name);
    static void SetAllChildActive(Engine::Transform* t, bool enable);
};

}  // namespace Game
