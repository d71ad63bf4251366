#pragma once
// The language, the language-aware resource loader and the process-wide text table.
//
// Every resource that can differ by language is looked up first in the current language's folder
// ("fr-FR/" + path), then in the English folder, then at the bare path. Texts are keys looked up
// in one table filled from three text resources at start-up; a later table's text wins.
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/net/WWW.h"
#include "engine/ui/Graphic.h"
#include "foundation/FoundationSeams.h"
#include "foundation/scene/Singleton.h"
#include "services/resources/UResources.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vantor::Localization {

enum class LanguageEnum { System = 0, zh_CN = 1000, zh_TW = 1001, en_US = 2000, fr_FR = 3000 };

const char* LanguageName(LanguageEnum l);

class Localization {
public:
    static const std::map<LanguageEnum, std::string>& LanguagePath();
    static constexpr LanguageEnum DefalutLanguage = LanguageEnum::en_US;

    static LanguageEnum Language() { return language_; }
    // Logs, stores, moves the folder and raises OnLanguageChanged (also for the same language).
    static void SetLanguage(LanguageEnum value);
    // System: the device's language decides (Chinese -> zh_CN, Traditional Chinese -> zh_TW,
    // French -> fr_FR, anything else en_US).
    static void InitLanguage(LanguageEnum langType);
    // The folder of the current language; empty until a language is set.
    static const std::string& CurrentPath() { return currentPath_; }
    static std::string ConvertAssetPath(std::string_view path) { return currentPath_ + std::string(path); }
    // The language id the game server is told: the current language's number.
    static int LanguageId() { return static_cast<int>(language_); }

    using LanguageChange = std::function<void(LanguageEnum old, LanguageEnum newer)>;
    static Engine::Event<LanguageEnum, LanguageEnum>& OnLanguageChanged();

    // Back to the start state (en_US, no folder) and the stand-in hooks (tests).
    static void ResetForTests();

private:
    static inline LanguageEnum language_ = LanguageEnum::en_US;
    static inline std::string currentPath_;
};

class LResources {
public:
    static Engine::Object* Load(std::string_view path, const Engine::TypeInfo& type);
    static Engine::Object* Load(std::string_view path) { return Load(path, Engine::Object::StaticType()); }
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path, T::StaticType()));
    }
    // The language path, then the bare path (no English step).
    static void LoadAsync(std::string_view path, const Engine::TypeInfo& type, std::function<void(Engine::Object*)> onDone);
    static void LoadAsync(std::string_view path, std::function<void(Engine::Object*)> onDone) {
        LoadAsync(path, Engine::Object::StaticType(), std::move(onDone));
    }
    template <class T>
    static void LoadAsync(std::string_view path, std::function<void(Engine::Object*)> onDone) {
        LoadAsync(path, T::StaticType(), std::move(onDone));
    }
    static const Vantor::Update::DownloadedFileInfo* ReqFile(std::string_view path);
    static std::unique_ptr<Engine::WWW> LoadStreamingAsset(std::string_view path);
    static void LoadStreamingAssetAsync(std::string_view path, std::function<void(Engine::WWW&)> onDone);
};

}  // namespace Vantor::Localization

// The shared text table.
class LocalizedDict final : public Vantor::Foundation::ITextDictionary {
public:
    static LocalizedDict& Ins();
    std::unordered_map<std::string, std::string> Dict;

    // Loads a text table (a JSON object of key -> text) of the current language; a missing table
    // is logged and leaves the table as it was; a malformed one throws.
    void Load(std::string_view dictionaryPath) override;
    // The text of `key`, with "{0}", "{1}" ... replaced by `args` when there are any, "$$$" as
    // CR LF; the key itself (and an error log) when the key is missing or its text empty.
    std::string Localized(std::string_view key, const std::vector<std::string>& args = {}) const;
    void UnLoad() { Dict.clear(); }
};

class LocalizedUtil {
public:
    static constexpr std::string_view NEWLINE_PLACEHOLDER = "$$$";
    // The text of a key in the current language; never formatted.
    static std::string ToLocalized(std::string_view str) { return LocalizedDict::Ins().Localized(str); }
    static std::string RecoverNewLine(std::string_view str);
    static std::string ReplaceNewLine(std::string_view str);
    static bool ContainChinese(std::string_view str);
};

namespace Vantor::Localization {

// Sets the text control on its object from a key when it starts, unless code has set the text
// since the helper was made (a dialog's title given on its first show).
class TextLocalizedHelper : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TextLocalizedHelper, Engine::MonoBehaviour, "Vantor.Localization.TextLocalizedHelper")
public:
    std::string Key;
    void Awake() override;
    void Start() override;
    static void Reflect(Engine::TypeBuilder<TextLocalizedHelper>& t) { t.Field("Key", &TextLocalizedHelper::Key); }

private:
    std::optional<std::string> madeWith_;  // the text when the helper was made
};

// The language choice screen: a stored choice is applied at once, else the player picks one.
class LanguageChooseManager : public Singleton<LanguageChooseManager> {
    VANTOR_COMPONENT(LanguageChooseManager, Singleton<LanguageChooseManager>, "Vantor.Localization.LanguageChooseManager")
public:
    static constexpr const char* LanguageSaveKey = "currentLanguage";
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::GameObject> Mask;
    void Start() override;
    void SetLanguage(LanguageEnum language);
    static void Reflect(Engine::TypeBuilder<LanguageChooseManager>& t) {
        t.Field("Title", &LanguageChooseManager::Title).Field("Mask", &LanguageChooseManager::Mask);
    }
};

}  // namespace Vantor::Localization

namespace VantorLocalization {

// Sets its text control's font (language-aware) and text from a key when created.
class TextHelper : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TextHelper, Engine::MonoBehaviour, "VantorLocalization.TextHelper")
public:
    std::string FontPath;
    std::string Key;
    std::string OriginStringValue;
    // The word that stands for "Font_Menu" in Traditional Chinese (a setting).
    static inline std::string TraditionalMenuFont = "Font_Menu_TW";
    void Awake() override;
    void DebugClean();
    void DebugRecover();
    static void Reflect(Engine::TypeBuilder<TextHelper>& t) {
        t.Field("FontPath", &TextHelper::FontPath).Field("Key", &TextHelper::Key).Field("OriginStringValue", &TextHelper::OriginStringValue);
    }
};

}  // namespace VantorLocalization
