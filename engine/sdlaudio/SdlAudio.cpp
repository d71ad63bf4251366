/*
 * Plays the mixer's output through an SDL device by queueing samples from the frame update. Open
 * creates the device and hands a new backend to AudioSystem; the backend's OnFrame then measures
 * what is still queued, mixes the shortfall and queues it. One shared DeviceState holds the device
 * id, where 0 means closed, and a borrowed pointer to the mixer.
 */
#include "engine/sdlaudio/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/sdlaudio/SoundMixer.h"

namespace Engine {
namespace {

constexpr double kLeadSeconds = 0.07;
constexpr double kMostPerFrame = 0.25;  // after a long stall, no more than this is caught up at once

struct DeviceState {
    SDL_AudioDeviceID device = 0;
    int frequency = 44100;
    SoundMixer* mixer = nullptr;  // owned by the audio system
    std::vector<float> buffer;
};
DeviceState& D() {
    static DeviceState d;
    return d;
}

class SdlAudioBackend : public SoundMixer {
public:
    using SoundMixer::SoundMixer;
    ~SdlAudioBackend() override {
        // The check matters when one backend replaces another: Open stores the new pointer first,
        // and the old backend's end must not clear it.
        if (D().mixer == this) D().mixer = nullptr;
    }
    void OnFrame(float) override {
        DeviceState& d = D();
        if (!d.device) return;
        // Bytes to stereo frames: 2 floats of 4 bytes, so 8 bytes each.
        const Uint32 queued = SDL_GetQueuedAudioSize(d.device) / (2 * sizeof(float));
        const auto lead = static_cast<Uint32>(kLeadSeconds * d.frequency);
        if (queued >= lead) return;
        const int frames = static_cast<int>(std::min<Uint32>(lead - queued, static_cast<Uint32>(kMostPerFrame * d.frequency)));
        Mix(frames, d.buffer);
        SDL_QueueAudio(d.device, d.buffer.data(), static_cast<Uint32>(d.buffer.size() * sizeof(float)));
    }
};

}  // namespace

bool SdlAudio::Open(std::string& error) {
    DeviceState& d = D();
    if (d.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    // No callback is set in want, which SDL requires for SDL_QueueAudio. Allowing no changes (the
    // last 0) makes SDL convert to the requested format itself.
    d.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!d.device) {
        error = std::string("no sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    d.frequency = have.freq;
    auto backend = std::make_unique<SdlAudioBackend>(have.freq);
    d.mixer = backend.get();
    AudioSystem::SetBackend(std::move(backend));
    // SDL opens devices paused, so nothing sounds until this call.
    SDL_PauseAudioDevice(d.device, 0);
    return true;
}

void SdlAudio::Close() {
    DeviceState& d = D();
    if (!d.device) return;
    // The backend is replaced before the device closes, so no later OnFrame mixes for it.
    AudioSystem::SetBackend(nullptr);
    SDL_CloseAudioDevice(d.device);
    d.device = 0;
    d.mixer = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::IsOpen() { return D().device != 0; }

std::string SdlAudio::DriverName() {
    const char* name = D().device ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

SoundMixer* SdlAudio::mixer() { return D().mixer; }

}  // namespace Engine
