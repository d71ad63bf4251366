#pragma once
// The window library's face for a program that loads it at run time (the executable, for --window):
// one C entry point, `VantorWindowApi`, that hands out these functions. Including this header
// pulls in no window library.
#include <string>

namespace Engine {

class Texture2D;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Vantor";
    bool vsync = false;   // the runner paces frames itself
    bool hidden = false;  // drawn but not shown (tests, benches)
};

struct WindowApi {
    bool (*open)(const WindowOptions& options, std::string& error);
    void (*close)();
    void (*captureNextFrame)();
    bool (*captured)(Texture2D& out);
    std::string (*rendererName)();
    // Off for unattended runs: a window manager's focus changes must not pause a scripted race.
    void (*setPauseOnFocusLoss)(bool on);
    // Sound out loud on the default output device (engine/sdlaudio); false, with the reason, when
    // there is none (the game stays silent). `audioDriver` names the device's driver once open.
    bool (*openAudio)(std::string& error);
    void (*closeAudio)();
    std::string (*audioDriver)();
};

}  // namespace Engine

extern "C" const Engine::WindowApi* VantorWindowApi();
