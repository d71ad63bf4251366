/*
 * Keeps time for playing sources and tells the backend about their changes. A source enters a
 * shared list when constructed and leaves it when destroyed; the first Play or PlayOneShot
 * registers a frame-start system whose Step advances the sources that are playing and not held by
 * a pause. Positions and endings are worked out here from the clip's length, not asked from the
 * backend. Play, Stop and Pause update the source first and call the backend afterwards.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/detail/World.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

struct AudioState {
    std::vector<AudioSource*> sources;  // every source that exists, templates included
    std::vector<AudioSource*> stepping;  // Step's copy, kept so that a frame allocates nothing
    std::unique_ptr<AudioBackend> backend = std::make_unique<AudioBackend>();
    int stepToken = 0;  // the frame-start system, once a source has played
    bool headless = true;  // the default backend
    bool listenerPaused = false;
    float listenerVolume = 1.0f;
};
AudioState& A() {
    // Never destroyed: sources still alive at exit unregister themselves from it.
    static AudioState* a = new AudioState;
    return *a;
}

void ForgetStep() {
    // The loop's systems are cleared by a reset; the listener starts over too.
    A().stepToken = 0;
    A().listenerPaused = false;
    A().listenerVolume = 1.0f;
}
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&ForgetStep);
    return true;
}();

void EnsureStep() {
    // The token prevents a second registration, which would advance the sources twice per frame.
    // ForgetStep sets it back to 0, so the next Play or PlayOneShot registers again.
    if (A().stepToken != 0) return;
    A().stepToken = Runtime::AddSystem(Runtime::Phase::FrameStart, [] { AudioSystem::Step(Time::unscaledDeltaTime()); });
}

}  // namespace

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Must be read before the next line moves the pointer away. A null argument brings back the
    // default backend, so callers can dereference A().backend without a check.
    A().headless = !backend;
    A().backend = backend ? std::move(backend) : std::make_unique<AudioBackend>();
}

AudioBackend& AudioSystem::backend() { return *A().backend; }
bool AudioSystem::sounds() { return A().backend->sounds(); }

void AudioSystem::Step(float seconds) {
    // A copy where a backend's callbacks may create or destroy sources; the headless one has none.
    std::vector<AudioSource*>& sources = A().headless ? A().sources : A().stepping;
    if (!A().headless) sources.assign(A().sources.begin(), A().sources.end());
    for (AudioSource* s : sources) {
        if (!s->playing_ && s->voices_.empty()) continue;
        // ignoreListenerPause_ lifts only the listener's pause; the source's own pause still holds
        // it.
        if (s->paused_ || (A().listenerPaused && !s->ignoreListenerPause_)) continue;
        s->Advance(seconds);
    }
    A().backend->OnFrame(seconds);
}

AudioSource::AudioSource() { A().sources.push_back(this); }

AudioSource::~AudioSource() {
    auto& v = A().sources;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Tells the backend only about a source that still has a clip or one-shot under way, paused
    // ones included.
    if (playing_ || !voices_.empty()) A().backend->OnSourceDestroyed(*this);
}

void AudioSource::SetVolume(float v) { volume_ = Mathf::Clamp01(v); }
void AudioSource::SetPitch(float v) { pitch_ = Mathf::Clamp(v, -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float v) { spatialBlend_ = Mathf::Clamp01(v); }
void AudioSource::SetMinDistance(float v) { minDistance_ = Mathf::Max(0.0f, v); }
void AudioSource::SetMaxDistance(float v) { maxDistance_ = Mathf::Max(minDistance_, v); }

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    playing_ = true;
    // One flag covers the clip and the one-shots, so Play on a paused source also lets its held
    // one-shots go on.
    paused_ = false;
    time_ = 0.0f;
    EnsureStep();
    A().backend->OnPlay(*this);
}

void AudioSource::Stop() {
    // Taken before the state is cleared, so that stopping an idle source, as OnDisable may do,
    // sends no OnStop.
    const bool was = playing_ || !voices_.empty();
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    voices_.clear();
    if (was) A().backend->OnStop(*this);
}

void AudioSource::Pause() {
    if (paused_ || (!playing_ && voices_.empty())) return;
    paused_ = true;
    A().backend->OnPause(*this, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    A().backend->OnPause(*this, false);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    // paused_ is left alone: on a paused source the new voice does not advance until UnPause or
    // Play.
    voices_.push_back({clip, volumeScale, 0.0f});
    EnsureStep();
    A().backend->OnPlayOneShot(*this, *clip, volumeScale);
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !voices_.empty()); }

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->length() : 0.0f;
    time_ = Mathf::Clamp(seconds, 0.0f, length);
}

// Volume 0.5, listener volume 0.5 and a group at -20 dB give 0.5 * 0.5 * 0.1 = 0.025. A one-shot's
// volumeScale is not included; the backend gets it through OnPlayOneShot.
float AudioSource::effectiveVolume() const {
    if (mute_) return 0.0f;
    float gain = volume_ * A().listenerVolume;
    if (AudioMixerGroup* g = output_.get(); g && g->audioMixer())
        gain *= AudioMixer::DecibelsToGain(g->audioMixer()->GroupDecibels(g));
    return gain;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float seconds) {
    const float step = seconds * pitch_;
    if (playing_) {
        AudioClip* c = clip_.get();
        const float length = c ? c->length() : 0.0f;
        time_ = std::max(0.0f, time_ + step);
        // SetClip(nullptr) does not stop a playing source, so a missing clip is caught here.
        if (!c) {
            playing_ = false;
            time_ = 0.0f;
        } else if (time_ >= length) {
            // Keeping the remainder holds the loop in time: 2.25 s in a 2 s clip goes on at 0.25
            // s. The length test keeps a zero divisor from fmod, which would return NaN.
            if (loop_ && length > 0.0f) {
                time_ = std::fmod(time_, length);
            } else if (!loop_) {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    // One-shots use the size of the pitch without its sign, so they also reach their end at a
    // negative pitch; at pitch 0 they stay where they are.
    for (auto& v : voices_) v.time += std::fabs(step);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.clip || v.time >= v.clip->length(); }),
                  voices_.end());
}

bool AudioListener::pause() { return A().listenerPaused; }
void AudioListener::SetPause(bool paused) { A().listenerPaused = paused; }
float AudioListener::volume() { return A().listenerVolume; }
void AudioListener::SetVolume(float v) { A().listenerVolume = Mathf::Clamp01(v); }

}  // namespace Engine
