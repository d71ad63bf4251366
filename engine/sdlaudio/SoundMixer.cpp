/*
 * Decodes WAVE files into float samples and mixes the playing voices into stereo frames. The play
 * callbacks add voices to a track per source, each with a cursor into samples cached per clip; Mix
 * then reads the sources' current state, adds up the voices, advances the cursors and drops what
 * has ended. Tracks and samples are keyed by address, and a Ref beside each key tells whether the
 * object there is still the same one. Voices borrow their samples from the cache, so they may use
 * them only while their clip lives.
 */
#include "engine/sdlaudio/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/platform/AtomicFile.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

// Puts the little-endian value together byte by byte, whatever the machine's order. There is no
// bounds check: the caller must make sure four bytes exist from `at`.
uint32_t U32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// Integers are scaled to -1 up to just under 1: 16-bit -32768 gives -1 and 16384 gives 0.5.
// Eight-bit samples are unsigned with silence at 128. A float that is infinite or not a number
// becomes 0, so it can't spread through the sum.
float SampleAt(const std::string& b, size_t at, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        const uint32_t u = U32(b, at);
        std::memcpy(&f, &u, 4);
        return std::isfinite(f) ? f : 0.0f;
    }
    switch (bits) {
        case 8: return (static_cast<float>(uint8_t(b[at])) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<int16_t>(U16(b, at))) / 32768.0f;
        case 24: {
            // Only the top byte is signed, which carries the sign into the upper bits: FF FF FF
            // gives -1.
            int32_t v = int32_t(uint8_t(b[at])) | int32_t(uint8_t(b[at + 1])) << 8 | int32_t(int8_t(b[at + 2])) << 16;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<int32_t>(U32(b, at))) / 2147483648.0f;
    }
}

// A failed read gives an empty string, which DecodeWave then rejects as too short.
std::string ReadAll(const std::string& file) {
    std::string error;
    auto bytes = ReadWholeFile(file, &error, {FileCap::kAsset});
    if (!bytes && !error.empty()) Debug::LogError("Can't read the sound: " + error);
    return bytes.value_or("");
}

}  // namespace

// Walks the chunks after the 12-byte header until it meets the sample data. The format chunk must
// come first, since the samples can't be interpreted without it.
bool DecodeWave(const std::string& b, ClipSamples& out, std::string& error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    uint16_t format = 0, channels = 0, bits = 0, block = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && body + 16 <= b.size()) {
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            block = U16(b, body + 12);
            bits = U16(b, body + 14);
            // The extensible format keeps the real format code in the first two bytes of its
            // subformat field, 24 bytes into the chunk.
            if (format == 0xFFFE && size >= 26 && body + 26 <= b.size()) format = U16(b, body + 24);
            haveFormat = true;
        } else if (b.compare(at, 4, "data") == 0) {
            const bool isFloat = format == 3;
            if (!haveFormat || (format != 1 && !isFloat) || channels == 0 || rate == 0 || block == 0 ||
                (isFloat && bits != 32) || (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
                block != channels * (bits / 8)) {
                error = "an unsupported sample format";
                return false;
            }
            // A file cut short yields the whole frames it still holds: 10 bytes at 4 bytes a frame
            // give 2 frames.
            const size_t held = std::min<size_t>(size, b.size() - body);
            const size_t frames = held / block;
            out.channels = channels;
            out.frequency = static_cast<int>(std::min<uint32_t>(rate, 0x7fffffff));
            out.data.resize(frames * channels);
            const int bytes = bits / 8;
            for (size_t i = 0; i < frames * channels; ++i) out.data[i] = SampleAt(b, body + i * bytes, bits, isFloat);
            return true;
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 6. The test below ends
        // the walk if the sum wraps around.
        const size_t next = body + size + (size & 1);
        if (next <= at) break;
        at = next;
    }
    error = "no sample data";
    return false;
}

// A rate of zero or less falls back to 44100, since Mix divides by it.
SoundMixer::SoundMixer(int frequency) : frequency_(frequency > 0 ? frequency : 44100) {}

