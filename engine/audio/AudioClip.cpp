/*
 * Finds audio clips by resource path and keeps their format and length; no sound data is held
 * here. Load returns the same clip for a path until UnloadAll, taking the numbers from a WAVE
 * header or, when there is no .wav, from an .audio.json that states them. Create makes clips that
 * have no file. Two lists own the clips and callers get raw pointers, which stop being valid when
 * UnloadAll runs, directly or through the reset hook.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/core/detail/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
namespace {

std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Clips() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

// Created clips live apart from the loaded ones, so Load never finds them and equal names can
// coexist. Growth of the vector moves the owning pointers, not the clips, so pointers already
// handed out stay valid.
std::vector<std::unique_ptr<AudioClip>>& Made() {
    static std::vector<std::unique_ptr<AudioClip>> made;
    return made;
}

[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&AudioClip::UnloadAll);
    return true;
}();

// Assembles little-endian bytes whatever the host's order or alignment: 44 AC 00 00 (hex) gives
// 44100. Going through uint8_t prevents sign extension. The caller makes sure four bytes are
// there.
uint32_t U32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// The head of a file (where a WAVE file's chunk headers sit) and the file's whole size.
bool ReadHead(const std::string& file, std::string& head, uint64_t& size) {
    // Opening at the end makes tellg report the file's size; the seek then goes back for the read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    size = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    head.resize(static_cast<size_t>(std::min<uint64_t>(size, 64 * 1024)));
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return static_cast<bool>(in);
}

std::string BaseName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// Walks the chunks after the 12-byte RIFF header until "data". `b` may be just the file's head,
// with `fileSize` giving the full size. The outputs are written only on success, and `samples`
// counts frames, not single channel values.
bool AudioClip::ReadWaveHeader(std::string_view b, int& channels, int& frequency, int& samples, uint64_t fileSize) {
    // Keeps `fileSize - body` below from wrapping: the loop condition holds `body` within `b`.
    if (fileSize < b.size()) fileSize = b.size();
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return false;
    size_t at = 12;
    uint16_t format = 0, chans = 0, blockAlign = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            // The fields read here lie in the chunk's first 16 bytes; anything longer is stepped
            // over by its size.
            if (size < 16 || body + 16 > b.size()) return false;
            format = U16(b, body);
            chans = U16(b, body + 2);
            rate = U32(b, body + 4);
            blockAlign = U16(b, body + 12);
            haveFormat = true;
        } else if (id == "data") {
            // 1 PCM, 3 IEEE float, 0xFFFE extensible.
            if (!haveFormat || (format != 1 && format != 3 && format != 0xFFFE)) return false;
            if (chans == 0 || rate == 0 || blockAlign == 0 || rate > 0x7fffffff) return false;
            // A streamed file may claim more data than it holds: count what is there.
            const uint64_t held = std::min<uint64_t>(size, fileSize - body);
            // For 16-bit stereo a frame is 4 bytes, so 176400 bytes are 44100 frames, one second
            // at 44100 Hz.
            const uint64_t frames = held / blockAlign;
            if (frames > 0x7fffffff) return false;
            channels = chans;
            frequency = static_cast<int>(rate);
            samples = static_cast<int>(frames);
            return true;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
        if (at < body) return false;    // overflow
    }
    return false;
}

// An empty path or a clip with neither file gives null without a log; refused paths and unreadable
// files are logged. Only successes are kept, so a failed path is looked up again next time.
AudioClip* AudioClip::Load(std::string_view path) {
    auto& clips = Clips();
    if (auto it = clips.find(path); it != clips.end()) return it->second.get();
    if (path.empty()) return nullptr;
    // Two dots anywhere are refused, even within a name such as "a..b".
    if (path.front() == '/' || path.find("..") != std::string_view::npos) {
        Debug::LogError("Refused audio clip path '" + std::string(path) + "'");
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->name_ = BaseName(path);
    clip->path_ = std::string(path);
    if (std::string wav = Resources::FindFile(path, ".wav"); !wav.empty()) {
        std::string head;
        uint64_t size = 0;
        if (!ReadHead(wav, head, size) || !ReadWaveHeader(head, clip->channels_, clip->frequency_, clip->samples_, size)) {
            Debug::LogError("Audio clip '" + std::string(path) + "' is not a readable WAVE file");
            return nullptr;
        }
        clip->file_ = wav;
    } else if (std::string meta = Resources::FindFile(path, ".audio.json"); !meta.empty()) {
        Value desc;
        std::string error;
        if (!detail::ReadJsonFile(meta, desc, error) || desc.kind != Value::Kind::Map) {
            Debug::LogError("Can't read audio clip '" + std::string(path) + "': " + error);
            return nullptr;
        }
        const Value* length = desc.Find("length");
        const Value* chans = desc.Find("channels");
        const Value* freq = desc.Find("frequency");
        // Left out or not numeric, channels and frequency keep the values a new clip starts with.
        if (chans && chans->IsNumber()) clip->channels_ = static_cast<int>(chans->AsInt());
        if (freq && freq->IsNumber()) clip->frequency_ = static_cast<int>(freq->AsInt());
        // The negated comparison also turns away NaN. The 2e9 limit keeps the frame count within
        // an int.
        if (!length || !length->IsNumber() || !(length->AsDouble() >= 0) || clip->channels_ <= 0 ||
            clip->frequency_ <= 0 || length->AsDouble() * clip->frequency_ > 2e9) {
            Debug::LogError("Audio clip '" + std::string(path) + "' needs a length, channels and frequency");
            return nullptr;
        }
        // A length of 1.5 at 44100 Hz gives 66150 frames.
        clip->samples_ = static_cast<int>(std::lround(length->AsDouble() * clip->frequency_));
        clip->file_ = meta;
    } else {
        return nullptr;
    }
    // Taken before the move, which leaves `clip` null.
    AudioClip* raw = clip.get();
    clips.emplace(std::string(path), std::move(clip));
    return raw;
}

// Every call makes a new clip, even for a name used before. A negative length becomes 0; channels
// and frequency are stored as given.
AudioClip* AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->name_ = name;
    clip->path_ = name;
    clip->samples_ = lengthSamples < 0 ? 0 : lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    AudioClip* raw = clip.get();
    Made().push_back(std::move(clip));
    return raw;
}

// Destroys loaded and created clips alike, so no pointer from Load or Create may be used
// afterwards. The next Load of a path reads its file again.
void AudioClip::UnloadAll() {
    Clips().clear();
    Made().clear();
}

}  // namespace Engine
