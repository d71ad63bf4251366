#pragma once
// Flying prop objects: launched by a prop, they move on their own, may lock on to a rival and act
// when they touch a living bike. The missile follows the AI line ahead of its user, locks on to
// the racer directly ahead once that racer is in its cone, and kills the first rival it touches
// unless the rival's prop defence lets it miss.
#include "client/records/ModProp.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "race/bike/BikeBase.h"

namespace Engine {
class CapsuleCollider;
class Collider;
}  // namespace Engine

namespace Game {

class RaceLine;
class WaypointNode;

class PropObjectBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(PropObjectBase, Engine::MonoBehaviour, "Game.PropObjectBase")
public:
    Engine::Ref<BikeBase> User;
    Engine::Ref<BikeBase> Target;
    Engine::Ref<Engine::Transform> Renderer;
    Engine::Ref<Engine::CapsuleCollider> Collider;
    float _time = 0;  // lifetime; 0 or less: until it stops on contact
    float _timer = 0;
    bool _isAffect = false;

    virtual void OnUpdate() {}
    // Hides the object, stops its contacts and removes it 2 s later.
    virtual void OnStop();
    virtual void OnCatch(BikeBase& bike) {}
    virtual GameClient::PropType Type() const { return GameClient::PropType::None; }
    virtual void OnStart() {}

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;

    static void Reflect(Engine::TypeBuilder<PropObjectBase>& t) { t.Field("_time", &PropObjectBase::_time); }
};

class PropObjectMoveBase : public PropObjectBase {
    VANTOR_COMPONENT(PropObjectMoveBase, PropObjectBase, "Game.PropObjectMoveBase")
public:
    float Speed = 100;    // m/s at the start
    float Accel = 0.1f;   // m/s per second
    float MoveHeight = 2; // above the gates and the target
    // The trail while flying (told "FadeIn"/"FadeOut" with a time) and the object shown where it
    // stops; either may be missing.
    Engine::Ref<Engine::GameObject> EffectMove;
    Engine::Ref<Engine::GameObject> EffectStop;
    float _speed = 0;
    Engine::Vector3 _targetPos;
    Engine::Ref<WaypointNode> _nowPoint;

    // The AI line's gate at the place of that track gate; null when the track line lacks it.
    static WaypointNode* GetAiPointWithNormal(const WaypointNode* wayPointNormal, const RaceLine* raceLine);

    void OnStart() override;
    void OnUpdate() override;
    void OnStop() override;

    static void Reflect(Engine::TypeBuilder<PropObjectMoveBase>& t) {
        t.Field("Speed", &PropObjectMoveBase::Speed)
            .Field("Accel", &PropObjectMoveBase::Accel)
            .Field("MoveHeight", &PropObjectMoveBase::MoveHeight)
            .Field("EffectMove", &PropObjectMoveBase::EffectMove)
            .Field("EffectStop", &PropObjectMoveBase::EffectStop);
    }

private:
    void TryLock();
};

class Missile : public PropObjectMoveBase {
    VANTOR_COMPONENT(Missile, PropObjectMoveBase, "Game.Missile")
public:
    GameClient::PropType Type() const override { return GameClient::PropType::Missile; }
    void OnCatch(BikeBase& bike) override;
};

// A beam between two points of an effect, drawn by its line renderers.
class Laser : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(Laser, Engine::MonoBehaviour, "Game.Laser")
public:
    std::vector<Engine::Ref<Engine::LineRenderer>> LineRenderers;
    Engine::Ref<Engine::Transform> Pos0;
    Engine::Ref<Engine::Transform> Pos1;
    float DelayTime = 0.3f;

    void SetPosition(int index, Engine::Vector3 pos);
    // The ends follow their transforms DelayTime seconds of real time after enabling; disabling
    // folds the beam to the origin at once.
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<Laser>& t) {
        t.Field("LineRenderers", &Laser::LineRenderers)
            .Field("Pos0", &Laser::Pos0)
            .Field("Pos1", &Laser::Pos1)
            .Field("DelayTime", &Laser::DelayTime);
    }
};

}  // namespace Game