SoundMixer::Track& SoundMixer::TrackOf(AudioSource& s) {
    Track& t = tracks_[&s];
    if (!t.source) t.voices.clear();  // a new source where a silently gone one was
    t.source = &s;
    return t;
}

// Replaces the source's main voice but leaves its one-shots sounding.
void SoundMixer::OnPlay(AudioSource& s) {
    Track& t = TrackOf(s);
    std::erase_if(t.voices, [](const Voice& v) { return v.main; });
    if (AudioClip* clip = s.clip()) {
        Voice v;
        v.clip = clip;
        v.samples = SamplesOf(*clip);
        // From seconds to clip frames: 0.5 s at 44100 starts at frame 22050. After this the cursor
        // moves on its own in Mix.
        v.cursor = static_cast<double>(s.time()) * (v.samples ? v.samples->frequency : 0);
        v.main = true;
        t.voices.insert(t.voices.begin(), v);
    }
}

// Drops the whole track, one-shots included.
void SoundMixer::OnStop(AudioSource& s) { tracks_.erase(&s); }
void SoundMixer::OnPause(AudioSource&, bool) {}  // the source's own flag is read at every mix
void SoundMixer::OnSourceDestroyed(AudioSource& s) { tracks_.erase(&s); }

void SoundMixer::OnPlayOneShot(AudioSource& s, const AudioClip& clip, float volumeScale) {
    Voice v;
    v.clip = const_cast<AudioClip*>(&clip);
    v.samples = SamplesOf(clip);
    v.volumeScale = volumeScale;
    TrackOf(s).voices.push_back(v);
}

// A failed decode is cached as empty samples too, so it warns once and isn't tried again while the
// clip lives. The returned pointer stays valid as the cache grows, because the entry owns the
// samples through a unique_ptr.
const ClipSamples* SoundMixer::SamplesOf(const AudioClip& clip) {
    auto it = samples_.find(&clip);
    // A clip freed since (the engine reset) may have left its address to a new one.
    if (it != samples_.end() && !it->second.first) it = samples_.erase(it), it = samples_.end();
    if (it != samples_.end()) return it->second.second.get();
    auto samples = std::make_unique<ClipSamples>();
    const std::string& file = clip.filePath();
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0) {
        std::string error;
        if (!DecodeWave(ReadAll(file), *samples, error)) {
            Debug::LogWarning("Sound of clip '" + clip.name() + "' can't be read: " + error);
            samples->data.clear();
        }
    }
    const ClipSamples* raw = samples.get();
    samples_[&clip] = {Ref<AudioClip>(const_cast<AudioClip*>(&clip)), std::move(samples)};
    return raw;
}

int SoundMixer::voiceCount() const {
    int n = 0;
    for (const auto& [s, t] : tracks_) n += static_cast<int>(t.voices.size());
    return n;
}

// The found listener is kept, and searched for again once it is gone or inactive. With none, Gains
// treats positional sounds as flat.
AudioListener* SoundMixer::Listener() {
    AudioListener* l = listener_.get();
    if (!l || !l->isActiveAndEnabled()) listener_ = l = FindObjectOfType<AudioListener>();
    return l;
}

void SoundMixer::Gains(const AudioSource& s, const AudioListener* l, float& left, float& right) const {
    const float volume = s.effectiveVolume();
    const float blend = s.spatialBlend();
    float distanceGain = 1, pan = 0;
    if (blend > 0 && l) {
        const Vector3 offset = s.transform()->position() - l->transform()->position();
        const float d = offset.magnitude();
        // The floor keeps the distance division defined, and the maximum is never below the
        // minimum. With 1 and 10, a distance of 4 gives 0.25 and 12 gives 0.
        const float minD = std::max(s.minDistance(), 0.001f), maxD = std::max(s.maxDistance(), minD);
        distanceGain = d <= minD ? 1.0f : d >= maxD ? 0.0f : minD / d;
        if (d > 1e-4f) pan = std::clamp(Vector3::Dot(offset / d, l->transform()->right()), -1.0f, 1.0f);
    }
    // With blend 0.5 and distance gain 0.25 the factor is 0.5 + 0.125 = 0.625.
    const float gain = volume * (1 - blend + blend * distanceGain);
    // Equal power across the sides, unity for a sound straight ahead.
    const float angle = (pan * blend + 1) * 0.25f * 3.14159265f;
    // Straight ahead the angle is 45 degrees and both sides get 1; fully right gives 0 and about
    // 1.41.
    left = gain * std::cos(angle) * 1.41421356f;
    right = gain * std::sin(angle) * 1.41421356f;
}

