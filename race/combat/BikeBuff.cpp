/*
 * Keeps the timed effects on a bike and drives them from its Update and FixedUpdate. BuffBase
 * holds the shared clock: Start arms it, Update runs the buff's own step and ends it through
 * OnBuffStop, where each buff puts back what it changed. One branch adds a single visual effect,
 * the other stacks entries and sums their values. BikeBuff owns four buffs, pauses them while the
 * bike is dead and handles them at a racer's reset.
 */
#include "race/combat/BikeBuff.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "foundation/scene/NodeHelpers.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/scene/LayersAndTags.h"
#include "race/bike/BikeManager.h"
#include "race/combat/CombatScene.h"
#include "race/scene/SceneObjectUtility.h"
#include "race/game/RacerInfo.h"

namespace Game {

using Engine::Vector3;

namespace {

Engine::Rigidbody* BodyOf(BikeBase* bike) {
    BikeControl* control = bike ? bike->bikeControl() : nullptr;
    // The control's body is preferred; the component lookup serves bikes without a control or
    // whose control has no body.
    if (control && control->Rigidbody) return control->Rigidbody;
    return bike ? bike->GetComponent<Engine::Rigidbody>() : nullptr;
}

}  // namespace

// --- BuffBase ---

void BuffBase::Update() {
    if (!isAffect) return;
    UpdateWhenAffect();
    timer += Engine::Time::deltaTime();
    // A negative time never runs out, so such a buff lasts until Stop.
    if (time >= 0 && timer > time) {
        time = 0;
        // Cleared before OnBuffStop, so the buff already counts as ended when its clean-up runs.
        isAffect = false;
        OnBuffStop();
    }
}

bool BuffBase::Start(float buffTime) {
    time = buffTime;
    isAffect = true;
    timer = 0;
    return true;
}

void BuffBase::FixedUpdate() {
    if (isAffect) FixedUpdateWhenAffect();
}

void BuffBase::Stop() {
    isAffect = false;
    OnBuffStop();
}

// --- BuffBaseWithEffect ---

void BuffBaseWithEffect::DestroyEffect() {
    if (Engine::GameObject* g = effectObject.get()) Engine::Destroy(g);
    effectObject.Reset();
}

void BuffBaseWithEffect::OnBuffStop() {
    DestroyEffect();
}

bool BuffBaseWithEffect::Start(float buffTime, const std::string& effect) {
    time = buffTime;
    timer = 0;
    isAffect = true;
    // Removes the effect of an earlier start, so that a buff never shows two at once.
    DestroyEffect();
    if (!effect.empty()) {
        if (Engine::GameObject* g = SceneObjectUtility::LoadAndIns(effect)) {
            SceneObjectUtility::SetObjectParent(g, bike ? bike->transform() : nullptr, true);
            // Set after parenting, so the effect ends up at effectPos wherever the parenting left
            // it.
            g->transform()->SetPosition(effectPos);
            effectObject = g;
        }
    }
    return true;
}

// --- the buffs ---

bool BuffInvincible::Start(float buffTime) {
    if (isAffect) {
        // A repeated start changes the length but not the clock, so the new time counts from the
        // first start: 3 seconds in, Start(5) leaves 2. The effect is not loaded again.
        time = buffTime;
        return true;
    }
    BikeControl* control = bike ? bike->bikeControl() : nullptr;
    Engine::Transform* body = control ? control->bikeSetting.MainBody.get() : nullptr;
    // Must be worked out before the base Start, which places the effect there. The main body is
    // preferred over the bike's origin.
    effectPos = body ? body->position() : (bike ? bike->transform()->position() : Vector3::zero());
    return BuffBaseWithEffect::Start(buffTime, "buff/buff_invincible");
}

bool BuffVertigo::Start(float buffTime) {
    if (isAffect) {
        time = buffTime;
        return true;
    }
    effectPos = bike ? bike->transform()->position() : Vector3::zero();
    BuffBaseWithEffect::Start(buffTime, "buff/buff_tesla");
    if (BikeControl* control = bike ? bike->bikeControl() : nullptr) control->SetBoosting(false);
    return true;
}

void BuffVertigo::UpdateWhenAffect() {
    // Repeated on every update, because a boost may be switched on again while the buff lasts.
    if (BikeControl* control = bike ? bike->bikeControl() : nullptr) control->SetBoosting(false);
}

bool BuffFloat::Start(float buffTime) {
    if (isAffect) {
        time = buffTime;
        return true;
    }
    // The rider's seat is not reachable from here: the bike's own origin stands in for it.
    effectPos = (bike ? bike->transform()->position() : Vector3::zero()) + Vector3(0, 0.5f, 0);
    BuffBaseWithEffect::Start(buffTime, "buff/buff_float");
    if (BikeManager* manager = BikeManager::Ins()) manager->SetBikeActive(bike, false);
    // A kinematic body is not moved by gravity or collisions, which would fight the positions set
    // in FixedUpdateWhenAffect.
    if (Engine::Rigidbody* body = BodyOf(bike)) body->SetIsKinematic(true);
    _achieve = false;
    // Despite its name this is the goal of the rise: the local position at the start plus the
    // lift.
    _oldPos = (bike ? bike->transform()->localPosition() : Vector3::zero()) + _height;
    return true;
}

void BuffFloat::OnBuffStop() {
    BuffBaseWithEffect::OnBuffStop();
    if (BikeManager* manager = BikeManager::Ins()) manager->SetBikeActive(bike, true);
    // Hands the bike back to physics; without this it would stay hanging where the buff left it.
    if (Engine::Rigidbody* body = BodyOf(bike)) body->SetIsKinematic(false);
}

void BuffFloat::FixedUpdateWhenAffect() {
    if (!bike) return;
    Engine::Transform* t = bike->transform();
    const float dt = Engine::Time::fixedDeltaTime();
    if (!_achieve) {
        // Rises at 10 units a second, so a fixed step of 0.02 s moves it 0.2 units, and it does
        // not overshoot the goal.
        t->SetLocalPosition(Vector3::MoveTowards(t->localPosition(), _oldPos, 10 * dt));
        if (Vector3::Distance(t->localPosition(), _oldPos) < 0.01f) _achieve = true;
        return;
    }
    _radian += _perRadian * dt;
    // Set from the fixed goal and not from the last position, so the bobbing cannot drift away
    // over time.
    t->SetLocalPosition(_oldPos + Vector3(0, std::cos(_radian) * _radius, 0));
}

bool BuffBlink::Start(float buffTime) {
    if (isAffect) {
        time = buffTime;
        return true;
    }
    isAffect = true;
    time = buffTime;
    timer = 0;
    // Only renderers enabled now are gathered, so parts hidden on purpose are not switched on by
    // the blinking. The list is kept for later starts.
    if (_renderers.empty() && bike) {
        for (Engine::Behaviour* b : bike->GetComponentsInChildren<Engine::Behaviour>(false))
            if (b->enabled() && dynamic_cast<Engine::Renderer*>(b)) _renderers.emplace_back(b);
    }
    _timer = 0;
    if (bike) QelUtility::LayerUtility::SetLayerRecursion(bike->gameObject(), Layers::MaskOf("Blink"));
    return true;
}

bool BuffBlink::ReStart(float buffTime) {
    // Gathers the renderers again in case the bike's parts have changed. The blink has to be
    // stopped first: a running one would not refill the list, and parts in their hidden phase
    // would be left out.
    _renderers.clear();
    return Start(buffTime);
}

void BuffBlink::UpdateWhenAffect() {
    _timer += Engine::Time::deltaTime();
    if (_timer < _interval) return;
    // The remainder is carried over to keep the rhythm: with an interval of 0.1, a count of 0.13
    // toggles and leaves 0.03. A long frame still toggles once.
    _timer -= _interval;
    _enable = !_enable;
    for (const auto& r : _renderers)
        if (Engine::Behaviour* b = r.get()) b->SetEnabled(_enable);
}

void BuffBlink::OnBuffStop() {
    // The blink may end in its hidden phase, so the gathered renderers are shown whatever the
    // phase was.
    for (const auto& r : _renderers)
        if (Engine::Behaviour* b = r.get()) b->SetEnabled(true);
    if (bike) {
        const bool player = CombatScene::IsPlayerBike(*bike);
        QelUtility::LayerUtility::SetLayerRecursion(bike->gameObject(), Layers::MaskOf(player ? "Player" : "Enemy"));
    }
    BuffBase::OnBuffStop();
}

// --- stackable buffs ---

void BuffOverlayInfo::Clean() {
    if (Engine::GameObject* g = effect.get()) Engine::Destroy(g);
    effect.Reset();
}

void BuffBaseOverlayWithEffect::UpdateValues() {
    float sum = 0;
    for (const auto& info : overlayInfos) sum += info->value;
    // Recomputed from the entries instead of adjusted, so it cannot drift: 10 and -4 give 6, and
    // an empty list gives 0.
    value = sum;
    OnUpdateValues();
}

std::shared_ptr<BuffOverlayInfo> BuffBaseOverlayWithEffect::Start(float t, float v, const std::string& effect,
                                                                  std::any userData) {
    auto info = std::make_shared<BuffOverlayInfo>();
    if (!effect.empty())
        if (Engine::GameObject* g = SceneObjectUtility::LoadAndIns(effect)) {
            SceneObjectUtility::SetObjectParent(g, bike ? bike->transform() : nullptr, true);
            info->effect = g;
        }
    info->time = t;
    info->value = v;
    info->UserData = std::move(userData);
    overlayInfos.push_back(info);
    // The shared clock restarts with the longest time left, so the buff outlives its shorter
    // entries: 3 seconds left on one and a new one of 5 give 5.
    time = GetRemainTime();
    timer = 0;
    isAffect = true;
    UpdateValues();
    return info;
}

std::shared_ptr<BuffOverlayInfo> BuffBaseOverlayWithEffect::StartManual(float v, const std::string& effect,
                                                                        std::any userData) {
    // An infinite time also makes GetRemainTime infinite, which keeps the shared clock from ending
    // the buff under a manual entry.
    auto info = Start(INFINITY, v, effect, std::move(userData));
    info->Infinite = true;
    return info;
}

float BuffBaseOverlayWithEffect::GetRemainTime() const {
    float best = 0;
    for (const auto& info : overlayInfos) best = std::max(best, info->time - info->timer);
    return best;
}

void BuffBaseOverlayWithEffect::StopManual(const std::shared_ptr<BuffOverlayInfo>& info) {
    for (auto it = overlayInfos.begin(); it != overlayInfos.end(); ++it)
        if (*it == info) {
            (*it)->Clean();
            overlayInfos.erase(it);
            // The iterator is invalid after the erase, so the loop has to end here.
            break;
        }
    UpdateValues();
}

void BuffBaseOverlayWithEffect::OnBuffStop() {
    for (const auto& info : overlayInfos) info->Clean();
    overlayInfos.clear();
    UpdateValues();
}

void BuffBaseOverlayWithEffect::OnRemoveDebuff() {
    for (auto it = overlayInfos.begin(); it != overlayInfos.end();) {
        // Zero counts as a debuff too; only entries with a positive value stay.
        if ((*it)->value <= 0) {
            (*it)->Clean();
            it = overlayInfos.erase(it);
        } else {
            ++it;
        }
    }
    UpdateValues();
}

void BuffBaseOverlayWithEffect::UpdateWhenAffect() {
    const float dt = Engine::Time::deltaTime();
    for (auto it = overlayInfos.begin(); it != overlayInfos.end();) {
        auto& info = **it;
        if (!info.Infinite) info.timer += dt;
        // Manual entries do not age and leave only through StopManual, OnRemoveDebuff or the end
        // of the whole buff.
        if (!info.Infinite && info.timer > info.time) {
            info.Clean();
            it = overlayInfos.erase(it);
            // Called after the erase so that the sum leaves the expired entry out. OnUpdateValues
            // must not add or remove entries, as this loop still holds an iterator into the list.
            UpdateValues();
        } else {
            ++it;
        }
    }
}

// --- BikeBuff ---

void BikeBuff::OnRacerReset(RacerResetStep step) {
    // Stopping first shows the renderers again, which the later ReStart needs in order to find
    // them.
    if (step == RacerResetStep::Begin) StopAll();
    if (step == RacerResetStep::Protect && buffBlink) buffBlink->ReStart(5);
}

void BikeBuff::Awake() {
    BikeBase::Awake();
    buffInvincible = std::make_unique<BuffInvincible>();
    buffVertigo = std::make_unique<BuffVertigo>();
    buffFloat = std::make_unique<BuffFloat>();
    buffBlink = std::make_unique<BuffBlink>();
    // Plain pointers to objects the unique_ptr members own: replacing one of those later would
    // leave a dangling entry here.
    Buffs = {buffInvincible.get(), buffVertigo.get(), buffFloat.get(), buffBlink.get()};
    for (BuffBase* b : Buffs) b->bike = this;
}

bool BikeBuff::BikeAlive() const {
    const BikeHealth* health = bikeHealth();
    // A bike without a health part counts as alive, so its buffs still run.
    return !health || health->IsAlive();
}

void BikeBuff::Update() {
    // Buff clocks stand still while the bike is dead and go on from the same point if it lives
    // again without a reset.
    if (!BikeAlive()) return;
    for (BuffBase* b : Buffs) b->Update();
}

void BikeBuff::FixedUpdate() {
    if (!BikeAlive()) return;
    for (BuffBase* b : Buffs) b->FixedUpdate();
}

void BikeBuff::StopAll() {
    // Idle buffs are stopped as well, so each OnBuffStop must cope with running when its buff was
    // not started.
    for (BuffBase* b : Buffs) b->Stop();
}

bool BikeBuff::IsProtected() const {
    return (buffInvincible && buffInvincible->isAffect) || (buffBlink && buffBlink->isAffect);
}

}  // namespace Game
