#pragma once
// Sound out loud: an SDL2 audio device fed by the software mixer. Installed on the engine's audio
// seam by Open (the window does it for --window); the headless backend stays the default, and a
// machine without a sound device keeps it (Open says why).
//
// The main thread mixes: at every frame the device's queue is topped up to a short lead (about
// 70 ms), so there is no audio thread touching the engine. A frame that takes longer than the lead
// leaves a gap rather than a stall.
#include <string>

namespace Engine {

class SoundMixer;

class SdlAudio {
public:
    // Opens the default output device and installs the mixer as the audio backend. False, with the
    // reason, when SDL has no audio device (the headless backend stays).
    static bool Open(std::string& error);
    // Back to the headless backend; the device closes.
    static void Close();
    static bool IsOpen();
    // The device's driver ("pulseaudio", "alsa", "disk" ...), empty when closed.
    static std::string DriverName();
    static SoundMixer* mixer();
};

}  // namespace Engine
