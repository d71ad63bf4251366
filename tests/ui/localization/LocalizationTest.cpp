// Languages, the language-aware loader, the text table and the components that set texts.
#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"
#include "foundation/FoundationSeams.h"
#include "tests/ui/UIFixture.h"

#include <set>

using namespace Vantor::Localization;

namespace {

using LocalizationTest = UITest;

// The current language and the text table are shared static state, and the language in force at a
// load decides which folder is read. The tests therefore set the language first, then load an
// asset or a table, and then compare the text that came back. Components are checked last, through
// the same table, with an entry put straight into it. Messages are checked with a log capture that
// has to exist before the step that logs.
std::string TextOf(Engine::Object* o) {
    auto* t = dynamic_cast<Engine::TextAsset*>(o);
    return t ? t->text() : "(none)";
}

TEST_F(LocalizationTest, LoaderTriesLanguageFolderThenEnglishThenBarePath) {
    struct Case {
        LanguageEnum language;
        const char* path;
        const char* expected;
    };
    // P1 has a French, an English and a bare copy, P2 lacks the French one and P3 has just the
    // bare one. Chinese has no P1 of its own, so that case falls through to English.
    const Case cases[] = {
        {LanguageEnum::fr_FR, "P1", "french"},  {LanguageEnum::zh_CN, "P1", "english"},
        {LanguageEnum::fr_FR, "P2", "english"}, {LanguageEnum::fr_FR, "P3", "bare"},
        {LanguageEnum::fr_FR, "P4", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Localization::SetLanguage(c.language);
        EXPECT_EQ(TextOf(LResources::Load(c.path)), c.expected);
    }
    // Before any language is set the prefix is empty: the bare path is the first try.
    Localization::ResetForTests();
    EXPECT_EQ(Localization::CurrentPath(), "");
    // The English copy of P1 exists too, yet it is not taken: without a language the bare path
    // wins.
    EXPECT_EQ(TextOf(LResources::Load<Engine::TextAsset>("P1")), "bare");
}

TEST_F(LocalizationTest, AsyncLoaderSkipsTheEnglishFolder) {
    Localization::SetLanguage(LanguageEnum::fr_FR);
    std::vector<std::string> got;
    // The callbacks write to a local by reference, so the frames that deliver them must run inside
    // this test. P2 is asked for first but arrives last, because its French try fails before the
    // bare path is loaded.
    LResources::LoadAsync("P2", [&](Engine::Object* o) { got.push_back(TextOf(o)); });
    LResources::LoadAsync("P1", [&](Engine::Object* o) { got.push_back(TextOf(o)); });
    Engine::Runtime::RunFrames(4);
    EXPECT_EQ(got, (std::vector<std::string>{"french", "bare"}));
}

TEST_F(LocalizationTest, DeviceLanguagePicksTheFolderAndTheServerLanguageId) {
    struct Case {
        const char* device;
        LanguageEnum language;
        const char* folder;
        int id;
    };
    // Two device names share one folder and id, and German, which has no folder here, falls back
    // to English. It stands last on purpose for the check below: it leaves en_US as the current
    // language.
    const Case cases[] = {{"ChineseSimplified", LanguageEnum::zh_CN, "zh-CN/", 1000},
                          {"Chinese", LanguageEnum::zh_CN, "zh-CN/", 1000},
                          {"ChineseTraditional", LanguageEnum::zh_TW, "zh-TW/", 1001},
                          {"French", LanguageEnum::fr_FR, "fr-FR/", 3000},
                          {"German", LanguageEnum::en_US, "en-US/", 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Engine::Application::SetSystemLanguage(c.device);
        // System means the language of the device, so the device language has to be set before
        // this call.
        Localization::InitLanguage(LanguageEnum::System);
        EXPECT_EQ(Localization::Language(), c.language);
        EXPECT_EQ(Localization::CurrentPath(), c.folder);
        EXPECT_EQ(Localization::LanguageId(), c.id);
    }
    std::vector<std::pair<LanguageEnum, LanguageEnum>> changes;
    // Added after the loop, so the changes made by the cases are not counted.
    Localization::OnLanguageChanged().Add([&](LanguageEnum a, LanguageEnum b) { changes.push_back({a, b}); });
    Engine::LogCapture log;
    Localization::SetLanguage(LanguageEnum::en_US);  // the same again still logs and notifies
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_TRUE(log.Contains("设置语言:en_US"));
}

TEST_F(LocalizationTest, TextTablesLaterWinsNewLinesMissingKeysAndFormatting) {
    Localization::SetLanguage(LanguageEnum::en_US);
    auto& dict = LocalizedDict::Ins();
    // Captured before the loads, since the duplicate key is reported while the second table loads.
    Engine::LogCapture log;
    dict.Load("T/First");
    dict.Load("T/Second");
    EXPECT_EQ(dict.Localized("Same"), "second");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("发现重复的keySame"));

    EXPECT_EQ(LocalizedUtil::ToLocalized("K"), "one\r\ntwo");
    EXPECT_EQ(dict.Localized("Fmt", {"5"}), "5 laps");
    // The placeholder stays in the text unless arguments are passed to Localized.
    EXPECT_EQ(LocalizedUtil::ToLocalized("Fmt"), "{0} laps");  // never formats
    // Starts the count afresh, so the two errors below belong to the two lookups, each of which
    // returns its own key.
    log.Clear();
    EXPECT_EQ(LocalizedUtil::ToLocalized("Nope"), "Nope");
    EXPECT_EQ(LocalizedUtil::ToLocalized("Empty"), "Empty");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("没有找到相应的本地化字符串:Nope"));

    // A missing table is logged and changes nothing; a non-text value stops the load.
    dict.Load("T/Missing");
    EXPECT_TRUE(log.Contains("没有找到当前语言对应的资源T/Missing"));
    EXPECT_ANY_THROW(dict.Load("T/Bad"));
    // The failed load is not rolled back: entries read ahead of the bad value stay and those after
    // it are never added.
    EXPECT_EQ(dict.Localized("Before"), "kept");
    // Asks the map directly, because a lookup through Localized would hand back the key and log an
    // error.
    EXPECT_EQ(dict.Dict.count("After"), 0u);

    // The shipped tables, through the foundation's hooks.
    dict.UnLoad();
    Localization::SetLanguage(LanguageEnum::zh_CN);
    for (const char* t : {"UI_Prefab_Text", "Client_Script_Text", "UI_Script_Text"})
        Vantor::Foundation::FoundationSeams::TextDictionary()->Load(t);
    EXPECT_EQ(Vantor::Foundation::FoundationSeams::ToLocalized("WaittingTip_Text"), "请稍候...");
    EXPECT_EQ(Vantor::Foundation::FoundationSeams::CurrentLanguageFolder(), "zh-CN/");
}

// Every shipped language folder carries every key of the English tables, and nothing else.
TEST_F(LocalizationTest, ShippedLanguagesHaveTheSameKeys) {
    // The table is emptied between languages; otherwise the second set would still contain the
    // English keys, hiding a missing one, and each repeated key would log an error.
    auto keysOf = [](LanguageEnum language) {
        Localization::SetLanguage(language);
        LocalizedDict::Ins().UnLoad();
        for (const char* t : {"UI_Prefab_Text", "Client_Script_Text", "UI_Script_Text"}) LocalizedDict::Ins().Load(t);
        std::set<std::string> keys;
        for (const auto& [k, text] : LocalizedDict::Ins().Dict) keys.insert(k);
        return keys;
    };
    Engine::LogCapture log;
    const std::set<std::string> english = keysOf(LanguageEnum::en_US);
    // Two empty sets would compare equal, so this keeps the next check from passing when nothing
    // was loaded.
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(keysOf(LanguageEnum::zh_CN), english);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);  // no table missing, no key twice
}

