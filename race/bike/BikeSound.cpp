/*
 * Turns events from the bike's control and state machine into clip plays, and its speed into
 * engine pitch. Start gives the clips their audio sources before it subscribes, so a handler finds
 * a source to play on. Handlers that set a clip's Volume do so before Play, because Play copies
 * Volume into the level the fade aims at. The fade is a routine on the bike component, at most one
 * a clip, and it reads that level anew every frame. The field traits at the end load, clone and
 * save a clip's authored settings.
 */
#include "race/bike/BikeSound.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "foundation/audio/SfxManager.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeState.h"
#include "race/scene/LayersAndTags.h"

namespace Game {

using Engine::Mathf;

// ---- one clip ----

void BikeAudioClip::Init(Engine::MonoBehaviour& parent) {
    Engine::GameObject* g = Engine::GameObject::Create("audio " + (Clip ? Clip->name() : std::string()));
    g->transform()->SetParent(parent.transform(), false);
    auto* s = g->AddComponent<Engine::AudioSource>();
    if (SfxManager* sfx = SfxManager::Ins()) s->SetOutputAudioMixerGroup(sfx->SfxGroup.get());
    s->SetPlayOnAwake(PlayOnAwake);
    s->SetSpatialBlend(1);
    s->SetClip(Clip.get());
    s->SetLoop(Loop);
    s->SetMinDistance(5);
    s->SetMaxDistance(100);
    source_ = s;
    parent_ = &parent;
    _targetVolume = Volume;
    if (PlayOnAwake) s->Play();
    // Without PlayOnAwake the source is not playing yet, so this returns at once and the fade
    // waits for the first Play.
    StartFade();
}

void BikeAudioClip::Play() {
    _targetVolume = Volume;
    if (Engine::AudioSource* s = source_.get()) {
        // The volume drops to 0 so that the clip fades in, and the source must be playing before
        // StartFade, which ignores one that is not.
        s->SetVolume(0);
        s->Play();
    }
    StartFade();
}

// A fade already under way is not restarted: it sees the new target of 0 on its next frame and
// turns round from the volume it has reached.
void BikeAudioClip::Stop() {
    _targetVolume = 0;
    StartFade();
}

void BikeAudioClip::StartFade() {
    Engine::AudioSource* s = source_.get();
    if (!s || !s->isPlaying() || s->volume() == _targetVolume) return;
    if (!Engine::AudioSystem::sounds()) {
        s->SetVolume(_targetVolume);
        return;
    }
    Engine::MonoBehaviour* parent = parent_.get();
    // A second routine on the same clip would move the volume two steps a frame, so a running one
    // is left to pick up the new target.
    if (parent && !fade_.IsRunning()) fade_ = parent->StartRoutine(Fade(this));
}

// The raw clip pointer holds because the clip is a member of the component that runs the routine.
// MoveTowards stops exactly on the target, so the equality test can end the loop: from 0 to 1 with
// a FadeDelta of 0.25 takes four frames.
Engine::Routine BikeAudioClip::Fade(BikeAudioClip* clip) {
    for (;;) {
        co_await Engine::NextFrame{};
        Engine::AudioSource* s = clip->source_.get();
        if (!s || !s->isPlaying()) co_return;
        s->SetVolume(Mathf::MoveTowards(s->volume(), clip->_targetVolume, clip->FadeDelta));
        if (s->volume() == clip->_targetVolume) co_return;
    }
}

// ---- the bike's voice ----

void BikeSound::Start() {
    // Rivals have no engine.
    if (!CompareTag(Tags::Ins()->Enemy)) {
        // A rival's engine clip is never initialised and so has no source, which UpdateEngine and
        // StartFade both treat as nothing to do.
        EngineAudio.Init(*this);
        EngineAudio.Play();
    }
    for (BikeAudioClip* c : {&StartAudio, &DriftAudio, &ImpactAudio, &RubAudio, &BoostStartAudio, &BoostStopAudio, &LandAudio,
                             &CrashAudio})
        c->Init(*this);

    // The handlers on the control are not removed in OnDestroy; the Ref tested in each one makes
    // them do nothing once this component is gone.
    Engine::Ref<BikeSound> self(this);
    if (BikeControl* control = bikeControl()) {
        control->OnGround += [self](float airTime) {
            if (!self) return;
            // An airTime of 0.4 lands at volume 0.4, and 1 or more at full volume.
            self->LandAudio.Volume = Mathf::Clamp01(airTime);
            self->LandAudio.Play();
        };
        control->OnBoost += [self](bool on) {
            if (self) (on ? self->BoostStartAudio : self->BoostStopAudio).Play();
        };
        control->OnDrift += [self](bool on) {
            if (!self) return;
            if (on)
                self->DriftAudio.Play();
            else
                self->DriftAudio.Stop();
        };
        control->OnImpact += [self](const Engine::Collision& c) {
            if (!self) return;
            // A relative velocity of 50 gives a volume of 0.5.
            self->ImpactAudio.Volume = c.relativeVelocity.magnitude() * 0.01f;
            self->ImpactAudio.Play();
        };
        control->OnRub += [self](const Engine::Collision& c, bool on) {
            if (!self) return;
            // Rubbing counts double for the same velocity: 25 already gives 0.5. When the rub ends
            // the value goes unheard, as Stop aims at 0.
            self->RubAudio.Volume = c.relativeVelocity.magnitude() * 0.02f;
            if (on)
                self->RubAudio.Play();
            else
                self->RubAudio.Stop();
        };
        control->OnRubStay += [self](const Engine::Collision& c) {
            if (self) self->RubAudio.Volume = c.relativeVelocity.magnitude() * 0.01f;  // heard at its next play
        };
    }
    if (BikeState* state = bikeState())
        crashToken_ = state->Fsm.OnCrashIn.Add([self](const std::any&) {
            if (self) self->CrashAudio.Play();
        });
}

void BikeSound::OnDestroy() {
    // A token of 0 means that no crash handler was added, so there is nothing to remove.
    if (BikeState* state = bikeState(); state && crashToken_) state->Fsm.OnCrashIn.Remove(crashToken_);
    crashToken_ = 0;
}

void BikeSound::Update() {
    const BikeControl* control = bikeControl();
    if (!control) return;
    UpdateEngine(control->Speed(), control->bikeSetting.LimitBoostSpeed, control->Grounded(), Engine::Time::deltaTime());
}

void BikeSound::Silence() {
    EngineAudio.Stop();
    // No event handler sets the Volume of these three, so the 0 written here lasts and later drift
    // or boost events play them silently. Setting the source's volume as well cuts them off at
    // once, while the engine above is left to fade.
    for (BikeAudioClip* clip : {&DriftAudio, &BoostStartAudio, &BoostStopAudio}) {
        clip->Volume = 0;
        clip->Stop();
        if (Engine::AudioSource* s = clip->Source()) s->SetVolume(0);
    }
}

void BikeSound::UpdateEngine(float speed, float limitBoostSpeed, bool grounded, float dt) {
    Engine::AudioSource* engine = EngineAudio.Source();
    if (!engine) return;
    // The ratio changes by at most 1 a second, so a sudden stop is heard as a falling note. A
    // boost limit of 0 counts as ratio 0 and avoids the division.
    rpm = Mathf::MoveTowards(rpm, limitBoostSpeed != 0 ? speed / limitBoostSpeed : 0.0f, dt);
    if (!grounded) rpm *= 0.7f;
    // At ratio 0.3 first gear asks for 5 * 0.09 + 0.5 = 0.95 and second for 3.5 * 0.09 + 0.5 =
    // 0.815, so an upshift drops the note. At rest the pitch settles at 0.5.
    const float p = a[currentGear] * rpm * rpm + 0.5f;
    const float pitch = engine->pitch();
    // Upshifts happen only while the pitch is rising and downshifts only while it is not, one gear
    // a step at most. The new gear's curve is first used on the next step, since p is already
    // worked out.
    if (p > pitch) {
        if (rpm > _gears[currentGear] && currentGear < 5) ++currentGear;
    } else if (currentGear > 0 && rpm < _gears[currentGear - 1]) {
        --currentGear;
    }
    engine->SetPitch(Mathf::Lerp(pitch, p, dt * 20));
    // The scrape follows the engine's note; on a rival the early return above leaves its pitch
    // alone.
    if (Engine::AudioSource* rub = RubAudio.Source()) rub->SetPitch(engine->pitch());
}

void BikeSound::Reflect(Engine::TypeBuilder<BikeSound>& b) {
    b.Field("EngineAudio", &BikeSound::EngineAudio)
        .Field("StartAudio", &BikeSound::StartAudio)
        .Field("DriftAudio", &BikeSound::DriftAudio)
        .Field("ImpactAudio", &BikeSound::ImpactAudio)
        .Field("RubAudio", &BikeSound::RubAudio)
        .Field("BoostStartAudio", &BikeSound::BoostStartAudio)
        .Field("BoostStopAudio", &BikeSound::BoostStopAudio)
        .Field("LandAudio", &BikeSound::LandAudio)
        .Field("CrashAudio", &BikeSound::CrashAudio);
}

}  // namespace Game