void SoundMixer::Mix(int frames, std::vector<float>& out) {
    out.assign(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (frames <= 0) return;
    const AudioListener* listener = Listener();
    const bool listenerPaused = AudioListener::pause();
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        Track& t = it->second;
        AudioSource* s = t.source.get();
        const bool silent = std::none_of(t.voices.begin(), t.voices.end(), [](const Voice& v) { return v.clip; });
        // Sources can end without a callback, so finished tracks are cleared here. A paused source
        // keeps its track.
        if (!s || silent || (!s->isPlaying() && !s->isPaused())) {
            it = tracks_.erase(it);
            continue;
        }
        // Skipped without moving the cursors, so the voices resume where they were.
        if (s->isPaused() || (listenerPaused && !s->ignoreListenerPause()) || !s->isActiveAndEnabled()) {
            ++it;
            continue;
        }
        float left = 0, right = 0;
        Gains(*s, listener, left, right);
        const float pitch = s->pitch();
        for (Voice& v : t.voices) {
            const ClipSamples* c = v.clip ? v.samples : nullptr;
            const int n = c ? c->frames() : 0;
            if (n == 0) {
                v.clip = nullptr;
                continue;
            }
            // Clip frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz advances 0.5.
            // A negative pitch plays the main voice backwards; one-shots start at 0 and use its
            // size only.
            const double step = static_cast<double>(v.main ? pitch : std::fabs(pitch)) * c->frequency / frequency_;
            const bool loop = v.main && s->loop();
            const float l = left * v.volumeScale, r = right * v.volumeScale;
            const int ch = c->channels;
            for (int f = 0; f < frames; ++f) {
                if (v.cursor >= n || v.cursor < 0) {
                    if (!loop) {
                        v.clip = nullptr;
                        break;
                    }
                    // Keeps the overshoot so the loop stays in time: with 100 frames, 100.5
                    // becomes 0.5 and -0.25 becomes 99.75.
                    v.cursor = std::fmod(v.cursor, static_cast<double>(n));
                    if (v.cursor < 0) v.cursor += n;
                }
                const int i = static_cast<int>(v.cursor);
                const float frac = static_cast<float>(v.cursor - i);
                // The last frame blends into the first when looping, otherwise into itself, so
                // nothing is read past the end.
                const int j = i + 1 < n ? i + 1 : (loop ? 0 : i);
                const float* a = &c->data[static_cast<size_t>(i) * ch];
                const float* b = &c->data[static_cast<size_t>(j) * ch];
                const float sl = a[0] + (b[0] - a[0]) * frac;
                // Mono feeds both sides; channels beyond the second aren't mixed.
                const float sr = ch > 1 ? a[1] + (b[1] - a[1]) * frac : sl;
                out[2 * f] += sl * l;
                out[2 * f + 1] += sr * r;
                v.cursor += step;
            }
        }
        // Voices that ended had their clip set to null and are removed only now, since the loop
        // above was walking the list.
        std::erase_if(t.voices, [](const Voice& v) { return !v.clip; });
        ++it;
    }
    // A soft knee instead of hard clipping when many sounds add up.
    for (float& x : out)
        if (x > 0.8f || x < -0.8f) x = std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) / 0.2f), x);
}

}  // namespace Engine