// Plain string functions, so no fixture is needed.
TEST(LocalizedUtilText, NewLinesBothWaysAndChineseDetection) {
    EXPECT_EQ(LocalizedUtil::RecoverNewLine("a$$$b$$$"), "a\r\nb\r\n");
    // A CR LF pair counts as one break, not two. The way back is not exact: a lone CR or LF
    // becomes $$$ and returns as CR LF.
    EXPECT_EQ(LocalizedUtil::ReplaceNewLine("a\r\nb\rc\nd"), "a$$$b$$$c$$$d");
    EXPECT_TRUE(LocalizedUtil::ContainChinese("ab中c"));
    // Neither an accented Latin letter nor katakana counts as Chinese, while one Chinese character
    // in the text is enough.
    EXPECT_FALSE(LocalizedUtil::ContainChinese("abc ñ ア"));
}

TEST_F(LocalizationTest, TextComponentsTakeTheirTextAndFontWhenCreated) {
    Engine::Application::SetSystemLanguage("ChineseTraditional");
    Localization::InitLanguage(LanguageEnum::System);
    LocalizedDict::Ins().Dict["Hello"] = "你好";

    Engine::GameObject* g = Engine::GameObject::Create("Label");
    // Kept inactive until the path and the key are set, because the helper does its work on
    // activation; the checks follow without a frame in between.
    g->SetActive(false);
    auto* text = g->AddComponent<Engine::Text>();
    auto* helper = g->AddComponent<VantorLocalization::TextHelper>();
    helper->FontPath = "Fonts/Font_Menu";
    helper->Key = "Hello";
    g->SetActive(true);
    // The helper rewrites its own path for Traditional Chinese before it loads the font.
    EXPECT_EQ(helper->FontPath, "Fonts/Font_Menu_TW");
    ASSERT_NE(text->font(), nullptr);
    EXPECT_EQ(text->font()->fontSize, 30);
    EXPECT_EQ(text->text(), "你好");

    Engine::GameObject* h = Engine::GameObject::Create("Other");
    auto* t2 = h->AddComponent<Engine::Text>();
    // This helper works when it starts, in the next frame, so its key can still be set after it is
    // added to an active object.
    h->AddComponent<TextLocalizedHelper>()->Key = "Hello";
    Engine::GameObject* bare = Engine::GameObject::Create("NoText");
    bare->AddComponent<TextLocalizedHelper>()->Key = "Hello";
    // A text that code set before the helper started is not the helper's to replace.
    Engine::GameObject* set = Engine::GameObject::Create("SetByCode");
    auto* t3 = set->AddComponent<Engine::Text>();
    // The order matters: the template is there before the helper is added, and the text changes
    // between that moment and the helper's start.
    t3->SetText("template");
    set->AddComponent<TextLocalizedHelper>()->Key = "Hello";
    t3->SetText("from code");
    Engine::LogCapture log;
    Engine::Runtime::RunFrame();
    EXPECT_EQ(t2->text(), "你好");
    EXPECT_EQ(t3->text(), "from code");
    EXPECT_TRUE(log.Contains("没有找到Text组件", Engine::LogLevel::Error));
}

TEST_F(LocalizationTest, LanguageChoiceScreenAppliesAStoredChoice) {
    Engine::SceneManager::SetBuildScenes({"Garage", "Track01", "MenuScene"});
    Engine::GameObject* g = Engine::GameObject::Create("Chooser");
    auto* m = g->AddComponent<LanguageChooseManager>();
    Engine::GameObject* mask = Engine::GameObject::Create("Mask");
    // Assigned before the first frame, in which the manager starts and hides the mask.
    m->Mask = mask;
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(mask->activeSelf());  // nothing stored: the player chooses
    Engine::LogCapture log;
    m->SetLanguage(LanguageEnum::fr_FR);
    // What is stored is the language id, 3000 for French as in the device table above, not the
    // enum's value. The choice also takes effect at once, with no frame run.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("currentLanguage"), 3000);
    EXPECT_EQ(Localization::Language(), LanguageEnum::fr_FR);
}

}  // namespace
