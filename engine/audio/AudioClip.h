#pragma once
// Audio clips, loaded by resource path. A clip is known from either file kind, searched in the
// resource roots like every resource:
//   <path>.wav         a RIFF/WAVE file; its header gives the channels, the rate and the length
//   <path>.audio.json  {"length": seconds, "channels": n, "frequency": hz} (clip facts only, for
//                      sounds that ship elsewhere and for tests)
// The headless backend needs only these facts; a sound backend reads the samples itself.
#include "engine/audio/AssetRef.h"
#include "engine/core/BasicFields.h"
#include "engine/core/Object.h"
#include "engine/core/Type.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class AudioClip final : public Object {
    VANTOR_ASSET(AudioClip, Object, "Engine.AudioClip")
public:
    AudioClip() = default;
    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const { return samples_; }
    // The path it was loaded by (its name for clips made in code).
    const std::string& resourcePath() const { return path_; }
    // The file the clip was read from (empty for clips made in code).
    const std::string& filePath() const { return file_; }

    // Cached until the engine is reset or UnloadAll. Null when there is no such clip; null with an
    // error log when its file is unreadable or malformed, or the path is refused.
    static AudioClip* Load(std::string_view path);
    // A clip made in code; it lives until the engine is reset or UnloadAll (Load never finds it).
    static AudioClip* Create(std::string name, int lengthSamples, int channels, int frequency);
    static void UnloadAll();

    // Reads the facts of a WAVE file from its first bytes (the whole file's size given when only
    // its head was read); false when they are not a PCM or float WAVE file.
    static bool ReadWaveHeader(std::string_view bytes, int& channels, int& frequency, int& samples,
                               std::uint64_t fileSize = 0);

private:
    std::string name_;
    std::string path_;
    std::string file_;
    int channels_ = 1;
    int frequency_ = 44100;
    int samples_ = 0;
};

// A clip field names its resource path: "Audio/Click".
template <>
struct FieldTraits<Ref<AudioClip>> : detail::PathRefTraits<AudioClip, &AudioClip::Load> {};

}  // namespace Engine
