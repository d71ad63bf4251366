// Atlases and the shared catalogue of sprite names.
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "tests/ui/UIFixture.h"
#include "ui/common/Atlas.h"
#include "ui/common/UIDataDef.h"
#include "engine/input/Input.h"
#include "ui/common/UIUtility.h"

using namespace GameUI;
using Vantor::Localization::LanguageEnum;
using Vantor::Localization::Localization;

namespace {

using AtlasTest = UITest;

// Turns a null sprite into the text "(none)", so a failed look-up can be compared like a name and
// a mismatch prints something readable instead of a pointer.
std::string NameOf(Engine::Sprite* s) { return s ? s->name() : "(none)"; }

// A failed load is remembered: the second look-up of "Nope" adds an error but no load, so two
// look-ups give one load and two errors.
TEST_F(AtlasTest, MissingAtlasIsLoadedOnceAndReportedEveryTime) {
    Engine::LogCapture log;
    EXPECT_EQ(AtlasManager::GetSprite("Nope", "x"), nullptr);
    EXPECT_EQ(AtlasManager::GetSprite("Nope", "y"), nullptr);
    EXPECT_EQ(AtlasManager::loadCount(), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("找到Atlas：Nope！但它是空的"));

    // A name list shorter than the sprites cannot be mapped.
    EXPECT_EQ(AtlasManager::GetAtlas("Short"), nullptr);
    // The whole atlas is refused with null, not handed out with only part of its sprites mapped.
    EXPECT_TRUE(log.Contains("Atlas:Short 中的Dics为空"));
}

TEST_F(AtlasTest, FirstSpriteOfANameWinsAndLanguageVariantsFallBack) {
    Engine::LogCapture log;
    Atlas* a = AtlasManager::GetAtlas("Test");
    ASSERT_NE(a, nullptr);
    // The null entry is reported while the atlas loads and does not make the load fail; looking up
    // "Gap" below then just yields null.
    EXPECT_TRUE(log.Contains("null sprite"));
    EXPECT_EQ(NameOf(AtlasManager::GetSprite("Test", "N")), "first");
    EXPECT_EQ(NameOf(AtlasManager::GetSprite("Test", "Gap")), "(none)");

    struct Case {
        LanguageEnum language;
        const char* name;
        const char* expected;
    };
    // The order is the current language, then en_US, then the bare name. The second row pins the
    // middle step: with zh_CN, "N" resolves to "N_en_US" although a bare "N" exists too. "Plain"
    // has no variant and comes back as itself, and a name found at no step gives null.
    const Case cases[] = {{LanguageEnum::fr_FR, "N", "N_fr_FR"},
                          {LanguageEnum::zh_CN, "N", "N_en_US"},
                          {LanguageEnum::fr_FR, "Plain", "Plain"},
                          {LanguageEnum::fr_FR, "Missing", "(none)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Localization::SetLanguage(c.language);
        EXPECT_EQ(NameOf(AtlasManager::GetLocalizedSprite("Test", c.name)), c.expected);
    }
}

// The resources let go of every atlas when their roots change or the engine is reset: the next
// look-up loads the atlas again rather than reading the freed one.
TEST_F(AtlasTest, AnAtlasTheResourcesUnloadedIsLoadedAgain) {
    Engine::LogCapture log;
    ASSERT_NE(AtlasManager::GetAtlas("Test"), nullptr);
    EXPECT_EQ(AtlasManager::loadCount(), 1);
    // From here the pointer checked above is dangling, which is why the test keeps no copy of it
    // and goes back through the manager by name.
    Engine::Resources::UnloadAll();
    EXPECT_EQ(NameOf(AtlasManager::GetSprite("Test", "N")), "first");
    EXPECT_EQ(AtlasManager::loadCount(), 2);
    EXPECT_EQ(NameOf(AtlasManager::GetSprite("Test", "N")), "first");
    EXPECT_EQ(AtlasManager::loadCount(), 2) << "loaded once more, not at every look-up";
}

TEST_F(AtlasTest, CatalogueNamesAndFallbacks) {
    EXPECT_EQ(NameOf(UIDataDef::GetNumPic(7, NumPicType::Yellow)), "Text_7");
    EXPECT_EQ(NameOf(UIDataDef::GetNumPic(7, NumPicType::White)), "Text_White_7");
    // An unknown picture type gives null, unlike the avatar, spree and portrait look-ups below,
    // which fall back to a default picture.
    EXPECT_EQ(UIDataDef::GetNumPic(7, static_cast<NumPicType>(9)), nullptr);
    EXPECT_EQ(NameOf(UIDataDef::Get_Player_Avatar("")), "Icon_Avatar_1");
    EXPECT_EQ(NameOf(UIDataDef::Get_Player_Avatar(nullptr)), "Icon_Avatar_1");
    EXPECT_EQ(NameOf(UIDataDef::Get_Player_Avatar("4")), "Icon_Avatar_4");
    EXPECT_EQ(NameOf(UIDataDef::GetSpreeDesc(99)), "Spree_Desc_3");
    EXPECT_EQ(NameOf(UIDataDef::GetPortrait(42)), "Icon_Portrait_0");
    EXPECT_EQ(NameOf(UIDataDef::GetCountryOrRegionFlag(RegionEnum::CN)), "47--CN");
    EXPECT_EQ(NameOf(UIDataDef::GetCountryOrRegionFlag(RegionEnum::UnKnown)), "0--UnKnown");
    // The rank icon's name takes the language as a suffix, so the language is fixed before it is
    // asked for.
    Localization::SetLanguage(LanguageEnum::zh_CN);
    EXPECT_EQ(NameOf(UIDataDef::Get_Bike_Rank_Icon(GameClient::BikeRank::S)), "Icon_Motor_Grade_S_zh_CN");
    EXPECT_EQ(NameOf(UIDataDef::Sprite_Button_Grey()), "Button_BG_Common_Disable");
    EXPECT_EQ(NameOf(UIDataDef::Sprite_Btn_Close()), "Btn_Close");
    EXPECT_NE(UIDataDef::GetModeTexture(GameClient::GameMode::EliminationProp), nullptr);  // "Mode/EliminationProp"
    EXPECT_EQ(UIDataDef::GetModeLinTexture("NoSuchMode"), nullptr);

    struct Hex {
        int in;
        const char* six;
        const char* two;
    };
    // Only the low bits are kept, padded with zeros to a fixed width. -1 has all bits set and
    // gives FFFFFF and FF; 0x12ABCDEF loses its top byte, 12; 256 is 0x100, so its low byte is 00.
    for (const Hex& h : {Hex{-1, "FFFFFF", "FF"}, Hex{0x12ABCDEF, "ABCDEF", "EF"}, Hex{256, "000100", "00"},
                         Hex{10, "00000A", "0A"}}) {
        EXPECT_EQ(UIDataDef::DecimalToHex24(h.in), h.six);
        EXPECT_EQ(UIDataDef::DecimalToHex8(h.in), h.two);
    }
    // The channel is divided by 256, not 255, so 229 becomes 0.89453125.
    EXPECT_FLOAT_EQ(UIDataDef::RankFirst.r, 229.0f / 256.0f);
    EXPECT_EQ(UIDataDef::Green, Engine::Color(0.01f, 0.35f, 0, 1));
}

TEST_F(AtlasTest, HelpersAndPointerOverUI) {
    Localization::SetLanguage(LanguageEnum::zh_CN);
    Engine::GameObject* g = Engine::GameObject::Create("Grade");
    auto* img = g->AddComponent<Engine::Image>();
    auto* helper = g->AddComponent<ImageHelper>();
    helper->Key = "Icon_Motor_Grade_A";
    Engine::GameObject* logo = Engine::GameObject::Create("Logo");
    auto* raw = logo->AddComponent<Engine::RawImage>();
    logo->AddComponent<RawImageHelper>()->Key = "Logo";
    // The helpers have their keys by now, and this frame lets them put the sprite and the texture
    // on their images.
    Engine::Runtime::RunFrame();
    EXPECT_EQ(NameOf(img->sprite()), "Icon_Motor_Grade_A_zh_CN");
    EXPECT_NE(raw->texture(), nullptr);

    EXPECT_FALSE(UIUtility::IsTouchUI());  // no event system
    Engine::GameObject* es = Engine::GameObject::Create("EventSystem");
    es->AddComponent<Engine::EventSystem>();
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::GraphicRaycaster>();
    Engine::GameObject* button = Engine::GameObject::Create("Button");
    button->transform()->SetParent(canvas->transform(), false);
    // The 100 × 100 button sits in the middle of the canvas, around (960, 540), so it spans 910 to
    // 1010 across and 490 to 590 up. The pointer at (10, 10) misses it and the one at (960, 540)
    // hits its centre.
    button->AddComponent<Engine::RectTransform>()->SetSizeDelta({100, 100});
    button->AddComponent<Engine::Image>();
    Engine::InputFeed::SetMousePosition({10, 10, 0});
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(UIUtility::IsTouchUI());  // empty screen space
    Engine::InputFeed::SetMousePosition({960, 540, 0});
    // A frame runs after each pointer move, before the question is asked, so that the event system
    // works with the new position.
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(UIUtility::IsTouchUI());
}

}  // namespace
