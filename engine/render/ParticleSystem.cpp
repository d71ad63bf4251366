/*
 * Keeps a process-wide list of particle systems and runs each one's emission, motion, fading and
 * removal. Play and its siblings set state on a system and, on request, on those below it, while
 * Step advances that state and calls Emit for the particles that have fallen due. Stepping has two
 * separate halves: particles already in the air move unless the system is paused, but new ones
 * appear only while it is playing. Random draws come from a seed held per system.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine {
namespace {
// Allocated once and never freed, so a system destroyed during exit can still take itself off the
// list.
std::vector<ParticleSystem*>& Systems() {
    static auto* v = new std::vector<ParticleSystem*>;
    return *v;
}
}  // namespace

ParticleSystem::ParticleSystem() { Systems().push_back(this); }
ParticleSystem::~ParticleSystem() {
    auto& v = Systems();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
const std::vector<ParticleSystem*>& ParticleSystem::All() { return Systems(); }

void ParticleSystem::Awake() {
    // Each system its own sequence, the same in every run.
    seed_ = 0x9e3779b9u ^ static_cast<uint32_t>(std::hash<std::string>{}(gameObject()->name()));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake && !playing_) Play(false);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // Only a start from the stopped state rewinds the clock and fires the bursts; on a paused
        // system Play just resumes.
        if (!p.playing_) p.time_ = 0, p.owed_ = 0, p.Emit(p.bursts);
        p.playing_ = true;
        p.paused_ = false;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.playing_ = false, p.paused_ = false; });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForSelfAndChildren(withChildren, [&](ParticleSystem& p) {
        if (restart) {
            p.particles_.clear();
            p.time_ = 0, p.owed_ = 0;
            p.Emit(p.bursts);
        }
        // Step does nothing while paused and emits only while playing, so both flags are forced
        // for the loop. With t = 0.05 it takes one step of 1/30 and one of about 0.0167.
        const bool wasPlaying = p.playing_;
        p.playing_ = true;
        p.paused_ = false;
        // In steps no longer than a frame, so a long advance moves particles as play would.
        for (float left = t; left > 1e-6f; left -= 1.0f / 30) p.Step(std::min(left, 1.0f / 30));
        p.playing_ = wasPlaying || !restart;
        // Left paused, so the per-frame Step holds this moment until Play is called.
        p.paused_ = true;
    });
}

float ParticleSystem::Uniform() {
    seed_ ^= seed_ << 13, seed_ ^= seed_ >> 17, seed_ ^= seed_ << 5;
    // The low 24 bits over 2^24 give a value from 0 up to but not including 1, exact in a float.
    return static_cast<float>(seed_ & 0xffffff) / static_cast<float>(0x1000000);
}

void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    const Vector3 origin = worldSpace ? t->position() : Vector3::zero();
    // Particles beyond maxParticles are dropped, not owed for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float a = Uniform() * 2 * Mathf::PI;
        // The square root spreads directions evenly over the cone's disc instead of bunching them
        // at the axis: a draw of 0.25 lands at half the radius.
        const float spread = std::tan(coneAngle * Mathf::Deg2Rad) * std::sqrt(Uniform());
        Vector3 dir{std::cos(a) * spread, std::sin(a) * spread, 1};
        dir = dir.normalized();
        if (worldSpace) dir = t->TransformDirection(dir);
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed;
        // The floor keeps the fade in Step from dividing by zero.
        p.lifetime = std::max(0.01f, startLifetime);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0 || paused_) return;
    const Vector3 gravity{0, -9.81f * gravityModifier, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        // Alpha is worked out afresh from startColor, so at age 0.25 of lifetime 1 it is three
        // quarters of the starting alpha.
        p.color.a = startColor.a * Mathf::Clamp01(1 - p.age / p.lifetime);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    time_ += dt;
    if (time_ >= duration) {
        if (looping) {
            // The overshoot carries into the next loop, so 5.02 of 5 seconds becomes 0.02.
            time_ = std::fmod(time_, std::max(duration, 0.01f));
        } else {
            playing_ = false;
            return;
        }
    }
    if (!emission.enabled) return;
    // Fractions of a particle carry over: 10 a second at 1/60 s adds about 0.17 a step, so one
    // appears roughly every sixth step.
    owed_ += rateOverTime * dt;
    const int n = static_cast<int>(owed_);
    owed_ -= static_cast<float>(n);
    Emit(n);
}

Bounds ParticleSystem::bounds() const {
    const Vector3 base = worldSpace ? Vector3::zero() : transform()->position();
    if (particles_.empty()) return Bounds(transform()->position(), Vector3::zero());
    Vector3 lo = particles_[0].position, hi = lo;
    for (const Particle& p : particles_) lo = Vector3::Min(lo, p.position), hi = Vector3::Max(hi, p.position);
    Bounds b;
    // Positions are particle centres, so the box grows by startSize on each side.
    b.SetMinMax(base + lo - Vector3::one() * startSize, base + hi + Vector3::one() * startSize);
    return b;
}

}  // namespace Engine
