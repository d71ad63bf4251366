#pragma once
// Drives the follow camera's image effects from its bike: radial blur while boosting, broken glass
// while crashed, and colour grading that moves between the level's normal, boost and crash looks.
#include "engine/core/Fields.h"
#include "foundation/scene/Singleton.h"
#include "race/effects/ImageEffects.h"
#include "race/scene/LevelOverrideArg.h"

namespace Game {

struct BikeMotion;

class BikeCameraEffect : public Singleton<BikeCameraEffect> {
    VANTOR_COMPONENT(BikeCameraEffect, Singleton<BikeCameraEffect>, "Game.BikeCameraEffect")
public:
    // The camera's effects; the dirt lens is the level's to set, not driven here.
    Engine::Ref<RadialBlurAdvanced> RadialBlurEffect;
    Engine::Ref<Game::GlassBroken> GlassBroken;
    Engine::Ref<MFColorCorrectionEffect> ColorCorrection;
    Engine::Ref<Game::DirtLens> DirtLens;
    // The blur's strength while boosting where the scene has no blur effect to read it from.
    float RadialBlurStrength = 1;
    Engine::Ref<LevelOverrideArg> levelOverrideArg;

    // The grading now, on the colour correction too.
    void SetColorCorrection(const ColorCorrectArg& arg);

    float radialBlurStrength() const { return blur_; }
    bool radialBlurEnabled() const { return blurEnabled_; }
    bool glassBroken() const { return glassBroken_; }
    const ColorCorrectArg& colorCorrection() const { return color_; }

    void Start() override;
    void Update() override;
    // One step for a bike in that state.
    void UpdateEffects(const BikeMotion& bike, float dt);

    static void Reflect(Engine::TypeBuilder<BikeCameraEffect>& b) {
        b.Field("RadialBlurEffect", &BikeCameraEffect::RadialBlurEffect)
            .Field("GlassBroken", &BikeCameraEffect::GlassBroken)
            .Field("ColorCorrection", &BikeCameraEffect::ColorCorrection)
            .Field("DirtLens", &BikeCameraEffect::DirtLens)
            .Field("RadialBlurStrength", &BikeCameraEffect::RadialBlurStrength);
    }

private:
    void ApplyBlur();
    float _radialBlurStrength = 0;
    float blur_ = 0;
    bool blurEnabled_ = false;
    bool glassBroken_ = false;
    ColorCorrectArg color_;
};

}  // namespace Game
