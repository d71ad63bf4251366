#include "race/camera/BikeCameraEffect.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "race/bike/BikeBase.h"
#include "race/camera/BikeCamera.h"
#include "race/camera/CameraLinks.h"

namespace Game {

using Engine::Mathf;

void BikeCameraEffect::Start() {
    _radialBlurStrength = RadialBlurStrength;
    blur_ = 0;
    blurEnabled_ = false;
    if (CameraLinks::ApplyRadialBlur) CameraLinks::ApplyRadialBlur(blur_, blurEnabled_);
    levelOverrideArg = LevelOverrideArg::Ins();
    if (const LevelOverrideArg* level = levelOverrideArg.get()) color_ = level->ColorCorrectArg;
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
    blurEnabled_ = Mathf::Abs(blur_) > 0.01f;
    if (CameraLinks::ApplyRadialBlur) CameraLinks::ApplyRadialBlur(blur_, blurEnabled_);

    if (glassBroken_ != bike.crashed) {
        glassBroken_ = bike.crashed;
        if (CameraLinks::SetGlassBroken) CameraLinks::SetGlassBroken(glassBroken_);
    }

    if (const LevelOverrideArg* level = levelOverrideArg.get()) {
        if (bike.crashed)
            color_ = ColorCorrectArg::MoveToward(color_, level->CrashColorCorrectArg, dt);
        else
            color_ = ColorCorrectArg::MoveToward(color_, bike.boosting ? level->NitroColorCorrectArg : level->ColorCorrectArg, dt * 0.1f);
        if (CameraLinks::ApplyColorCorrection) CameraLinks::ApplyColorCorrection(color_);
    }
}

}  // namespace Game
