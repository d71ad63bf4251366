#pragma once
// A simple particle emitter: particles leave the object at `startSpeed` within a cone of `coneAngle`
// about its forward axis at `rateOverTime` a second (and `bursts` at play), live `startLifetime`
// seconds, fall by `gravityModifier` and fade out. The system steps once a frame with the scaled
// time. Its random draws come from a generator of its own, so particles never change the game's
// random sequence (the race stays the same with or without a window).
//
// Child systems (particle systems on objects below this one) follow Play, Stop, Clear and Simulate
// when asked "with children".
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace Engine {

class ParticleSystem : public Renderer {
    VANTOR_COMPONENT(ParticleSystem, Renderer, "Engine.ParticleSystem")
public:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1, size = 1;
        Color color;
    };

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 0.5f;
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;
    float rateOverTime = 10;
    int bursts = 0;
    int maxParticles = 1000;
    float coneAngle = 25;
    bool worldSpace = true;

    // The emission module's switch.
    struct EmissionModule {
        bool enabled = true;
    } emission;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Advances by `t` seconds now; `restart` starts it from 0 first.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && !paused_ && emission.enabled; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // One step of `dt` seconds (the render system calls it every frame for playing systems).
    void Step(float dt);
    Bounds bounds() const override;

    void Awake() override;
    void OnEnable() override;
    static const std::vector<ParticleSystem*>& All();
    ParticleSystem();
    ~ParticleSystem() override;

    static void Reflect(TypeBuilder<ParticleSystem>& t) {
        t.Field("duration", &ParticleSystem::duration)
            .Field("looping", &ParticleSystem::looping)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Field("startLifetime", &ParticleSystem::startLifetime)
            .Field("startSpeed", &ParticleSystem::startSpeed)
            .Field("startSize", &ParticleSystem::startSize)
            .Field("startColor", &ParticleSystem::startColor)
            .Field("gravityModifier", &ParticleSystem::gravityModifier)
            .Field("rateOverTime", &ParticleSystem::rateOverTime)
            .Field("bursts", &ParticleSystem::bursts)
            .Field("maxParticles", &ParticleSystem::maxParticles)
            .Field("coneAngle", &ParticleSystem::coneAngle)
            .Field("worldSpace", &ParticleSystem::worldSpace);
    }

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F f);
    float Uniform();
    void Emit(int count);
    std::vector<Particle> particles_;
    bool playing_ = false, paused_ = false;
    float time_ = 0, owed_ = 0;
    uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace Engine
