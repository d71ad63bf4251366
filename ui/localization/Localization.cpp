/*
 * Holds the current language and its folder prefix, finds resources through that prefix, and turns
 * text keys into display strings. SetLanguage updates language and folder before it raises the
 * change event, and the loaders build their paths from that folder, with fallbacks when a lookup
 * fails. LocalizedDict reads its tables through the same loader, so the language has to be set
 * before Load if the texts are to come from its folder. The components at the end read the
 * language or the table when they awake or start.
 */
#include "ui/localization/Localization.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "foundation/json/Json.h"
#include "foundation/FoundationSeams.h"

namespace Vantor::Localization {

using Engine::Debug;
using Engine::Object;
using Vantor::Update::UResources;

const char* LanguageName(LanguageEnum l) {
    switch (l) {
        case LanguageEnum::System: return "System";
        case LanguageEnum::zh_CN: return "zh_CN";
        case LanguageEnum::zh_TW: return "zh_TW";
        case LanguageEnum::en_US: return "en_US";
        case LanguageEnum::fr_FR: return "fr_FR";
    }
    return "System";
}

const std::map<LanguageEnum, std::string>& Localization::LanguagePath() {
    // The trailing slash belongs to the value because paths are joined by plain concatenation:
    // "zh-TW/" and "Logo" give "zh-TW/Logo".
    static const std::map<LanguageEnum, std::string> paths{{LanguageEnum::System, ""},
                                                           {LanguageEnum::zh_CN, "zh-CN/"},
                                                           {LanguageEnum::zh_TW, "zh-TW/"},
                                                           {LanguageEnum::en_US, "en-US/"},
                                                           {LanguageEnum::fr_FR, "fr-FR/"}};
    return paths;
}

Engine::Event<LanguageEnum, LanguageEnum>& Localization::OnLanguageChanged() {
    static Engine::Event<LanguageEnum, LanguageEnum> e;
    return e;
}

void Localization::SetLanguage(LanguageEnum value) {
    Debug::Log(std::string("设置语言:") + LanguageName(value));
    const LanguageEnum old = language_;
    language_ = value;
    const auto& paths = LanguagePath();
    auto it = paths.find(value);
    // A value that is not in the map, such as an unknown number cast from a stored setting, gets
    // the empty folder, so lookups begin at the bare path. The event is raised last so that its
    // handlers already see the new language and folder.
    currentPath_ = it == paths.end() ? std::string() : it->second;
    OnLanguageChanged().Invoke(old, value);
}

void Localization::InitLanguage(LanguageEnum langType) {
    if (langType != LanguageEnum::System) {
        SetLanguage(langType);
        return;
    }
    // System is resolved to a concrete language here, so LanguageId reports a real language's
    // number after this call, not 0.
    const std::string device = Engine::Application::systemLanguage();
    if (device == "Chinese" || device == "ChineseSimplified")
        SetLanguage(LanguageEnum::zh_CN);
    else if (device == "ChineseTraditional")
        SetLanguage(LanguageEnum::zh_TW);
    else if (device == "French")
        SetLanguage(LanguageEnum::fr_FR);
    else
        SetLanguage(LanguageEnum::en_US);
}

void Localization::ResetForTests() {
    // Written directly and not through SetLanguage, so no change event is raised and the folder
    // stays empty although the language is English.
    language_ = LanguageEnum::en_US;
    currentPath_.clear();
    OnLanguageChanged().Clear();
    LocalizedDict::Ins().UnLoad();
    Vantor::Foundation::FoundationSeams::Reset();
}

// ----- language-aware loading -----

Object* LResources::Load(std::string_view path, const Engine::TypeInfo& type) {
    // For French and "Logo" the tries are "fr-FR/Logo", "en-US/Logo" and "Logo". The last result
    // is returned as it is, so null means that all three lookups failed.
    if (Object* o = UResources::Load(Localization::ConvertAssetPath(path), type)) return o;
    if (Object* o = UResources::Load(Localization::LanguagePath().at(LanguageEnum::en_US) + std::string(path), type))
        return o;
    return UResources::Load(path, type);
}

void LResources::LoadAsync(std::string_view path, const Engine::TypeInfo& type, std::function<void(Object*)> onDone) {
    // The path is copied because the callback may run after the caller's string is gone. The type
    // is kept only as a pointer, so its TypeInfo must outlive the load.
    const std::string bare(path);
    const Engine::TypeInfo* t = &type;
    UResources::LoadAsync(Localization::ConvertAssetPath(path), type, [bare, t, onDone](Object* o) {
        if (o) {
            if (onDone) onDone(o);
            return;
        }
        // The second attempt passes its result straight to onDone, without the null check made on
        // the first.
        UResources::LoadAsync(bare, *t, onDone);
    });
}

const Vantor::Update::DownloadedFileInfo* LResources::ReqFile(std::string_view path) {
    using Vantor::Update::ResManager;
    const std::string p(path);
    // The folder is put in front before the bundle name is formed, so each fallback step asks for
    // a bundle name of its own.
    if (auto* f = UResources::ReqFile(ResManager::BundleFileName(Localization::ConvertAssetPath(p)))) return f;
    if (auto* f = UResources::ReqFile(ResManager::BundleFileName("en-US/" + p))) return f;
    return UResources::ReqFile(ResManager::BundleFileName(p));
}

std::unique_ptr<Engine::WWW> LResources::LoadStreamingAsset(std::string_view path) {
    auto www = UResources::LoadStreamingAsset(Localization::ConvertAssetPath(path));
    // A request that carries an error counts as a miss, just like null. The fallback's result is
    // not tested here, so callers have to check both the pointer and its error.
    if (www && www->error().empty()) return www;
    return UResources::LoadStreamingAsset(path);
}

void LResources::LoadStreamingAssetAsync(std::string_view path, std::function<void(Engine::WWW&)> onDone) {
    const std::string bare(path);
    UResources::LoadStreamingAssetAsync(Localization::ConvertAssetPath(path), [bare, onDone](Engine::WWW& www) {
        if (www.error().empty()) {
            if (onDone) onDone(www);
            return;
        }
        UResources::LoadStreamingAssetAsync(bare, onDone);
    });
}

// ----- components -----

void TextLocalizedHelper::Awake() {
    // Remembered at Awake so that Start can tell whether other code changed the text in between.
    // Without a text control the value stays unset, and Start then skips that comparison.
    if (const Engine::Text* t = GetComponent<Engine::Text>()) madeWith_ = t->text();
}

void TextLocalizedHelper::Start() {
    Engine::Text* t = GetComponent<Engine::Text>();
    if (!t) {
        Debug::LogError("没有找到Text组件");
        return;
    }
    // Compares contents, not writes: code that set exactly the text the control was made with
    // still has it replaced by the key's text.
    if (madeWith_ && t->text() != *madeWith_) return;
    t->SetText(LocalizedUtil::ToLocalized(Key));
}

void LanguageChooseManager::Start() {
    // The default 0 is also the number of System, so "nothing stored" and "System stored" both
    // lead to the choice screen. Any other number skips the screen and goes on to the menu scene.
    const int stored = Engine::PlayerPrefs::GetInt(LanguageSaveKey, 0);
    if (stored != 0) {
        SetLanguage(static_cast<LanguageEnum>(stored));
        return;
    }
    if (Engine::GameObject* m = Mask.get()) m->SetActive(false);
    if (Engine::Text* t = Title.get())
        t->SetText(Localization::Language() == LanguageEnum::fr_FR ? "Langue Choisissez" : "Language Choose");
}

void LanguageChooseManager::SetLanguage(LanguageEnum language) {
    if (Engine::GameObject* m = Mask.get()) m->SetActive(true);
    Localization::SetLanguage(language);
    // The enum's number is what is saved, for example 3000 for fr_FR, so renumbering LanguageEnum
    // would change the meaning of choices already stored.
    Engine::PlayerPrefs::SetInt(LanguageSaveKey, static_cast<int>(language));
    Engine::PlayerPrefs::Save();
    Engine::SceneManager::LoadScene("MenuScene");
}

}  // namespace Vantor::Localization

