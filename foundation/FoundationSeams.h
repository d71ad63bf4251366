#pragma once
// Where the foundation calls the layers built on it (see engine/core/Seam.h): the localisation of
// the UI layer, the player's volumes of the client's settings record, the resource facade of the
// services and the tutorial's progress.
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"

namespace Vantor::Foundation {

// A label of the GUI pass.
struct GuiLabel {
    int fontSize = 0;
    bool red = false;                            // else green
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin top left
    std::string text;
};

struct FoundationSeams {
    // The text of a key in the current language. Stand-in: the key itself (as for a missing text).
    static inline Engine::Seam<std::string(std::string_view key)> ToLocalized{
        "FoundationSeams.ToLocalized", "ui", [](std::string_view key) { return std::string(key); }};
    // Loads a text table of the current language into the shared text dictionary. Stand-in: the
    // error of a missing table.
    static inline Engine::Seam<void(std::string_view dictionaryPath)> LoadDictionary{
        "FoundationSeams.LoadDictionary", "ui", [](std::string_view path) {
            Engine::Debug::LogError("没有找到当前语言对应的资源" + std::string(path));
        }};
    // The current language's resource folder ("zh-CN/", "en-US/", ...). Stand-in: "" (none chosen).
    static inline Engine::Seam<std::string()> CurrentLanguageFolder{"FoundationSeams.CurrentLanguageFolder", "ui",
                                                                     [] { return std::string(); }};

    // The player's music and effect volumes (0..1) of the settings record. Stand-ins: 1.
    static inline Engine::Seam<float()> UserMusicVolume{"FoundationSeams.UserMusicVolume", "client",
                                                        [] { return 1.0f; }};
    static inline Engine::Seam<float()> UserSfxVolume{"FoundationSeams.UserSfxVolume", "client", [] { return 1.0f; }};
    // An audio clip by resource path, through the facade that looks in downloaded bundles first.
    // Stand-in: the engine's resources.
    static inline Engine::Seam<Engine::AudioClip*(std::string_view path)> LoadClip{
        "FoundationSeams.LoadClip", "services", [](std::string_view path) { return Engine::AudioClip::Load(path); }};
    // The main tutorial has finished; the menu stays silent until then. Stand-in: true.
    static inline Engine::Seam<bool()> MainGuideFinished{"FoundationSeams.MainGuideFinished", "progression",
                                                         [] { return true; }};

    // Draws a label in the current GUI pass (the overlays of the frame rate and the bike test
    // scene). Stand-in: nothing is drawn.
    static inline Engine::Seam<void(const GuiLabel&)> DrawLabel{"FoundationSeams.DrawLabel", "ui", [](const GuiLabel&) {}};

    static void Reset() { Engine::SeamBase::ResetGroup("FoundationSeams"); }
};

}  // namespace Vantor::Foundation
