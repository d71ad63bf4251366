#include "race/camera/BikeCameraEffect.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "race/bike/BikeBase.h"
#include "race/camera/BikeCamera.h"

namespace Game {

using Engine::Mathf;

namespace {
// Each grading value moves toward its target by at most maxDelta.
ColorCorrectArg MoveToward(const ColorCorrectArg& from, const ColorCorrectArg& to, float maxDelta) {
    ColorCorrectArg r;
    r.Brightness = Mathf::MoveTowards(from.Brightness, to.Brightness, maxDelta);
    r.Contrast = Mathf::MoveTowards(from.Contrast, to.Contrast, maxDelta);
    r.Saturation = Mathf::MoveTowards(from.Saturation, to.Saturation, maxDelta);
    r.R_offs = Mathf::MoveTowards(from.R_offs, to.R_offs, maxDelta);
    r.G_offs = Mathf::MoveTowards(from.G_offs, to.G_offs, maxDelta);
    r.B_offs = Mathf::MoveTowards(from.B_offs, to.B_offs, maxDelta);
    return r;
}
}  // namespace

void BikeCameraEffect::Start() {
    _radialBlurStrength = RadialBlurStrength;
    blur_ = 0;
    blurEnabled_ = false;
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

    glassBroken_ = bike.crashed;

    if (const LevelOverrideArg* level = levelOverrideArg.get()) {
        if (bike.crashed)
            color_ = MoveToward(color_, level->CrashColorCorrectArg, dt);
        else
            color_ = MoveToward(color_, bike.boosting ? level->NitroColorCorrectArg : level->ColorCorrectArg, dt * 0.1f);
    }
}

}  // namespace Game
