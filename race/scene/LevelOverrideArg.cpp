/*
 * Applies a level's look to the camera effects and the projector shadow when the scene starts, and
 * defines how a colour correction is blended, read and written. Start serves whichever of the two
 * targets exist and skips the other. Only the plain correction is applied here; the nitro and
 * crash ones are just registered as fields. The FieldTraits functions convert a correction to and
 * from a map, and both walk kMembers, so the names they use stay in step.
 */
#include "race/scene/LevelOverrideArg.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Lighting.h"
#include "foundation/util/DeviceLevel.h"
#include "race/camera/BikeCameraEffect.h"
#include "race/effects/ImageEffects.h"
#include "race/effects/Reflections.h"

namespace Game {

ColorCorrectArg ColorCorrectArg::MoveToward(const ColorCorrectArg& from, const ColorCorrectArg& to, float maxDelta) {
    using Engine::Mathf;
    // maxDelta is a step for each number, not a share of the way: with 0.1, a Brightness going
    // from 1 to 1.5 becomes 1.1, while an R_offs going from 0 to 0.05 lands on 0.05. The values
    // fill the struct by position, so their order must match its declaration.
    return {Mathf::MoveTowards(from.Brightness, to.Brightness, maxDelta), Mathf::MoveTowards(from.Contrast, to.Contrast, maxDelta),
            Mathf::MoveTowards(from.Saturation, to.Saturation, maxDelta), Mathf::MoveTowards(from.R_offs, to.R_offs, maxDelta),
            Mathf::MoveTowards(from.G_offs, to.G_offs, maxDelta), Mathf::MoveTowards(from.B_offs, to.B_offs, maxDelta)};
}

void LevelOverrideArg::Start() {
    // A score of 19 loses the fog. From 20 up the scene's own fog setting is left as it is, on or
    // off.
    if (DeviceLevel::Score() <= kFogScore) Engine::RenderSettings::fog = false;
    if (BikeCameraEffect* effects = BikeCameraEffect::Ins()) {
        effects->SetColorCorrection(ColorCorrectArg);
        if (DirtLens* lens = effects->DirtLens.get()) {
            lens->Color = Color;
            lens->Light = Light.get() ? Light->transform() : nullptr;
            // The field accepts any engine object, so the cast leaves the lens without a texture
            // when it is empty or holds something other than a Texture2D.
            lens->texture = dynamic_cast<Engine::Texture2D*>(texture.get());
            lens->intensity = intensity;
        }
    }
    if (ProjectorShadow* shadow = ProjectorShadow::Ins()) {
        shadow->Offset = Offset;
        shadow->transform()->SetRotation(Engine::Quaternion::Euler(Rot));
    }
}

void LevelOverrideArg::Reflect(Engine::TypeBuilder<LevelOverrideArg>& t) {
    t.Field("ColorCorrectArg", &LevelOverrideArg::ColorCorrectArg)
        .Field("NitroColorCorrectArg", &LevelOverrideArg::NitroColorCorrectArg)
        .Field("CrashColorCorrectArg", &LevelOverrideArg::CrashColorCorrectArg)
        .Field("intensity", &LevelOverrideArg::intensity)
        .Field("texture", &LevelOverrideArg::texture)
        .Field("Color", &LevelOverrideArg::Color)
        .Field("Light", &LevelOverrideArg::Light)
        .Field("Offset", &LevelOverrideArg::Offset)
        .Field("Rot", &LevelOverrideArg::Rot);
}

}  // namespace Game

namespace Engine {

namespace {
struct Member {
    const char* name;
    // A pointer to member lets the same table entry read from one correction and write into
    // another.
    float Game::ColorCorrectArg::*field;
};
// A number added to ColorCorrectArg needs an entry here, or it is neither read nor written.
constexpr Member kMembers[] = {{"Brightness", &Game::ColorCorrectArg::Brightness},
                               {"Contrast", &Game::ColorCorrectArg::Contrast},
                               {"Saturation", &Game::ColorCorrectArg::Saturation},
                               {"R_offs", &Game::ColorCorrectArg::R_offs},
                               {"G_offs", &Game::ColorCorrectArg::G_offs},
                               {"B_offs", &Game::ColorCorrectArg::B_offs}};
}  // namespace

bool FieldTraits<Game::ColorCorrectArg>::Read(const Value& v, Game::ColorCorrectArg& out, FieldContext&) {
    if (v.kind != Value::Kind::Map) return false;
    // A name missing from the map leaves that number in out as it was, so a map may hold just some
    // of the six. Names not in the table are ignored.
    for (const Member& m : kMembers)
        if (const Value* f = v.Find(m.name)) {
            // Numbers earlier in the table have already been stored in out when this returns
            // false.
            if (!f->IsNumber()) return false;
            out.*(m.field) = static_cast<float>(f->AsDouble());
        }
    return true;
}

Value FieldTraits<Game::ColorCorrectArg>::Write(const Game::ColorCorrectArg& c) {
    Value v;
    v.kind = Value::Kind::Map;
    for (const Member& m : kMembers) v.members.emplace_back(m.name, Value(c.*(m.field)));
    return v;
}

}  // namespace Engine
