#pragma once
// The localisation layer lives above the foundation; it installs these so that foundation helpers
// can show localised words and load text tables without depending on it.
#include <functional>
#include <string>
#include <string_view>

namespace Vantor::Foundation {

struct LocalizationHooks {
    // Text of a key in the current language; until installed, the key itself (as for a missing text).
    static std::function<std::string(std::string_view key)> ToLocalized;
    // Loads a text table of the current language into the shared text dictionary.
    static std::function<void(std::string_view dictionaryPath)> LoadDictionary;
    // The current language's resource folder ("zh-CN/", "en-US/", ...; "" when none is chosen).
    static std::function<std::string()> CurrentLanguageFolder;

    // Back to the stand-ins above (tests).
    static void Reset();
};

}  // namespace Vantor::Foundation
