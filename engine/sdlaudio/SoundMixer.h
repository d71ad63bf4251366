#pragma once
// The software mixer behind the sound backend: every playing source of the engine, with its
// one-shots, mixed into interleaved stereo float frames on the main thread. It follows the sources'
// state as the engine tells it (play, stop, pause, one-shots) and reads their volume, pitch, loop
// and place at every mix, so a pitch or volume set in a frame sounds from the next mix on.
//
// Volume is the source's effective volume (its own × its mixer group's decibels as gain × the
// listener's volume). A positional source (spatial blend above 0) is attenuated by its distance to
// the listener (full up to the minimum distance, minimum ÷ distance beyond it, silent past the
// maximum) and panned by the side of the listener it is on; spatial blend mixes flat and positional.
#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioListener;

// A clip's samples as floats, interleaved by channel.
struct ClipSamples {
    int channels = 1;
    int frequency = 44100;
    std::vector<float> data;
    int frames() const { return channels > 0 ? static_cast<int>(data.size() / static_cast<size_t>(channels)) : 0; }
};

// Reads a PCM (8, 16, 24, 32 bit) or float WAVE file's samples; false with the reason in `error`.
bool DecodeWave(const std::string& bytes, ClipSamples& out, std::string& error);

class SoundMixer : public AudioBackend {
public:
    explicit SoundMixer(int frequency = 44100);

    bool sounds() const override { return true; }
    void OnPlay(AudioSource& source) override;
    void OnStop(AudioSource& source) override;
    void OnPause(AudioSource& source, bool paused) override;
    void OnPlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void OnSourceDestroyed(AudioSource& source) override;

    // Mixes `frames` stereo frames into `out` (resized to 2 × frames), advancing what plays.
    void Mix(int frames, std::vector<float>& out);
    int frequency() const { return frequency_; }
    // Sources and one-shots sounding now.
    int voiceCount() const;
    // The clip's samples (decoded once; silent and empty for clips that have none).
    const ClipSamples* SamplesOf(const AudioClip& clip);

private:
    struct Voice {
        Ref<AudioClip> clip;
        const ClipSamples* samples = nullptr;
        double cursor = 0;  // in clip frames
        float volumeScale = 1;
        bool main = false;  // the source's own clip (looping, pitch and time follow the source)
    };
    struct Track {
        Ref<AudioSource> source;  // a source may end by itself and go without a word
        std::vector<Voice> voices;
    };
    Track& TrackOf(AudioSource& s);
    AudioListener* Listener();
    void Gains(const AudioSource& s, const AudioListener* l, float& left, float& right) const;

    int frequency_;
    std::map<AudioSource*, Track> tracks_;
    std::map<const AudioClip*, std::pair<Ref<AudioClip>, std::unique_ptr<ClipSamples>>> samples_;
    Ref<AudioListener> listener_;
};

}  // namespace Engine
