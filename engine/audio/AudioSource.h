#pragma once
// Sound sources and the listener. A source plays its clip (once or looping) and any number of
// overlapping one-shot clips; its playback time advances with the frame's real time times its
// pitch (sound does not slow down with the game's time scale), and it stops at the clip's end
// unless it loops. Disabling a source stops it. AudioListener::SetPause holds every source.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <vector>

namespace Engine {

class AudioSource final : public Behaviour {
    VANTOR_COMPONENT(AudioSource, Behaviour, "Engine.AudioSource")
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip* clip() const { return clip_.get(); }
    void SetClip(AudioClip* clip) { clip_ = clip; }
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    // 0..1.
    float volume() const { return volume_; }
    void SetVolume(float v);
    // -3..3; 1 is normal speed.
    float pitch() const { return pitch_; }
    void SetPitch(float v);
    // 0 flat (2D) .. 1 fully positional.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float v);
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float v);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float v);
    bool mute() const { return mute_; }
    void SetMute(bool v) { mute_ = v; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool v) { ignoreListenerPause_ = v; }
    AudioMixerGroup* outputAudioMixerGroup() const { return output_.get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* g) { output_ = g; }

    // Starts the clip from the beginning (nothing without a clip; a warning on a disabled source).
    void Play();
    // Stops the clip and every one-shot; the time goes back to 0.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause (or Play, from the start) goes on.
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever plays already. A null clip is logged and skipped.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot is playing and not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // The clip's playback position in seconds.
    float time() const { return time_; }
    void SetTime(float seconds);
    // One-shots still playing.
    size_t oneShotCount() const { return voices_.size(); }
    // What a backend outputs: volume × the group's gain × the listener's volume (0 when muted).
    float effectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip_)
            .Field("loop", &AudioSource::loop_)
            .Field("volume", &AudioSource::volume_)
            .Field("pitch", &AudioSource::pitch_)
            .Field("spatialBlend", &AudioSource::spatialBlend_)
            .Field("minDistance", &AudioSource::minDistance_)
            .Field("maxDistance", &AudioSource::maxDistance_)
            .Field("mute", &AudioSource::mute_)
            .Field("playOnAwake", &AudioSource::playOnAwake_)
            .Field("outputAudioMixerGroup", &AudioSource::output_);
    }

private:
    friend class AudioSystem;
    struct Voice {
        Ref<AudioClip> clip;
        float volumeScale;
        float time;
    };
    void Advance(float seconds);

    Ref<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;
    Ref<AudioMixerGroup> output_;

    bool playing_ = false;  // the clip (not the one-shots)
    bool paused_ = false;
    float time_ = 0.0f;
    std::vector<Voice> voices_;
};

class AudioListener final : public Behaviour {
    VANTOR_COMPONENT(AudioListener, Behaviour, "Engine.AudioListener")
public:
    // Holds every source that does not ignore the listener's pause.
    static bool pause();
    static void SetPause(bool paused);
    // 0..1, over everything.
    static float volume();
    static void SetVolume(float v);
};

}  // namespace Engine
