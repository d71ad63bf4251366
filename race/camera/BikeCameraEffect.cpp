/*
 * Reads the motion of the bike that the main camera follows and eases blur and colour grading
 * toward what its state calls for. The current values are kept here and pushed to whichever effect
 * components exist, so the getters work without them.
 */
#include "race/camera/BikeCameraEffect.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "race/bike/BikeBase.h"
#include "race/camera/BikeCamera.h"

namespace Game {

using Engine::Mathf;

void BikeCameraEffect::Start() {
    const RadialBlurAdvanced* blur = RadialBlurEffect.get();
    // The authored strength must be read before ApplyBlur below writes 0 over it.
    _radialBlurStrength = blur ? blur->Strength : RadialBlurStrength;
    blur_ = 0;
    blurEnabled_ = false;
    ApplyBlur();
    levelOverrideArg = LevelOverrideArg::Ins();
    if (const LevelOverrideArg* level = levelOverrideArg.get()) SetColorCorrection(level->ColorCorrectArg);
}

void BikeCameraEffect::SetColorCorrection(const ColorCorrectArg& arg) {
    color_ = arg;
    if (MFColorCorrectionEffect* c = ColorCorrection.get()) c->Arg = arg;
}

// An effect that the device turns off stays off: switching it on again tests the score again.
void BikeCameraEffect::ApplyBlur() {
    if (RadialBlurAdvanced* blur = RadialBlurEffect.get()) {
        blur->Strength = blur_;
        blur->SetEnabled(blurEnabled_);
    }
}

void BikeCameraEffect::Update() {
    const MainCamera* main = MainCamera::Ins();
    const BikeCamera* follow = main ? main->BikeCamera.get() : nullptr;
    const BikeBase* bike = follow ? follow->Bike.get() : nullptr;
    if (!bike) return;
    UpdateEffects(BikeMotion::Of(*bike), Engine::Time::deltaTime());
}

void BikeCameraEffect::UpdateEffects(const BikeMotion& bike, float dt) {
    blur_ = Mathf::Lerp(blur_, bike.boosting ? _radialBlurStrength : 0.0f, dt * 10);
    // Lerp only creeps toward 0 after a boost, so the effect is switched off once the strength is
    // down to 0.01.
    blurEnabled_ = Mathf::Abs(blur_) > 0.01f;
    ApplyBlur();

    glassBroken_ = bike.crashed;
    if (Game::GlassBroken* glass = GlassBroken.get(); glass && glass->enabled() != glassBroken_) glass->SetEnabled(glassBroken_);

    if (const LevelOverrideArg* level = levelOverrideArg.get()) {
        // The crash look comes in ten times faster than the others; the return to normal after a
        // crash uses the slow rate.
        if (bike.crashed)
            SetColorCorrection(ColorCorrectArg::MoveToward(color_, level->CrashColorCorrectArg, dt));
        else
            SetColorCorrection(ColorCorrectArg::MoveToward(
                color_, bike.boosting ? level->NitroColorCorrectArg : level->ColorCorrectArg, dt * 0.1f));
    }
}

}  // namespace Game
