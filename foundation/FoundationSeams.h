#pragma once
// What the foundation asks the layers built on it (see engine/core/Seam.h): the localisation of the
// UI layer (texts, the text dictionary, the language's folder), the player's volumes of the
// client's settings record, the resource facade of the services and the tutorial's progress.
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"

namespace Vantor::Foundation {

// The shared text dictionary of the current language's tables.
class ITextDictionary {
public:
    // Reads the text table of that name of the current language into the dictionary; a missing
    // table is logged and leaves the dictionary as it was.
    virtual void Load(std::string_view dictionaryPath) = 0;

protected:
    ~ITextDictionary() = default;
};

struct FoundationSeams {
    // The text of a key in the current language. Stand-in: the key itself (as for a missing text).
    static inline Engine::Seam<std::string(std::string_view key)> ToLocalized{
        "FoundationSeams.ToLocalized", "ui", [](std::string_view key) { return std::string(key); }};
    // The shared text dictionary that the text tables are read into. Stand-in: none (a table to
    // read is then missing).
    static inline Engine::Seam<ITextDictionary*()> TextDictionary{"FoundationSeams.TextDictionary", "ui",
                                                                 []() -> ITextDictionary* { return nullptr; }};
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

    static void Reset() { Engine::SeamBase::ResetGroup("FoundationSeams"); }
};

}  // namespace Vantor::Foundation
