// Buttons in a scroll view: the content glides so that the focused cell shows whole, along the axes
// the view scrolls; a fix container shifts the cells' edges; the grid search counts distance only.
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "tests/ui/focus/FocusFixture.h"
#include "ui/focus/FocusScrollView.h"

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Runtime;
using Engine::Vector2;
using Engine::Vector3;
using namespace Joystick::Kivo;

namespace {

class FocusScrollViewTest : public FocusTest {
protected:
    void SetUp() override {
        FocusTest::SetUp();
        manager = StartTV();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        root = canvas->AddComponent<Joystick::FocusRoot>();
        // A 400 × 300 window whose top-left is its pivot, over content anchored at that corner.
        GameObject* view = Box(canvas, "View", {0, 0}, {400, 300}, {0, 1});
        scroll = view->AddComponent<Engine::ScrollRect>();
        content = Box(view, "Content", {0, 0}, {800, 600}, {0, 1});
        scroll->content = content->GetComponent<RectTransform>();
    }
    // Anchored and pivoted at its parent's top-left corner when `pivot` is (0, 1).
    static GameObject* Box(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                           Vector2 pivot) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent->transform(), false);
        auto* rt = g->AddComponent<RectTransform>();
        if (parent->GetComponent<RectTransform>() && pivot == Vector2(0, 1)) {
            rt->SetAnchorMin({0, 1});
            rt->SetAnchorMax({0, 1});
        }
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return g;
    }
    // A 100 × 100 cell whose top-left is at `pos` in `parent` (the content unless given).
    FocusScrollViewButton* Cell(const std::string& name, Vector2 pos, GameObject* parent = nullptr) {
        GameObject* g = Box(parent ? parent : content, name, pos, {100, 100}, {0, 1});
        g->AddComponent<FocusScrollViewItem>();
        return g->AddComponent<FocusScrollViewButton>();
    }
    Vector3 ContentAt() const { return content->transform()->localPosition(); }
    void Scrolled(Vector2 to) { content->GetComponent<RectTransform>()->SetAnchoredPosition(to); }

    Joystick::FocusManager* manager = nullptr;
    Joystick::FocusRoot* root = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
};

TEST_F(FocusScrollViewTest, TheContentGlidesToShowTheWholeCell) {
    struct Case {
        const char* what;
        bool horizontal, vertical;
        Vector2 scrolled;  // the content's position before
        Vector2 cell;      // the cell's top-left in the content
        Vector2 target;    // where the content ends up
    };
    const Case cases[] = {
        {"fully visible: no move", true, true, {0, 0}, {100, -100}, {0, 0}},
        {"cut off at the bottom: bottom edges meet", true, true, {0, 0}, {0, -400}, {0, 200}},
        {"cut off at the top: top edges meet", true, true, {0, 400}, {0, -100}, {0, 100}},
        {"cut off at the right: right edges meet", true, true, {0, 0}, {350, 0}, {-50, 0}},
        {"cut off at the left: left edges meet", true, true, {-300, 0}, {100, 0}, {-100, 0}},
        {"only vertical: no horizontal correction", false, true, {0, 0}, {600, -400}, {0, 200}},
        {"only horizontal: no vertical correction", true, false, {0, 0}, {600, -400}, {-300, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        Scrolled(c.scrolled);
        FocusScrollViewButton* cell = Cell("Cell", c.cell);
        Runtime::RunFrame();  // started and registered
        manager->Focus(cell);
        ASSERT_TRUE(cell->mItem->IsCanMove());
        EXPECT_NEAR(cell->mItem->targetPos.x, c.target.x, 1e-3f);
        EXPECT_NEAR(cell->mItem->targetPos.y, c.target.y, 1e-3f);
        Runtime::RunFrames(120);
        EXPECT_NEAR(ContentAt().x, c.target.x, 0.01f);
        EXPECT_NEAR(ContentAt().y, c.target.y, 0.01f);
        manager->Focus(nullptr);
        EXPECT_FALSE(cell->mItem->IsCanMove());
        Engine::DestroyImmediate(cell->gameObject());
    }
}

TEST_F(FocusScrollViewTest, TheGlideFollowsTheGamesTimeAndStopsWhenTheFocusLeaves) {
    FocusScrollViewButton* low = Cell("Low", {0, -400});
    FocusScrollViewButton* mid = Cell("Mid", {0, -100});
    Runtime::RunFrame();
    manager->Focus(low);
    Runtime::RunFrame();
    EXPECT_NEAR(ContentAt().y, 200 * 8.0f / 60.0f, 1e-3f);
    Engine::Time::SetTimeScale(0.0f);
    Runtime::RunFrames(3);
    EXPECT_NEAR(ContentAt().y, 200 * 8.0f / 60.0f, 1e-3f);
    Engine::Time::SetTimeScale(1.0f);
    manager->Focus(mid);  // in view: the content stays where the glide left it
    const float at = ContentAt().y;
    Runtime::RunFrames(5);
    EXPECT_FALSE(low->mItem->IsCanMove());
    EXPECT_NEAR(ContentAt().y, at, 1e-3f);
}

TEST_F(FocusScrollViewTest, AFixContainerShiftsTheCellsEdges) {
    GameObject* fix = Box(content, "Fix", {50, -200}, {700, 400}, {0, 1});
    fix->AddComponent<FocusScrollViewFix>();
    FocusScrollViewButton* cell = Cell("Cell", {0, -100}, fix);
    Runtime::RunFrame();
    FocusScrollViewItem* item = cell->mItem.get();
    ASSERT_EQ(item->mViewFix.get(), fix->GetComponent<FocusScrollViewFix>());
    EXPECT_FLOAT_EQ(item->TopY(), -300);
    EXPECT_FLOAT_EQ(item->BottomY(), -400);
    EXPECT_FLOAT_EQ(item->LeftX(), 50);
    EXPECT_FLOAT_EQ(item->RightX(), 150);
    manager->Focus(cell);
    EXPECT_NEAR(item->targetPos.y, 100, 1e-3f);  // its bottom, at -400, to the window's at -300
}

TEST_F(FocusScrollViewTest, TheGridSearchCountsDistanceOnlyWithRowBonuses) {
    FocusScrollViewButton* a = Cell("A", {0, 0});
    GameObject* other = Box(content, "Other", {0, 0}, {800, 600}, {0, 1});  // no row bonus with A
    Cell("Straight", {0, -150}, other);
    Cell("Diagonal", {90, -90});
    FocusScrollViewButton* first = Cell("UpFirst", {-200, 250});
    Cell("UpSecond", {200, 250});
    Runtime::RunFrame();
    // Down: the nearest within the cone, not the straightest.
    EXPECT_EQ(a->Get(Joystick::DirType::Down, root->Items)->name(), "Diagonal");
    // Equally distant: the earlier registered.
    EXPECT_EQ(a->Get(Joystick::DirType::Up, root->Items), first);

    // Straight ahead in the same row of cells wins over anything nearer.
    GameObject* rowA = Box(content, "RowA", {0, -300}, {800, 100}, {0, 1});
    GameObject* rowB = Box(content, "RowB", {0, -400}, {800, 100}, {0, 1});
    FocusScrollViewButton* b = Cell("B", {0, 0}, rowA);
    Cell("SameRow", {600, 0}, rowA);
    Cell("OtherRow", {80, -60}, rowB);
    Runtime::RunFrame();
    EXPECT_EQ(b->Get(Joystick::DirType::Right, root->Items)->name(), "SameRow");
}

}  // namespace
