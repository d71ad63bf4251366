/*
 * Advances small visual animations from per-frame updates, enable hooks and one routine that
 * restarts itself. Texture offsets and sheet cells are kept in the components and pushed to the
 * material, never read back from it. Methods that work on a renderer, line, particle system or
 * trail do nothing while that reference is empty.
 */
#include "race/effects/Animators.h"

#include <cmath>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Game {

using Engine::Vector2;
using Engine::Vector3;

namespace {
// A write to the shared material shows on the other renderers that use it too.
void SetOffset(Engine::Renderer* r, bool shared, const std::string& property, Vector2 offset) {
    if (!r) return;
    Engine::Material* m = shared ? r->sharedMaterial() : r->material();
    if (m) m->SetTextureOffset(property, offset);
}
}  // namespace

void UVMove::Awake() {
    if (!Renderer) Renderer = GetComponent<Engine::Renderer>();
}
void UVMove::Update() {
    // The offset is not wrapped: 0.5 a second reaches 5 after ten seconds, so continuous scrolling
    // needs a texture that repeats.
    _offset += Speed * Engine::Time::deltaTime();
    SetOffset(Renderer.get(), SharedMaterial, PropertyName, _offset);
}

void UVChange::Awake() {
    if (!Renderer) Renderer = GetComponent<Engine::Renderer>();
    _timer = 0;
    _flag = 1;
}
void UVChange::Update() {
    _timer += Engine::Time::deltaTime();
    if (_timer <= Rate) return;
    // The sign flips each time, so the texture switches between two positions: an Offset of 0.5
    // gives 0.5, 0, 0.5 and so on.
    _offset += Offset * static_cast<float>(_flag);
    SetOffset(Renderer.get(), SharedMaterial, PropertyName, _offset);
    // Time beyond Rate is dropped here, not carried into the next interval.
    _timer = 0;
    _flag = -_flag;
}

void LineSpriteSheetaAnimation::OnEnable() {
    timer = 0;
    // An FPS of 10 gives 0.1 s per cell; zero or less falls back to one cell a second instead of
    // dividing by zero.
    SPF = FPS > 0 ? 1.0f / static_cast<float>(FPS) : 1.0f;
    const int columns = static_cast<int>(SheetSize.x), rows = static_cast<int>(SheetSize.y);
    frame = Vector2(0, 0);
    if (randomStarting) {
        frame.x = static_cast<float>(Engine::Random::Range(0, columns));
        frame.y = static_cast<float>(Engine::Random::Range(0, rows));
    }
    // The scale shrinks the view to one cell: a sheet of 4 by 2 gives 0.25 by 0.5.
    if (Engine::LineRenderer* line = Trail.get())
        if (Engine::Material* m = line->material())
            m->SetTextureScale("_MainTex", Vector2(1 / SheetSize.x, 1 / SheetSize.y));
}

void LineSpriteSheetaAnimation::Update() {
    timer += Engine::Time::deltaTime();
    if (timer < SPF) return;
    // Subtracting keeps the remainder, so the average rate holds, with at most one cell advanced
    // per Update.
    timer -= SPF;
    // Cells run along a row and then on to the next: on a 4 by 2 sheet, (3, 0) leads to (0, 1) and
    // (3, 1) wraps to (0, 0).
    frame.x += 1;
    if (frame.x >= SheetSize.x) {
        frame.x = 0;
        frame.y += 1;
        if (frame.y >= SheetSize.y) frame.y = 0;
    }
    if (Engine::LineRenderer* line = Trail.get())
        if (Engine::Material* m = line->material())
            m->SetTextureOffset("_MainTex", Vector2(frame.x / SheetSize.x, frame.y / SheetSize.y));
}

void RealTimeParticle::Awake() { _particle = GetComponent<Engine::ParticleSystem>(); }
void RealTimeParticle::Update() {
    Engine::ParticleSystem* p = _particle.get();
    // Steps in only while the time scale is practically zero; otherwise the engine's own playback
    // moves the particles.
    if (!p || std::fabs(Engine::Time::timeScale()) >= 0.000001f) return;
    // Real frame time replaces the stopped game time. Play follows so that the system is left
    // playing after the manual step.
    p->Simulate(Engine::Time::unscaledDeltaTime(), false, false);
    p->Play(false);
}

void ResetParticle::Awake() {
    if (!Particle) Particle = GetComponent<Engine::ParticleSystem>();
}
void ResetParticle::OnEnable() {
    if (Engine::ParticleSystem* p = Particle.get()) p->Clear(WithChildren);
}

void ResetTrail::Awake() {
    if (!Trail) Trail = GetComponent<Engine::TrailRenderer>();
}
void ResetTrail::OnEnable() {
    if (Engine::TrailRenderer* t = Trail.get()) t->Clear();
}

void RotateParticles::Update() { transform()->Rotate(Vector3::up(), mprSpeed, Engine::Space::World); }

void Rotate::Update() {
    transform()->Rotate(eulerAngle * (timeScale ? Engine::Time::deltaTime() : Engine::Time::unscaledDeltaTime()));
}

void RotateTransform::Update() {
    Engine::Transform* t = transform();
    // Multiplying on the right turns the object about its own axes, not its parent's.
    t->SetLocalRotation(t->localRotation() * Engine::Quaternion::Euler(Speed * Engine::Time::deltaTime()));
}

void Move::Update() { transform()->Translate(speed * Engine::Time::deltaTime()); }

void RandomPos::Start() {
    startPosition = transform()->position();
    StartRoutine(Jitter());
}
void RandomPos::OnEnable() { StartRoutine(Jitter()); }

// One hop per run: with the defaults it waits between 1 and 2.5 seconds, moves the object and
// starts the next run.
Engine::Routine RandomPos::Jitter() {
    co_await Engine::WaitForSeconds(updateTime + Engine::Random::Range(0.0f, maxRandomTime));
    Engine::Transform* t = transform();
    // Drawn one after the other, so the sequence is the same on every build.
    const float u1 = Engine::Random::Range(-range, range);
    const float u2 = Engine::Random::Range(-range, range);
    const float u3 = Engine::Random::Range(-range, range);
    // The offset is measured from startPosition, not from the current place, so repeated hops
    // cannot drift away.
    t->SetPosition(startPosition - t->right() * u1 + t->up() * u2 - t->forward() * u3);
    StartRoutine(Jitter());
}

}  // namespace Game
