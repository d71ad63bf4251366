// The UI as quads to draw: order across canvases, the fill amount, canvas-group alpha, sprites from
// their texture's region, and text as glyphs in the UI font (Latin and CJK).
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"
#include "tests/engine/core/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class UIDrawTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1000, 500);
    }
    static GameObject* Canvas(const char* name, int order) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<RectTransform>();
        g->AddComponent<Engine::Canvas>()->SetSortingOrder(order);
        return g;
    }
    // A box with its lower-left corner at `at` (screen pixels).
    static GameObject* Box(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent->transform(), false);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return g;
    }
};

TEST_F(UIDrawTest, CanvasesDrawInSortingOrderWithTheirGroupsAlphaAndFillAmounts) {
    GameObject* top = Canvas("top", 5);
    GameObject* under = Canvas("under", 1);
    Box(top, "red", {0, 0}, {100, 50})->AddComponent<Image>()->SetColor(Color::red());
    GameObject* faded = Box(under, "blue", {10, 10}, {200, 100});
    auto* bar = faded->AddComponent<Image>();
    bar->SetColor(Color::blue());
    bar->SetType(ImageType::Filled);
    bar->SetFillAmount(0.25f);
    under->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Box(under, "hidden", {0, 0}, {10, 10})->AddComponent<Image>()->SetEnabled(false);

    const UIDrawList list = BuildUIDrawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].color.b, 1.0f);  // the lower canvas first
    EXPECT_FLOAT_EQ(list[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list[0].corners[0].x, 10);
    EXPECT_FLOAT_EQ(list[0].corners[2].x, 60);  // a quarter of 200
    EXPECT_FLOAT_EQ(list[0].uv[2].x, 0.25f);
    EXPECT_EQ(list[1].color, Color::red());
    EXPECT_EQ(list[1].texture, nullptr);  // no sprite: a flat quad
    under->GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_EQ(BuildUIDrawList().size(), 1u);
}

TEST_F(UIDrawTest, TextBecomesGlyphsInsideItsBoxAndCjkCharactersHaveThem) {
    if (!FontAtlas::Default().available()) GTEST_SKIP() << "no UI font installed";
    GameObject* c = Canvas("c", 0);
    auto* text = Box(c, "label", {100, 100}, {300, 60})->AddComponent<Text>();
    text->SetFontSize(24);
    text->SetText("<color=#ff0000>K.O.</color> 第一");
    const UIDrawList list = BuildUIDrawList();
    ASSERT_EQ(list.size(), 6u);  // K . O . and two CJK glyphs; spaces draw nothing
    EXPECT_EQ(list[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(list[5].color, Color(1, 1, 1, 1));
    for (const UIQuad& q : list) {
        EXPECT_NE(q.texture, nullptr);
        EXPECT_GE(q.corners[0].x, 100);
        EXPECT_LE(q.corners[2].x, 400);
        EXPECT_GE(q.corners[0].y, 100);
        EXPECT_LE(q.corners[2].y, 160);
        EXPECT_LT(q.uv[0].x, q.uv[2].x);
    }
    // A text too long for its box wraps onto the next line, below.
    text->SetText("a long line of text that cannot fit into three hundred pixels");
    const UIDrawList wrapped = BuildUIDrawList();
    EXPECT_LT(wrapped.back().corners[0].y, wrapped.front().corners[0].y);
    for (const UIQuad& q : wrapped) EXPECT_LE(q.corners[2].x, 400.5f);
    EXPECT_EQ(FontAtlas::Decode("a\xff" "\xe7\xac\xac"), (std::vector<uint32_t>{'a', 0xFFFD, 0x7B2C}));
}

}  // namespace
