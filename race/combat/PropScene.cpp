/*
 * Decides when a bike may take a track pick-up, what it receives and how the pick-up goes away and
 * returns. A trigger contact is filtered by layer and bike, then offered to the virtual Gain. Only
 * when that returns true does the base class hide the object, spawn the effect and schedule the
 * revival. Overrides of Gain call the base version first as a gate and then pay out their own
 * reward. Separately, the spawner fills its anchors with copies of one template as it awakes.
 */
#include "race/combat/PropScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/FoundationSeams.h"
#include "foundation/util/QelUtility.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/camera/BikeCamera.h"
#include "race/combat/BikeProp.h"
#include "race/RaceEvents.h"
#include "race/combat/CombatScene.h"
#include "race/scene/SceneObjectUtility.h"
#include "race/rider/TestManager.h"

namespace Game {

using GameClient::EventEnum;
using GameClient::PropType;

void PropSceneBase::Awake() {
    _collider = GetComponent<Engine::Collider>();
    if (Engine::Collider* c = _collider.get()) c->SetEnabled(true);
    Engine::AudioSource* source = gameObject()->AddComponent<Engine::AudioSource>();
    source->SetSpatialBlend(1);
    if (SfxManager* sfx = SfxManager::Ins()) source->SetOutputAudioMixerGroup(sfx->SfxGroup.get());
    AudioSource = source;
}

// Outside a test scene, a bike without a BikeHealth component is refused just like a dead one.
bool PropSceneBase::Gain(BikeBase& bike) {
    if (TestManager::Ins()) return true;  // a test scene: pick-ups are taken by dead bikes too
    const BikeHealth* health = bike.bikeHealth();
    return health && health->IsAlive();
}

void PropSceneBase::PlayAudio(SfxType type) {
    Engine::AudioSource* source = AudioSource.get();
    if (!source) return;
    Engine::AudioClip* clip = Vantor::Foundation::FoundationSeams::LoadClip(SfxManager::ClipPath(type));
    source->PlayOneShot(clip);
}

// Switches the collider and the children but leaves this object active, so the component can still
// run its revival routine.
void PropSceneBase::SetAvailable(bool available) {
    if (Engine::Collider* c = _collider.get()) c->SetEnabled(available);
    SceneObjectUtility::SetAllChildActive(transform(), available);
}

void PropSceneBase::OnTriggerEnter(Engine::Collider* other) {
    Engine::Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    if (!body) return;
    const int layer = body->gameObject()->layer();
    // The range test keeps the shift within 32 bits. Layer 3, for example, needs the bit with
    // value 8 in GainableLayer; the default mask of 0 lets nothing through.
    if (layer < 0 || layer > 31 || !(GainableLayer & static_cast<int>(1u << layer))) return;
    BikeBase* bike = body->gameObject()->GetComponent<BikeBase>();
    // Gain hands out the reward as a side effect, so it comes after the cheaper filters. When it
    // returns false the pick-up stays where it is.
    if (!bike || !Gain(*bike)) return;
    SetAvailable(false);
    if (GainedEffectPrefab.Prefab()) {
        // The effect goes beside the pick-up rather than under it, since SetAvailable switches
        // this object's children on and off.
        Engine::GameObject* effect = GainedEffectPrefab.Spawn(transform()->parent());
        effect->transform()->SetPosition(transform()->position());
        effect->transform()->SetRotation(transform()->rotation());
        OnGainedEffectSpawnd(effect, *bike);
    }
    if (ReviveTime > 0) StartRoutine(ReviveAfter(ReviveTime));
}

Engine::Routine PropSceneBase::ReviveAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    SetAvailable(true);
}

// An empty list refuses the pick-up, so the box stays on the track. A bike without a BikeProp
// still uses up the box and hears the sound.
bool PropBox::Gain(BikeBase& bike) {
    if (!PropSceneBase::Gain(bike) || RandomList.empty()) return false;
    // The index relies on the integer Range leaving out its upper bound: three entries must give
    // 0, 1 or 2.
    const PropType type = RandomList[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(RandomList.size())))];
    if (BikeProp* prop = bike.bikeProp()) prop->Gain(type);
    PlayAudio(SfxType::SFX_GetProp);
    return true;
}

bool PropSceneCoin::Gain(BikeBase& bike) {
    if (!PropSceneBase::Gain(bike)) return false;
    if (!CombatScene::IsPlayerBike(bike)) return true;  // taken, and nobody gets anything
    RaceEvents::CoinsPicked(Value);
    CombatScene::SendEvent(EventEnum::Game_GainProp, {PropType::Coin, Value});
    CombatScene::AddPropStat(bike, PropType::Coin, Value);
    PlayAudio(SfxType::SFX_GetCoin);
    return true;
}

bool PropSceneEnergy::Gain(BikeBase& bike) {
    if (!PropSceneBase::Gain(bike)) return false;
    // Adds to what the bike already has and applies no cap here: from 50, the default cell asks
    // for 83.4.
    if (BikeControl* control = bike.bikeControl()) control->SetBoostingEnergy(control->BoostingEnergy() + Value);
    PlayAudio(SfxType::SFX_GetProp);
    return true;
}

// Runs after the base class has placed the effect at the pick-up, so the effect starts there
// before it follows the bike.
void PropSceneEnergy::OnGainedEffectSpawnd(Engine::GameObject* effect, BikeBase& bike) {
    if (!effect) return;
    effect->AddComponent<FollowTarget>()->Target = bike.transform();
}

void PropSpawner::Awake() {
    const Engine::GameObject* original = Prefab.Prefab();
    if (!original) {
        Engine::Debug::LogError("PropSpawner " + gameObject()->name() + " has no pick-up template");
        return;
    }
    const std::string watch = gameObject()->name();
    QelUtility::StopWatchUtil::Start(watch);
    try {
        // The list is taken before the loop, and each copy goes under an anchor, so the copies do
        // not become further anchors.
        const auto anchors = transform()->children();
        for (Engine::Transform* anchor : anchors) {
            Engine::GameObject* made = Engine::Instantiate(original, anchor);
            // Clearing the local pose drops whatever offset the template has; the anchor alone
            // decides where the pick-up stands.
            made->transform()->SetLocalPosition(Engine::Vector3::zero());
            made->transform()->SetLocalRotation(Engine::Quaternion::identity());
        }
    } catch (...) {
        QelUtility::StopWatchUtil::Stop(watch);  // a later spawner of the same name can still time itself
        throw;
    }
    QelUtility::StopWatchUtil::Stop(watch);
}

}  // namespace Game
