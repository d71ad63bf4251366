#pragma once
// The bike's voice: an engine note whose pitch climbs through six gears with the speed (rivals have
// none), and clips for start, drift, wall impact and rub, boost start and stop, landing and crash.
// Each clip owns a positional audio source on a child of the bike and fades its volume a step a
// frame toward the level a play asks for.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "race/bike/BikeBase.h"

namespace Engine {
class AudioSource;
class Collision;
}  // namespace Engine

namespace Game {

struct BikeAudioClip {
    Engine::Ref<Engine::AudioClip> Clip;
    float Volume = 1;
    bool Loop = false;
    bool PlayOnAwake = false;
    float FadeDelta = 1;

    Engine::AudioSource* Source() const { return source_.get(); }
    float targetVolume() const { return _targetVolume; }

    // A child "audio <clip>" of the parent with a positional source routed to the effects group,
    // playing at once when PlayOnAwake; the fade runs on the parent.
    void Init(Engine::MonoBehaviour& parent);
    // From the start, fading in from silence to Volume.
    void Play();
    // Fades to silence (the source keeps running).
    void Stop();

private:
    // The fade moves the volume by FadeDelta a frame while the source plays, and only while it has
    // somewhere to go; with no sound device open nobody hears it, so the volume is set where the
    // fade would lead and no routine runs.
    void StartFade();
    static Engine::Routine Fade(BikeAudioClip* clip);
    Engine::Ref<Engine::AudioSource> source_;
    Engine::Ref<Engine::MonoBehaviour> parent_;
    Engine::RoutineHandle fade_;
    float _targetVolume = 0;
};

class BikeSound : public BikeBase {
    VANTOR_COMPONENT(BikeSound, BikeBase, "Game.BikeSound")
public:
    // Upshift thresholds of the engine ratio and the pitch curve's factor, one a gear.
    static constexpr float _gears[6] = {0.3f, 0.4f, 0.5f, 0.7f, 0.8f, 2.0f};
    static constexpr float a[6] = {5, 3.5f, 3, 2, 1.5f, 1};

    int currentGear = 0;
    BikeAudioClip EngineAudio, StartAudio, DriftAudio, ImpactAudio, RubAudio, BoostStartAudio, BoostStopAudio, LandAudio,
        CrashAudio;
    float rpm = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The race is over for this bike: the engine fades out, drift and boost sounds go mute.
    void Silence();
    // One engine step: the ratio toward speed ÷ boost limit, the gear, the pitch.
    void UpdateEngine(float speed, float limitBoostSpeed, bool grounded, float dt);

    static void Reflect(Engine::TypeBuilder<BikeSound>& b);

private:
    int crashToken_ = 0;
};

}  // namespace Game

namespace Engine {
template <>
struct FieldTraits<Game::BikeAudioClip> {
    static bool Read(const Value& v, Game::BikeAudioClip& out, FieldContext& ctx);
    static void Copy(Game::BikeAudioClip& dst, const Game::BikeAudioClip& src, const CloneMap& map);
    static Value Write(const Game::BikeAudioClip& c);
};
}  // namespace Engine
