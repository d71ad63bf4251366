// Number images: digits from an atlas by prefix, the three alignments with and without zero padding,
// the nine-digit cap, the centred row laid out again only when the digit count changes, an atlas
// missing a digit, the digit helpers and the two-slot number.
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "tests/ui/UIFixture.h"
#include "ui/common/UIDataDef.h"
#include "ui/controls/ImageNumber.h"

using Engine::GameObject;
using Engine::RectTransform;
using GameUI::IntegerExtension;
using GameUI::UIImageNumber;
using H = GameUI::UIImageNumberAlignTypeH;

namespace {

class ImageNumberTest : public UITest {
protected:
    // A 600 × 150 row whose centre is at (1260, 640) on the screen.
    UIImageNumber* Number(H align, bool padZero, const char* atlas = "Digits") {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        GameObject* g = GameObject::Create("Number");
        g->transform()->SetParent(canvas->transform(), false);
        g->SetActive(false);  // the fields are in place before it wakes, as a resource has them
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetSizeDelta({600, 150});
        rt->SetAnchoredPosition({300, 100});
        auto* n = g->AddComponent<UIImageNumber>();
        n->UiAtlas = atlas;
        n->UiSpriteNamePre = "Num_";
        n->Horizontal = align;
        n->PadZero = padZero;
        n->FontSize = {50, 80};
        g->SetActive(true);
        Engine::Runtime::RunFrame();
        return n;
    }
    // What the slots show: a digit, or "." for a slot that shows nothing.
    static std::string Shown(const UIImageNumber* n) {
        std::string s;
        for (int i = 0; i < n->NumSize; ++i) {
            const Engine::Image* img = n->images()[i].get();
            const bool visible = img->enabled() && img->gameObject()->activeInHierarchy() && img->sprite();
            s += visible ? img->sprite()->name().back() : '.';
        }
        return s;
    }
    static float SlotX(const UIImageNumber* n, int i) {
        return n->images()[i]->GetComponent<RectTransform>()->worldRect().center().x;
    }
};

TEST_F(ImageNumberTest, DigitsFillTheSlotsByAlignment) {
    struct Case {
        H align;
        bool padZero;
        int value;
        const char* shown;
    };
    const Case cases[] = {
        {H::Right, false, 42, "...42"}, {H::Right, true, 42, "00042"},
        {H::Left, false, 7, "7...."},   {H::Left, false, 1234, "1234."},
        {H::Left, true, 42, "00042"},   {H::Cneter, false, 305, "..305"},
        {H::Right, false, -5, "....0"}, {H::Right, false, 1234567, "34567"},  // leading digits dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.align)) + " " + std::to_string(c.value));
        UIImageNumber* n = Number(c.align, c.padZero);
        n->SetText(c.value);
        EXPECT_EQ(Shown(n), c.shown);
        EXPECT_EQ(n->images().size(), 9u);
        for (size_t i = 5; i < 9; ++i) EXPECT_FALSE(n->images()[i]->gameObject()->activeSelf());
        Engine::DestroyImmediate(n->transform()->parent()->gameObject());
    }
    // Left-aligned: 7, then 1234 on the same row.
    UIImageNumber* n = Number(H::Left, false);
    n->SetText(7);
    n->SetText(1234);
    EXPECT_EQ(Shown(n), "1234.");
    n->SetText(7);
    EXPECT_EQ(Shown(n), "7....");
}

TEST_F(ImageNumberTest, NineDigitsAtMostAndNeverNegative) {
    UIImageNumber* n = Number(H::Right, false);
    n->SetText(1234567890);
    EXPECT_EQ(n->Text(), 123456789);
    EXPECT_EQ(n->NumValue, 123456789);
    n->SetText(-5);
    EXPECT_EQ(n->Text(), 0);
}

TEST_F(ImageNumberTest, TheRowIsLaidOutBySlotAndColoured) {
    UIImageNumber* right = Number(H::Right, false);
    // Slots step by the digit width and the padding; the last sits at the row's right edge.
    EXPECT_FLOAT_EQ(SlotX(right, 4), 1260 + 300 - 25);
    EXPECT_FLOAT_EQ(SlotX(right, 3), 1260 + 300 - 25 - 60);
    EXPECT_EQ(right->images()[4]->GetComponent<RectTransform>()->worldRect().width, 50);
    EXPECT_EQ(right->images()[4]->GetComponent<RectTransform>()->worldRect().height, 80);
    EXPECT_FLOAT_EQ(right->images()[4]->GetComponent<RectTransform>()->worldRect().center().y, 640);
    UIImageNumber* left = Number(H::Left, false);
    EXPECT_FLOAT_EQ(SlotX(left, 0), 1260 - 300 + 25);
    EXPECT_FLOAT_EQ(SlotX(left, 1), 1260 - 300 + 25 + 60);
    left->SetColor({1, 0, 0, 1});
    EXPECT_EQ(left->images()[8]->color(), Engine::Color(1, 0, 0, 1));
}

// The shown digits sit symmetrically about the row's middle, wherever the row is on the screen; the
// row is laid out again only when the digit count changes.
TEST_F(ImageNumberTest, ACentredRowIsLaidOutAgainOnlyWhenTheDigitCountChanges) {
    UIImageNumber* n = Number(H::Cneter, false);
    n->SetText(9);
    EXPECT_FLOAT_EQ(SlotX(n, 4), 1260);
    n->SetText(10);
    EXPECT_EQ(Shown(n), "...10");
    EXPECT_FLOAT_EQ(SlotX(n, 3), 1260 - 30);
    EXPECT_FLOAT_EQ(SlotX(n, 4), 1260 + 30);
    // Moved by hand, a slot stays put while the count stays the same...
    RectTransform* slot = n->images()[4]->GetComponent<RectTransform>();
    slot->SetAnchoredPosition(slot->anchoredPosition() + Engine::Vector2(7, 0));
    n->SetText(99);
    EXPECT_FLOAT_EQ(SlotX(n, 4), 1260 + 37);
    // ... and goes back with the next change of count.
    n->SetText(100);
    EXPECT_FLOAT_EQ(SlotX(n, 3), 1260);
    EXPECT_EQ(Shown(n), "..100");
}

TEST_F(ImageNumberTest, AnAtlasMissingADigitShowsNothing) {
    Engine::LogCapture log;
    UIImageNumber* n = Number(H::Right, false, "DigitsNoFive");
    n->SetText(42);
    EXPECT_EQ(Shown(n), ".....");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ImageNumberTest, DigitHelpers) {
    EXPECT_EQ(IntegerExtension::Length(0), 1);
    EXPECT_EQ(IntegerExtension::Length(-345), 3);
    EXPECT_EQ(IntegerExtension::Length(2147483647), 10);
    EXPECT_EQ(IntegerExtension::Length(-2147483647 - 1), 10);
    EXPECT_EQ(IntegerExtension::ValueOf(345, 0), 3);
    EXPECT_EQ(IntegerExtension::ValueOf(345, 2), 5);
    EXPECT_EQ(IntegerExtension::ValueOf(-345, 1), -4);
}

TEST_F(ImageNumberTest, TheTwoSlotNumberUsesOneOrTwoImages) {
    GameObject* row = GameObject::Create("Row");
    GameUI::ImgTxt t;
    for (auto [slot, name] :
         {std::pair{&t.Single, "Single"}, std::pair{&t.Decade, "Decade"}, std::pair{&t.Unit, "Unit"}}) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(row->transform(), false);
        *slot = g->AddComponent<Engine::Image>();
    }
    t.SetTxt(7, GameUI::NumPicType::Yellow);
    EXPECT_TRUE(t.Single->gameObject()->activeSelf());
    EXPECT_FALSE(t.Decade->gameObject()->activeSelf());
    EXPECT_FALSE(t.Unit->gameObject()->activeSelf());
    EXPECT_EQ(t.Single->sprite(), GameUI::UIDataDef::GetNumPic(7, GameUI::NumPicType::Yellow));
    t.SetTxt(12, GameUI::NumPicType::White);
    EXPECT_FALSE(t.Single->gameObject()->activeSelf());
    EXPECT_EQ(t.Decade->sprite(), GameUI::UIDataDef::GetNumPic(1, GameUI::NumPicType::White));
    EXPECT_EQ(t.Unit->sprite(), GameUI::UIDataDef::GetNumPic(2, GameUI::NumPicType::White));
}

}  // namespace
