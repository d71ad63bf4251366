// The UI as quads to draw: order across canvases, the fill amount, canvas-group alpha, sprites from
// their texture's region, text as glyphs in the UI font (Latin and CJK), and mesh graphics.
#include "engine/core/GameObject.h"
#include "engine/render/HoleMesh.h"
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

// Best fit and the ellipsis, as the text's settings ask: each text ends within its box.
TEST_F(UIDrawTest, ATextTooBigForItsBoxShrinksOrEndsInAnEllipsis) {
    if (!FontAtlas::Default().available()) GTEST_SKIP() << "no UI font installed";
    GameObject* c = Canvas("c", 0);
    auto* text = Box(c, "label", {100, 100}, {110, 100})->AddComponent<Text>();
    const auto Draw = [&](const char* s) {
        text->SetText(s);
        const UIDrawList list = BuildUIDrawList();
        // A glyph's antialiased edge may stand a pixel or two past its advance.
        for (const UIQuad& q : list) {
            EXPECT_GE(q.corners[0].x, 98.0f) << s;
            EXPECT_LE(q.corners[2].x, 212.0f) << s;
            EXPECT_GE(q.corners[0].y, 98.0f) << s;
            EXPECT_LE(q.corners[2].y, 202.0f) << s;
        }
        return list;
    };
    // Glyphs come line by line, left to right: a step back to the left starts a line.
    const auto Lines = [](const UIDrawList& list) {
        size_t lines = list.empty() ? 0 : 1;
        for (size_t i = 1; i < list.size(); ++i) lines += list[i].corners[0].x < list[i - 1].corners[0].x;
        return lines;
    };
    text->SetFontSize(32);
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 14;
    text->resizeTextMaxSize = 32;
    // One word wider than the box at 32: smaller, on one line, rather than broken in two.
    const UIDrawList word = Draw("Harbour");
    EXPECT_EQ(word.size(), 7u);
    EXPECT_EQ(Lines(word), 1u) << "the word stays whole";
    // Words that wrap anyway: the largest size that fits, every glyph in the box (checked above).
    EXPECT_GT(Lines(Draw("Finish in the top three")), 1u);
    // CJK breaks between characters at the largest size, as its lines do.
    EXPECT_GT(Lines(Draw("\xe6\xb8\xaf\xe5\x8f\xa3\xe5\xb0\x8f\xe9\x95\x87")), 1u);

    // No best fit, one line high: the rest is cut and the line kept ends in the ellipsis.
    text->resizeTextForBestFit = false;
    text->GetComponent<RectTransform>()->SetSizeDelta({300, 40});
    text->SetFontSize(24);
    text->SetText("a long line of text that cannot fit into three hundred pixels");
    const UIDrawList cut = BuildUIDrawList();
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(Lines(cut), 1u);
    const Glyph& dots = FontAtlas::Default().Get(0x2026, 24);
    EXPECT_FLOAT_EQ(cut.back().uv[0].x, dots.u0) << "the last glyph is the ellipsis";
    for (const UIQuad& q : cut) EXPECT_LE(q.corners[2].x, 402.0f);
    text->ellipsis = false;
    EXPECT_NE(BuildUIDrawList().back().uv[0].x, dots.u0);
}

}  // namespace

// The darkening with a hole as a mesh graphic: every point of the screen outside the hole is covered
// exactly once, none inside it, also for a hole that reaches past the screen's edge; each triangle
// is a quad with its last corners joined, tinted by the graphic's colour times the vertex colour.
namespace {

int Covered(const UIDrawList& list, Vector2 p) {
    auto side = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    int n = 0;
    for (const UIQuad& q : list) {
        const float d1 = side(q.corners[0], q.corners[1], p), d2 = side(q.corners[1], q.corners[2], p),
                    d3 = side(q.corners[2], q.corners[0], p);
        n += !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
    }
    return n;
}

}  // namespace

TEST_F(UIDrawTest, AHoleMeshDarkensAllButItsHoleOnce) {
    GameObject* canvas = Canvas("overlay", 0);
    GameObject* dark = Box(canvas, "dark", {0, 0}, {1000, 500});
    auto* g = dark->AddComponent<MeshGraphic>();
    g->SetColor({0, 0, 0, 1});
    MeshPtr mesh = HoleMesh::Create();
    g->SetMesh(mesh);
    std::vector<Vector3> v;
    HoleMesh::SetOuter(v, {0, 0, 0}, {0, 500, 0}, {1000, 500, 0}, {1000, 0, 0});
    struct Case {
        Rect hole;
        std::vector<Vector2> inside, outside;
    } cases[] = {
        {Rect(400, 200, 100, 50), {{450, 225}, {401, 201}}, {{10, 10}, {450, 260}, {390, 225}, {990, 490}}},
        {Rect(-50, 400, 200, 200), {{10, 490}, {140, 410}}, {{10, 390}, {160, 490}, {500, 250}}},
        {Rect(-100, -100, 1200, 700), {{10, 10}, {990, 490}, {500, 250}}, {}},
    };
    for (const Case& c : cases) {
        HoleMesh::SetHole(v, c.hole);
        HoleMesh::Apply(*mesh, v, {1, 1, 1, 0.5f});
        ASSERT_EQ(mesh->vertexCount(), 12);
        const UIDrawList list = BuildUIDrawList();
        ASSERT_EQ(list.size(), 8u);
        for (const UIQuad& q : list) {
            EXPECT_EQ(q.corners[2], q.corners[3]);
            EXPECT_EQ(q.color, Color(0, 0, 0, 0.5f));
        }
        for (Vector2 p : c.inside) EXPECT_EQ(Covered(list, p), 0) << p.x << "," << p.y;
        for (Vector2 p : c.outside) EXPECT_EQ(Covered(list, p), 1) << p.x << "," << p.y;
    }
    g->SetColor({0, 0, 0, 0});
    EXPECT_TRUE(BuildUIDrawList().empty());
}