// ----- the text table -----

LocalizedDict& LocalizedDict::Ins() {
    // Allocated once and never deleted, so the table can still be used while other static objects
    // are being destroyed at exit.
    static LocalizedDict* ins = new LocalizedDict();
    return *ins;
}

void LocalizedDict::Load(std::string_view dictionaryPath) {
    auto* res = Vantor::Localization::LResources::Load<Engine::TextAsset>(dictionaryPath);
    if (!res) {
        Engine::Debug::LogError("没有找到当前语言对应的资源" + std::string(dictionaryPath));
        return;
    }
    using namespace Vantor::Data::Json;
    auto table = JObject::Parse(res->text());
    // Entries go into the live table one by one. If a value throws half-way, those already copied
    // stay, as nothing is rolled back.
    for (const auto& member : *table) {
        const std::string key(member->Name());
        std::string text = member->AsString();  // a non-text value throws, leaving the load
        // Load does not clear the table first, so this also catches keys from earlier tables; an
        // intended override is logged as an error too.
        if (auto it = Dict.find(key); it != Dict.end()) {
            Engine::Debug::LogError("发现重复的key" + key + ",将替换该key对应的值");
            it->second = std::move(text);
        } else {
            Dict.emplace(key, std::move(text));
        }
    }
}

namespace {
// Positional "{n}" placeholders; "{{" and "}}" stand for braces.
std::string Format(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    // One pass from left to right; inserted arguments are not scanned again, so braces inside them
    // stay as they are. With the single argument "7", "{{{0}}}" becomes "{7}": the first pair
    // gives "{", "{0}" gives "7", the last pair gives "}".
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = text.find('}', i);
            // Only a non-empty run of digits counts as a placeholder, so "{}" and "{name}" are
            // copied unchanged. So is an index without an argument: "{0} of {1}" with only "3"
            // gives "3 of {1}".
            if (close != std::string::npos && close > i + 1) {
                const std::string num = text.substr(i + 1, close - i - 1);
                if (num.find_first_not_of("0123456789") == std::string::npos) {
                    const size_t n = std::stoul(num);
                    if (n < args.size()) {
                        out += args[n];
                        // Stops on the closing brace, since the loop's own increment then steps
                        // past it.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += c;
    }
    return out;
}
}  // namespace

std::string LocalizedDict::Localized(std::string_view key, const std::vector<std::string>& args) const {
    auto it = Dict.find(std::string(key));
    std::string text;
    // Without arguments Format is skipped altogether, so doubled braces in such a text are shown
    // doubled.
    if (it != Dict.end()) text = args.empty() ? it->second : Format(it->second, args);
    if (!text.empty()) return LocalizedUtil::RecoverNewLine(text);
    Engine::Debug::LogError("没有找到相应的本地化字符串:" + std::string(key));
    return std::string(key);
}

std::string LocalizedUtil::RecoverNewLine(std::string_view str) {
    std::string out;
    size_t i = 0;
    while (i < str.size()) {
        // Near the end substr returns fewer than three characters, which cannot match, so a short
        // tail is copied as it is. "$$$$" becomes CR LF followed by "$".
        if (str.substr(i, 3) == NEWLINE_PLACEHOLDER) {
            out += "\r\n";
            i += 3;
        } else {
            out += str[i++];
        }
    }
    return out;
}

std::string LocalizedUtil::ReplaceNewLine(std::string_view str) {
    std::string out;
    for (size_t i = 0; i < str.size(); ++i) {
        // CR LF is taken as one break, while a lone CR or LF counts as one each. A round trip
        // therefore normalises: "a\nb" becomes "a$$$b", and RecoverNewLine turns that into
        // "a\r\nb".
        if (str[i] == '\r' && i + 1 < str.size() && str[i + 1] == '\n') {
            out += NEWLINE_PLACEHOLDER;
            ++i;
        } else if (str[i] == '\r' || str[i] == '\n') {
            out += NEWLINE_PLACEHOLDER;
        } else {
            out += str[i];
        }
    }
    return out;
}

bool LocalizedUtil::ContainChinese(std::string_view str) {
    // One CJK unified ideograph (U+4E00..U+9FA5), read from the UTF-8 bytes.
    for (size_t i = 0; i + 2 < str.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(str[i]);
        // Only the lead byte of a three-byte sequence passes. Continuation bytes fail this test,
        // so stepping one byte at a time cannot start a match in the middle of a character.
        if ((b0 & 0xF0) != 0xE0) continue;
        const auto b1 = static_cast<unsigned char>(str[i + 1]), b2 = static_cast<unsigned char>(str[i + 2]);
        if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) continue;
        // Joins 4, 6 and 6 payload bits. The bytes E4 B8 AD give 0x4000, 0xE00 and 0x2D, together
        // 0x4E2D, which lies in the range.
        const unsigned cp = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
        if (cp >= 0x4E00 && cp <= 0x9FA5) return true;
    }
    return false;
}

// ----- text helper -----

namespace VantorLocalization {

using Vantor::Localization::LanguageEnum;
using Vantor::Localization::Localization;

void TextHelper::Awake() {
    Engine::Text* t = GetComponent<Engine::Text>();
    if (!t) return;
    if (!FontPath.empty()) {
        const std::string word = "Font_Menu";
        // The field itself is rewritten, so DebugRecover later loads the replaced name. In English
        // "Font_Menu" becomes "Font_Num_Bold", in Simplified Chinese it is kept, and only the
        // first occurrence changes.
        if (auto p = FontPath.find(word); p != std::string::npos) {
            const LanguageEnum l = Localization::Language();
            if (l == LanguageEnum::zh_TW)
                FontPath.replace(p, word.size(), TraditionalMenuFont);
            else if (l == LanguageEnum::en_US || l == LanguageEnum::fr_FR)
                FontPath.replace(p, word.size(), "Font_Num_Bold");
        }
        t->SetFont(Vantor::Localization::LResources::Load<Engine::Font>(FontPath));
    }
    if (!Key.empty()) t->SetText(LocalizedUtil::ToLocalized(Key));
}

void TextHelper::DebugClean() {
    Engine::Text* t = GetComponent<Engine::Text>();
    if (!t) return;
    t->SetFont(nullptr);
    t->SetText("");
}

void TextHelper::DebugRecover() {
    Engine::Text* t = GetComponent<Engine::Text>();
    if (!t) return;
    if (!FontPath.empty()) t->SetFont(Engine::Resources::Load<Engine::Font>(FontPath));
    // Restored only while the control is empty, so a text set after DebugClean is kept.
    if (t->text().empty()) t->SetText(OriginStringValue);
}

}  // namespace VantorLocalization
