/*
 * Spawns the bike's brake light, wheel drift particles and boost effects faded out, then fades
 * them in and out as the bike's state changes. Drift and boost effects follow BikeControl's
 * events, while the brake light is also decided every frame from throttle and speed. Device score
 * and the kind of bike decide what is spawned and which events are heard.
 */
#include "race/bike/BikeFx.h"

#include "client/records/PlayerInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/util/DeviceLevel.h"
#include "race/bike/BikeControl.h"
#include "race/input/BikeInput.h"
#include "race/scene/LayersAndTags.h"

namespace Game {

namespace {
// Spawns a template's instance and hands back its fading effect, faded out (null when there is no
// template or it carries no fading effect).
FadeEffectBase* SpawnFaded(NormalPrefab& handle, Engine::Transform* parent) {
    if (!handle.Prefab()) return nullptr;
    Engine::GameObject* g = parent ? handle.Spawn(parent) : handle.Spawn();
    FadeEffectBase* fx = AiDisabledFxPrefab::EffectOf(g);
    if (!fx) Engine::Debug::LogWarning("BikeFx: effect '" + g->name() + "' has no fading effect");
    if (fx) fx->FadeOut(0);
    return fx;
}
}  // namespace

bool BikeFx::IsPlayer() const { return info && info->IsPlayer; }

void BikeFx::Start() {
    const int score = DeviceLevel::Score();
    const bool player = IsPlayer();
    const bool enemy = CompareTag(Tags::Ins()->Enemy);
    BikeControl* control = bikeControl();

    if (!BrakeLightTemplate.DisableOnAi && (!BrakeLightTemplate.DisableOnLowDevice || score > kReactionScore))
        _brakeLightEffect = SpawnFaded(BrakeLightTemplate, BrakeLightTemplate.SpawnPos.get() ? nullptr : transform());

    // Each particle hangs at its wheel's ground contact point, or on the bike itself when there is
    // none.
    for (int i = 0; i < 2; ++i) {
        Engine::Transform* at = control ? control->Wheels[i].GroundHitPos.get() : nullptr;
        _driftParticle[i].Effect = SpawnFaded(BrakeEffectTemplate, at ? at : transform());
    }

    Engine::Ref<BikeFx> self(this);
    // Other riders' bikes on weaker devices skip the subscription, so their drift particles stay
    // faded out.
    if ((score > kReactionScore || player) && control) {
        control->OnDrift += [self](bool on) {
            if (self) self->OnDriftChange(on);
        };
        driftToken_ = true;
    }

    for (AiDisabledFxPrefab& t : BoostEffectTemplates) {
        if (enemy && t.DisableOnAi) continue;
        if (t.DisableOnLowDevice && score <= kLowBoostScore) continue;
        if (FadeEffectBase* fx = SpawnFaded(t, t.SpawnPos.get() ? nullptr : transform())) _boostEffects.emplace_back(fx);
    }

    if ((score > kReactionScore || player) && control) {
        control->OnBoost += [self](bool on) {
            // The handler tests the reference first because the event may fire after this
            // component is gone.
            if (self) self->OnBoostChange(on);
        };
        boostToken_ = true;
    }
}

void BikeFx::OnDriftChange(bool on) {
    const BikeControl* control = bikeControl();
    const bool wheelie = control && control->EnableWheelie();
    for (int i = 0; i < 2; ++i) {
        FadeEffectBase* fx = _driftParticle[i].Effect.get();
        if (!fx) continue;
        if (!on)
            fx->FadeOut(0);
        else if (!(i == 0 && wheelie))
            fx->FadeIn(0);
    }
    if (FadeEffectBase* light = _brakeLightEffect.get()) on ? light->FadeIn(0) : light->FadeOut(0);
}

void BikeFx::OnBoostChange(bool on) {
    for (const auto& e : _boostEffects)
        if (FadeEffectBase* fx = e.get()) on ? fx->FadeIn(0) : fx->FadeOut(0);
}

void BikeFx::Update() {
    FadeEffectBase* light = _brakeLightEffect.get();
    const BikeControl* control = bikeControl();
    // During a drift OnDriftChange owns the light; without this return the throttle would switch
    // it off again.
    if (!light || !control || control->Drifting()) return;
    const BikeInput* input = bikeInput();
    const float throttle = input ? input->Vertical() : 0.0f;
    // Lit when coasting, braking or slow: full throttle at speed 8 keeps it on, at 50 it goes out.
    // A missing input counts as zero throttle, so the light is on.
    if (throttle <= 0 || control->Speed() <= 10)
        light->FadeIn(0);
    else
        light->FadeOut(0);
}

}  // namespace Game
