/*
 * Implements the fading kinds and the loading, copying and saving of an effect template with two
 * opt-out flags. The simple kinds flip a switch on the object they hold and ignore the time, a
 * group passes the call on to its members, and the flare only sets a target that Update then
 * approaches. The field traits let PrefabWithSpawnPos handle the inherited part first and then
 * treat the flags.
 */
#include "race/effects/FadeEffects.h"

#include "engine/math/Mathf.h"
#include "engine/render/Lighting.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Game {

void EmitableBetterTrail::Awake() {
    if (!TrailBase) TrailBase = GetComponent<Engine::TrailRenderer>();
}
void EmitableBetterTrail::FadeIn(float) {
    if (Engine::TrailRenderer* t = TrailBase.get()) t->emitting = true;
}
void EmitableBetterTrail::FadeOut(float) {
    // Only new trail stops; the part already laid runs out by its own lifetime.
    if (Engine::TrailRenderer* t = TrailBase.get()) t->emitting = false;
}

void EmitableParticle::Awake() { Particle = GetComponent<Engine::ParticleSystem>(); }
void EmitableParticle::FadeIn(float) {
    if (Engine::ParticleSystem* p = Particle.get()) p->emission.enabled = true;
}
void EmitableParticle::FadeOut(float) {
    if (Engine::ParticleSystem* p = Particle.get()) p->emission.enabled = false;
}

// Empty entries are skipped and the time is passed on unchanged. A group must not contain itself,
// directly or through another group, or the call would never end.
void FadeEffectGroup::FadeIn(float time) {
    for (const auto& e : Effects)
        if (FadeEffectBase* f = e.get()) f->FadeIn(time);
}
void FadeEffectGroup::FadeOut(float time) {
    for (const auto& e : Effects)
        if (FadeEffectBase* f = e.get()) f->FadeOut(time);
}

void FadeFlare::Awake() {
    Flare = GetComponent<Engine::LensFlare>();
    // The brightness found at Awake is the full level that FadeIn returns to.
    originBrightness = Flare ? Flare->brightness : 0;
    // Starting at the target keeps Update from changing anything before the first fade.
    _targetBrightness = originBrightness;
}
void FadeFlare::Update() {
    // The step ignores frame time: from 1 to 0 at the default 0.05 takes 20 frames.
    if (Engine::LensFlare* f = Flare.get()) f->brightness = Engine::Mathf::MoveTowards(f->brightness, _targetBrightness, delta);
}
void FadeFlare::FadeIn(float) { _targetBrightness = originBrightness; }
void FadeFlare::FadeOut(float) { _targetBrightness = 0; }

void FadeObjectToggle::FadeIn(float) { gameObject()->SetActive(true); }
void FadeObjectToggle::FadeOut(float) { gameObject()->SetActive(false); }

FadeEffectBase* AiDisabledFxPrefab::EffectOf(Engine::GameObject* instance) {
    if (!instance) return nullptr;
    if (auto* e = instance->GetComponent<FadeEffectBase>()) return e;
    // The search includes inactive children, so an effect that starts switched off is found as
    // well.
    return instance->GetComponentInChildren<FadeEffectBase>(true);
}

}  // namespace Game

namespace Engine {

// A missing flag keeps the value already in out, while one that is not a boolean fails the read.
// By then the inherited part may already have been filled in.
bool FieldTraits<Game::AiDisabledFxPrefab>::Read(const Value& v, Game::AiDisabledFxPrefab& out, FieldContext& ctx) {
    if (!FieldTraits<PrefabWithSpawnPos>::Read(v, out, ctx)) return false;
    for (auto [name, flag] : {std::pair{"DisableOnAi", &out.DisableOnAi}, std::pair{"DisableOnLowDevice", &out.DisableOnLowDevice}})
        if (const Value* f = v.Find(name)) {
            if (f->kind != Value::Kind::Bool) return false;
            *flag = f->b;
        }
    return true;
}

// A new flag has to be added here, in Read and in Write alike, or it is lost on cloning, loading
// or saving.
void FieldTraits<Game::AiDisabledFxPrefab>::Copy(Game::AiDisabledFxPrefab& dst, const Game::AiDisabledFxPrefab& src,
                                                 const CloneMap& map) {
    FieldTraits<PrefabWithSpawnPos>::Copy(dst, src, map);
    dst.DisableOnAi = src.DisableOnAi;
    dst.DisableOnLowDevice = src.DisableOnLowDevice;
}

Value FieldTraits<Game::AiDisabledFxPrefab>::Write(const Game::AiDisabledFxPrefab& p) {
    Value v = FieldTraits<PrefabWithSpawnPos>::Write(p);
    // The names must match those Read looks up.
    v.members.emplace_back("DisableOnAi", Value(p.DisableOnAi));
    v.members.emplace_back("DisableOnLowDevice", Value(p.DisableOnLowDevice));
    return v;
}

}  // namespace Engine
