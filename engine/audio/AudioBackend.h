#pragma once
// Where sound leaves the engine. The sources keep their own state and time (so the headless run
// and the tests need nothing more); a backend is told what starts, stops and pauses and is
// stepped once per frame after the sources. The default backend is headless: it plays nothing.
// A real one (SDL2 audio, say) implements this interface and is installed with SetBackend.
#include <memory>

namespace Engine {

class AudioClip;
class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Whether anything is heard (a sound device is open); the headless default hears nothing.
    virtual bool sounds() const { return false; }
    virtual void OnPlay(AudioSource& source) {}
    virtual void OnStop(AudioSource& source) {}
    virtual void OnPause(AudioSource& source, bool paused) {}
    virtual void OnPlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {}
    // A source is going away: forget everything about it.
    virtual void OnSourceDestroyed(AudioSource& source) {}
    // After the sources advanced by `seconds` of real time.
    virtual void OnFrame(float seconds) {}
};

class AudioSystem {
public:
    // Null restores the headless backend.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // Whether a sound device plays what the sources play; presentation-only work (fades) can skip
    // itself where nothing is heard.
    static bool sounds();
    // Advances every playing source; the frame loop calls it at the start of every frame.
    static void Step(float seconds);
};

}  // namespace Engine
