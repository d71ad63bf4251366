#pragma once
// A barrier on the road: a bike that hits it loses its boost and either crashes (fast) or is
// slowed to a tenth; the block breaks once and lets everything through afterwards.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "foundation/scene/NormalPrefab.h"

namespace Engine {
class Collider;
}

namespace Game {

class BikeBase;

class RoadBlock : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RoadBlock, Engine::MonoBehaviour, "Game.RoadBlock")
public:
    static constexpr float kCrashSpeed = 150.0f;  // km/h
    static constexpr float kBreakLinger = 2.0f;   // seconds of real time

    NormalPrefab Effect;
    Engine::Ref<Engine::GameObject> Renderer;
    Engine::Ref<Engine::Collider> Collider;

    void OnCollisionEnter(const Engine::Collision& collision) override;
    // The bike hit the block.
    void Hit(BikeBase* bike);
    void ShowEffect();

    static void Reflect(Engine::TypeBuilder<RoadBlock>& t) {
        t.Field("Effect", &RoadBlock::Effect).Field("Renderer", &RoadBlock::Renderer).Field("Collider", &RoadBlock::Collider);
    }
};

}  // namespace Game
