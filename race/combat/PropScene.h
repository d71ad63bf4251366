#pragma once
// Pick-ups on the track, collected by driving through them: prop boxes (a random usable prop),
// coins (the player's coin reward) and energy cells (boost energy). A collected pick-up hides,
// may leave an effect behind and comes back after a while. Not networked: every client applies
// the contacts of the bikes in its own scene. `PropSpawner` places one pick-up under each anchor.
#include <vector>

#include "client/records/ModProp.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "foundation/audio/SfxType.h"
#include "foundation/scene/NormalPrefab.h"
#include "race/bike/BikeBase.h"

namespace Engine {
class AudioSource;
class Collider;
}  // namespace Engine

namespace Game {

class PropSceneBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(PropSceneBase, Engine::MonoBehaviour, "Game.PropSceneBase")
public:
    int GainableLayer = 0;  // a mask of the layers of the bikes that may collect it
    float ReviveTime = 4;   // 0 or less: never comes back
    NormalPrefab GainedEffectPrefab;
    Engine::Ref<Engine::AudioSource> AudioSource;
    Engine::Ref<Engine::Collider> _collider;

    void Awake() override;
    virtual void OnGainedEffectSpawnd(Engine::GameObject* effect, BikeBase& bike) {}
    // True when the pick-up was taken: by a living bike, or by any bike in a test scene.
    virtual bool Gain(BikeBase& bike);
    void PlayAudio(SfxType type);

    void OnTriggerEnter(Engine::Collider* other) override;

    static void Reflect(Engine::TypeBuilder<PropSceneBase>& t) {
        t.Field("GainableLayer", &PropSceneBase::GainableLayer)
            .Field("ReviveTime", &PropSceneBase::ReviveTime)
            .Field("GainedEffectPrefab", &PropSceneBase::GainedEffectPrefab);
    }

private:
    Engine::Routine ReviveAfter(float seconds);
    void SetAvailable(bool available);
};

class PropBox : public PropSceneBase {
    VANTOR_COMPONENT(PropBox, PropSceneBase, "Game.PropBox")
public:
    static inline std::vector<GameClient::PropType> RandomList = {GameClient::PropType::Energy, GameClient::PropType::Missile,
                                                                  GameClient::PropType::Shield};
    bool Gain(BikeBase& bike) override;
};

class PropSceneCoin : public PropSceneBase {
    VANTOR_COMPONENT(PropSceneCoin, PropSceneBase, "Game.PropSceneCoin")
public:
    int Value = 1;
    bool Gain(BikeBase& bike) override;
    static void Reflect(Engine::TypeBuilder<PropSceneCoin>& t) { t.Field("Value", &PropSceneCoin::Value); }
};

class PropSceneEnergy : public PropSceneBase {
    VANTOR_COMPONENT(PropSceneEnergy, PropSceneBase, "Game.PropSceneEnergy")
public:
    float Value = 33.4f;
    bool Gain(BikeBase& bike) override;
    // The effect rides along with the bike.
    void OnGainedEffectSpawnd(Engine::GameObject* effect, BikeBase& bike) override;
    static void Reflect(Engine::TypeBuilder<PropSceneEnergy>& t) { t.Field("Value", &PropSceneEnergy::Value); }
};

class PropSpawner : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(PropSpawner, Engine::MonoBehaviour, "Game.PropSpawner")
public:
    NormalPrefab Prefab;
    void Awake() override;
    static void Reflect(Engine::TypeBuilder<PropSpawner>& t) { t.Field("Prefab", &PropSpawner::Prefab); }
};

}  // namespace Game