namespace Engine {

// Accepts a clip reference alone or a map of settings. Members absent from the map keep the value
// they had, and a member of the wrong type fails the read, with the ones before it already stored.
bool FieldTraits<Game::BikeAudioClip>::Read(const Value& v, Game::BikeAudioClip& out, FieldContext& ctx) {
    if (v.kind == Value::Kind::String) return FieldTraits<Ref<AudioClip>>::Read(v, out.Clip, ctx);  // a bare clip
    if (v.kind != Value::Kind::Map) return false;
    if (const Value* c = v.Find("Clip"); c && !FieldTraits<Ref<AudioClip>>::Read(*c, out.Clip, ctx)) return false;
    for (auto [name, f] : {std::pair{"Volume", &out.Volume}, std::pair{"FadeDelta", &out.FadeDelta}})
        if (const Value* x = v.Find(name)) {
            if (!x->IsNumber()) return false;
            *f = static_cast<float>(x->AsDouble());
        }
    for (auto [name, f] : {std::pair{"Loop", &out.Loop}, std::pair{"PlayOnAwake", &out.PlayOnAwake}})
        if (const Value* x = v.Find(name)) {
            if (x->kind != Value::Kind::Bool) return false;
            *f = x->b;
        }
    return true;
}

// Copies the authored settings only. The source, parent, fade and target belong to one bike, and a
// clone gets its own from Init.
void FieldTraits<Game::BikeAudioClip>::Copy(Game::BikeAudioClip& dst, const Game::BikeAudioClip& src, const CloneMap&) {
    dst.Clip = src.Clip;
    dst.Volume = src.Volume;
    dst.Loop = src.Loop;
    dst.PlayOnAwake = src.PlayOnAwake;
    dst.FadeDelta = src.FadeDelta;
}

Value FieldTraits<Game::BikeAudioClip>::Write(const Game::BikeAudioClip& c) {
    Value v;
    v.kind = Value::Kind::Map;
    v.members.emplace_back("Clip", FieldTraits<Ref<AudioClip>>::Write(c.Clip));
    v.members.emplace_back("Volume", Value(c.Volume));
    v.members.emplace_back("Loop", Value(c.Loop));
    v.members.emplace_back("PlayOnAwake", Value(c.PlayOnAwake));
    v.members.emplace_back("FadeDelta", Value(c.FadeDelta));
    return v;
}

}  // namespace Engine
