#pragma once
// The bike's visible effects: a drift particle at each wheel, a brake light and the boost effects,
// all fading effects. Weak devices and rivals get fewer: the brake light and the rivals' reactions
// to drift and boost need a score above 20, boost effects marked for weak devices above 19, and
// effects marked for computer bikes are left off rivals (the brake light's mark leaves it off every
// bike).
#include <vector>

#include "engine/core/Fields.h"
#include "race/bike/BikeBase.h"
#include "race/effects/FadeEffects.h"

namespace Game {

class BikeFx : public BikeBase {
    VANTOR_COMPONENT(BikeFx, BikeBase, "Game.BikeFx")
public:
    struct WheelParticle {
        Engine::Ref<FadeEffectBase> Effect;
    };
    static constexpr int kReactionScore = 20;  // above it: brake light, rivals' reactions
    static constexpr int kLowBoostScore = 19;  // above it: boost effects marked for weak devices

    NormalPrefab BrakeEffectTemplate;
    WheelParticle _driftParticle[2];  // [0] front, [1] rear
    AiDisabledFxPrefab BrakeLightTemplate;
    Engine::Ref<FadeEffectBase> _brakeLightEffect;
    std::vector<AiDisabledFxPrefab> BoostEffectTemplates;
    std::vector<Engine::Ref<FadeEffectBase>> _boostEffects;

    bool driftSubscribed() const { return driftToken_; }
    bool boostSubscribed() const { return boostToken_; }

    void Start() override;
    void Update() override;
    void OnDriftChange(bool on);
    void OnBoostChange(bool on);

    static void Reflect(Engine::TypeBuilder<BikeFx>& b) {
        b.Field("BrakeEffectTemplate", &BikeFx::BrakeEffectTemplate)
            .Field("BrakeLightTemplate", &BikeFx::BrakeLightTemplate)
            .Field("BoostEffectTemplates", &BikeFx::BoostEffectTemplates);
    }

private:
    bool IsPlayer() const;
    bool driftToken_ = false, boostToken_ = false;
};

}  // namespace Game
