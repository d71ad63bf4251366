#pragma once
// Drives the follow camera's image effects from its bike: radial blur while boosting, broken glass
// while crashed, and colour grading that moves between the level's normal, boost and crash looks.
#include "engine/core/Fields.h"
#include "foundation/scene/Singleton.h"
#include "race/scene/LevelOverrideArg.h"

namespace Game {

struct BikeMotion;

class BikeCameraEffect : public Singleton<BikeCameraEffect> {
    VANTOR_COMPONENT(BikeCameraEffect, Singleton<BikeCameraEffect>, "Game.BikeCameraEffect")
public:
    // The radial blur's configured strength (set in the scene).
    float RadialBlurStrength = 1;
    Engine::Ref<LevelOverrideArg> levelOverrideArg;

    float radialBlurStrength() const { return blur_; }
    bool radialBlurEnabled() const { return blurEnabled_; }
    bool glassBroken() const { return glassBroken_; }
    const ColorCorrectArg& colorCorrection() const { return color_; }

    void Start() override;
    void Update() override;
    // One step for a bike in that state.
    void UpdateEffects(const BikeMotion& bike, float dt);

    static void Reflect(Engine::TypeBuilder<BikeCameraEffect>& b) {
        b.Field("RadialBlurStrength", &BikeCameraEffect::RadialBlurStrength);
    }

private:
    float _radialBlurStrength = 0;
    float blur_ = 0;
    bool blurEnabled_ = false;
    bool glassBroken_ = false;
    ColorCorrectArg color_;
};

}  // namespace Game
