#pragma once
// Effects switched on and off behind one interface: trails, particles, lens flares, objects and
// groups of them. Every kind switches at once (the time is for kinds that ease) except the flare,
// which eases its brightness by a fixed step a frame. AiDisabledFxPrefab is an effect template that
// computer bikes or weak devices go without.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Renderer.h"
#include "foundation/scene/NormalPrefab.h"

namespace Engine {
class LensFlare;
class ParticleSystem;
}  // namespace Engine

namespace Game {

class FadeEffectBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(FadeEffectBase, Engine::MonoBehaviour, "Game.FadeEffectBase")
public:
    virtual void FadeIn(float time) {}
    virtual void FadeOut(float time) {}
};

class EmitableBetterTrail : public FadeEffectBase {
    VANTOR_COMPONENT(EmitableBetterTrail, FadeEffectBase, "Game.EmitableBetterTrail")
public:
    Engine::Ref<Engine::TrailRenderer> TrailBase;
    void Awake() override;
    void FadeIn(float time) override;
    void FadeOut(float time) override;
    static void Reflect(Engine::TypeBuilder<EmitableBetterTrail>& b) { b.Field("TrailBase", &EmitableBetterTrail::TrailBase); }
};

class EmitableParticle : public FadeEffectBase {
    VANTOR_COMPONENT(EmitableParticle, FadeEffectBase, "Game.EmitableParticle")
public:
    Engine::Ref<Engine::ParticleSystem> Particle;
    void Awake() override;
    void FadeIn(float time) override;
    void FadeOut(float time) override;
};

class FadeEffectGroup : public FadeEffectBase {
    VANTOR_COMPONENT(FadeEffectGroup, FadeEffectBase, "Game.FadeEffectGroup")
public:
    std::vector<Engine::Ref<FadeEffectBase>> Effects;
    void FadeIn(float time) override;
    void FadeOut(float time) override;
    static void Reflect(Engine::TypeBuilder<FadeEffectGroup>& b) { b.Field("Effects", &FadeEffectGroup::Effects); }
};

class FadeFlare : public FadeEffectBase {
    VANTOR_COMPONENT(FadeFlare, FadeEffectBase, "Game.FadeFlare")
public:
    Engine::Ref<Engine::LensFlare> Flare;
    float originBrightness = 0;
    float _targetBrightness = 0;
    float delta = 0.05f;
    void Awake() override;
    void Update() override;
    void FadeIn(float time) override;
    void FadeOut(float time) override;
    static void Reflect(Engine::TypeBuilder<FadeFlare>& b) { b.Field("delta", &FadeFlare::delta); }
};

class FadeObjectToggle : public FadeEffectBase {
    VANTOR_COMPONENT(FadeObjectToggle, FadeEffectBase, "Game.FadeObjectToggle")
public:
    void FadeIn(float time) override;
    void FadeOut(float time) override;
};

// An effect template with the switches that leave it off computer bikes and weak devices.
class AiDisabledFxPrefab : public PrefabWithSpawnPos {
public:
    bool DisableOnAi = false;
    bool DisableOnLowDevice = false;
    // The fading effect of a spawned instance (on its root, else the first below it), or null.
    static FadeEffectBase* EffectOf(Engine::GameObject* instance);
};

}  // namespace Game

namespace Engine {
template <>
struct FieldTraits<Game::AiDisabledFxPrefab> {
    static bool Read(const Value& v, Game::AiDisabledFxPrefab& out, FieldContext& ctx);
    static void Copy(Game::AiDisabledFxPrefab& dst, const Game::AiDisabledFxPrefab& src, const CloneMap& map);
    static Value Write(const Game::AiDisabledFxPrefab& p);
};
}  // namespace Engine
