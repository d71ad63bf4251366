// The headless UI toolkit: layout boxes, hit testing, pointer routing and the controls.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Sets up a 1000x500 screen and an event system to feed with pointer positions. With the origin at
// the lower left, {500, 250} is the centre, where a box placed at {0, 0} sits.
class UIToolkitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1000, 500);
        GameObject* es = GameObject::Create("EventSystem");
        events = es->AddComponent<EventSystem>();
    }
    // A screen-space canvas with its hit tester.
    GameObject* MakeCanvas(const char* name, int order) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<RectTransform>();
        // The order decides which canvas the pointer meets first where two overlap; the higher one
        // wins.
        g->AddComponent<Canvas>()->SetSortingOrder(order);
        g->AddComponent<GraphicRaycaster>();
        return g;
    }
    GameObject* Box(GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
        GameObject* g = GameObject::Create(name);
        // Passing false keeps the local placement instead of preserving the world position, so the
        // box is laid out relative to its parent.
        g->transform()->SetParent(parent->transform(), false);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return g;
    }
    EventSystem* events = nullptr;
};

// Writes each pointer event to the trace with the object's name, so one list shows both who got an
// event and in what order.
struct PointerRecorder : MonoBehaviour, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                  IPointerClickHandler {
    VANTOR_COMPONENT(PointerRecorder, MonoBehaviour, "Tests.PointerRecorder")
public:
    void OnPointerEnter(PointerEventData&) override { EngineTest::Note(name() + ".enter"); }
    void OnPointerExit(PointerEventData&) override { EngineTest::Note(name() + ".exit"); }
    void OnPointerDown(PointerEventData&) override { EngineTest::Note(name() + ".down"); }
    void OnPointerUp(PointerEventData&) override { EngineTest::Note(name() + ".up"); }
    void OnPointerClick(PointerEventData&) override { EngineTest::Note(name() + ".click"); }
};

TEST_F(UIToolkitTest, BoxesFollowAnchorsPivotAndParent) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    auto* root = canvas->GetComponent<RectTransform>();
    // The rectangle is given relative to the pivot, here the centre, so it starts at minus half
    // the size.
    EXPECT_EQ(root->rect(), Rect(-500, -250, 1000, 500));

    // Stretched with margins: the size comes from the parent, the offsets from the size delta.
    GameObject* panel = Box(canvas, "Panel", {0, 0}, {-100, -50});
    auto* rt = panel->GetComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // With the anchors on the parent's corners the size is the parent's plus the delta: 1000 - 100
    // and 500 - 50. Centred, that leaves margins of 50 and 25.
    EXPECT_EQ(rt->rect().size(), Vector2(900, 450));
    EXPECT_EQ(rt->offsetMin(), Vector2(50, 25));
    EXPECT_EQ(rt->offsetMax(), Vector2(-50, -25));

    // Pinned to the lower-left corner with the pivot there: world corners in engine order.
    GameObject* pin = Box(panel, "Pin", {10, 20}, {100, 40});
    auto* p = pin->GetComponent<RectTransform>();
    p->SetAnchorMin({0, 0});
    p->SetAnchorMax({0, 0});
    p->SetPivot({0, 0});
    // The position runs from the anchor to the pivot, so here it counts from the panel's
    // lower-left corner.
    p->SetAnchoredPosition({10, 20});
    const auto c = p->GetWorldCorners();
    // The panel's corner is at (50, 25) and the pin is (10, 20) from it, which gives (60, 45); its
    // size of 100 by 40 gives the opposite corner, (160, 85).
    EXPECT_EQ(c[0], Vector3(60, 45, 0));    // lower left
    EXPECT_EQ(c[1], Vector3(60, 85, 0));    // upper left
    EXPECT_EQ(c[2], Vector3(160, 85, 0));   // upper right
    EXPECT_EQ(c[3], Vector3(160, 45, 0));   // lower right

    // Moving the transform moves the box, and the box's position reads back the move.
    pin->transform()->SetLocalPosition(pin->transform()->localPosition() + Vector3(5, 0, 0));
    EXPECT_EQ(p->anchoredPosition(), Vector2(15, 20));
}

TEST_F(UIToolkitTest, AScalerLaysItsBoxOutInReferenceUnitsAndCoversTheScreen) {
    // The factor by mode, for a 1000x500 screen against a 1000x1000 reference.
    CanvasScaler by;
    by.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    by.referenceResolution = {1000, 1000};
    // Width gives 1000 / 1000 = 1 and height 500 / 1000 = 0.5. Expand takes the smaller, Shrink
    // the larger. Matching halfway gives the geometric mean, the square root of 0.5, not the
    // average 0.75.
    const struct {
        ScreenMatchMode mode;
        float match, factor;
    } modes[] = {{ScreenMatchMode::Expand, 0, 0.5f},
                 {ScreenMatchMode::Shrink, 0, 1.0f},
                 {ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
                 {ScreenMatchMode::MatchWidthOrHeight, 1, 0.5f},
                 {ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.70710677f}};
    for (const auto& m : modes) {
        by.screenMatchMode = m.mode;
        by.matchWidthOrHeight = m.match;
        EXPECT_NEAR(by.ScaleFor({1000, 500}), m.factor, 1e-5f) << int(m.mode) << " " << m.match;
    }
    by.uiScaleMode = ScaleMode::ConstantPixelSize;
    by.scaleFactor = 2;
    // A constant scale ignores both the screen and the reference resolution.
    EXPECT_EQ(by.ScaleFor({1000, 500}), 2.0f);

    // A board stretched over the screen, laid out for 2000x1000: half size on this screen, and a
    // child placed in the board's units.
    GameObject* canvas = MakeCanvas("Canvas", 0);
    // Builds a box with its own scaler for a 2000x1000 reference, which on this screen gives a
    // factor of 0.5 by width and by height alike.
    const auto scaled = [&](const char* name, Vector2 pos, Vector2 size, bool stretched) {
        GameObject* g = Box(canvas, name, pos, size);
        if (stretched) {
            g->GetComponent<RectTransform>()->SetAnchorMin({0, 0});
            g->GetComponent<RectTransform>()->SetAnchorMax({1, 1});
        }
        // The settings below are made after the component has been added, so the box has to be
        // taken again once they are in place.
        auto* scaler = g->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {2000, 1000};
        scaler->screenMatchMode = ScreenMatchMode::Expand;
        g->SetActive(false);  // the scaler takes its box when enabled
        g->SetActive(true);
        return g;
    };
    GameObject* board = scaled("Board", {0, 0}, {0, 0}, true);
    EXPECT_EQ(board->GetComponent<RectTransform>()->rect().size(), Vector2(2000, 1000));
    GameObject* child = Box(board, "Child", {400, 200}, {200, 100});
    // The child's offset halves to (200, 100), which puts its centre at (700, 350); its size
    // halves to 100 by 50, so its lower-left corner is at (650, 325).
    EXPECT_EQ(child->GetComponent<RectTransform>()->worldRect(), Rect(650, 325, 100, 50));

    // A dialog of its own size: its offset from the centre is in its units too.
    GameObject* dialog = scaled("Dialog", {0, -100}, {800, 400}, false);
    auto* d = dialog->GetComponent<RectTransform>();
    // The offset of -100 becomes 50 pixels down from the centre, to (500, 200). Half of 800 by 400
    // around that point starts at (300, 100).
    EXPECT_EQ(d->worldRect(), Rect(300, 100, 400, 200));
    dialog->transform()->SetLocalPosition(dialog->transform()->localPosition() + Vector3(10, 0, 0));
    // Ten pixels of movement are twenty of the dialog's own units at half scale.
    EXPECT_EQ(d->anchoredPosition(), Vector2(20, -100));
}

TEST_F(UIToolkitTest, PointerGoesToTopmostTargetAndClickNeedsReleaseOnSameObject) {
    // Both canvases have a box under the screen's centre, so the sorting order alone decides who
    // gets the click.
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 10);
    GameObject* under = Box(low, "Under", {0, 0}, {400, 400});
    under->AddComponent<Image>();
    under->AddComponent<PointerRecorder>();
    GameObject* over = Box(high, "Over", {0, 0}, {100, 100});
    over->AddComponent<Image>();
    over->AddComponent<PointerRecorder>();
    GameObject* child = Box(over, "Label", {0, 0}, {50, 50});
    child->AddComponent<Text>();  // hit, but no handler: the parent takes the events

    events->Click({500, 250});
    // Under is also beneath the pointer but hears nothing: events go to the topmost target, not to
    // everything hit.
    EXPECT_EQ(EngineTest::Trace(), (std::vector<std::string>{"Over.enter", "Over.down", "Over.up", "Over.click"}));

    // Pressed on one object, released over another: up to the pressed one, no click.
    EngineTest::Trace().clear();
    events->PointerDown({500, 250});
    // Under spans x from 300 to 700 and Over from 450 to 550, so 320 is over Under alone. The move
    // is handled before the release, which is why exit and enter come ahead of up.
    events->PointerUp({320, 250});
    EXPECT_EQ(EngineTest::Trace(), (std::vector<std::string>{"Over.down", "Over.exit", "Under.enter", "Over.up"}));

    // Non-targets and blocked groups let the pointer through.
    EngineTest::Trace().clear();
    over->GetComponent<Image>()->SetRaycastTarget(false);
    child->GetComponent<Text>()->SetRaycastTarget(false);
    events->Click({400, 300});
    // There is no enter because the release before this one left the pointer over Under already.
    EXPECT_EQ(EngineTest::Trace(), (std::vector<std::string>{"Under.down", "Under.up", "Under.click"}));
    EngineTest::Trace().clear();
    // Made a target again, so that the group's setting is the one thing letting the next click
    // through.
    over->GetComponent<Image>()->SetRaycastTarget(true);
    // The group sits on the canvas and yet applies to the boxes below it.
    high->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    events->Click({500, 250});
    EXPECT_EQ(EngineTest::Trace(), (std::vector<std::string>{"Under.down", "Under.up", "Under.click"}));

    EXPECT_TRUE(EventSystem::RaycastScreen({10, 10}).empty());
}

TEST_F(UIToolkitTest, ButtonsHonourInteractableAndCanvasGroups) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* b = Box(canvas, "Ok", {0, 0}, {100, 100});
    b->AddComponent<Image>();
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    ASSERT_NE(canvas->transform()->Find("Ok"), nullptr);
    // Clicks the object directly, without a screen position; the next line takes the pointer's
    // route. Together they make the two clicks counted.
    EXPECT_TRUE(EventSystem::Click(canvas->transform()->Find("Ok")->gameObject()));
    events->Click({500, 250});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(events->currentSelectedGameObject(), b);

    button->SetInteractable(false);
    events->Click({500, 250});
    EXPECT_EQ(clicks, 2);
    button->SetInteractable(true);
    // The button's own flag is on again, so it is the parent's group that blocks this click.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    events->Click({500, 250});
    EXPECT_EQ(clicks, 2);
    // Enabled again, so the refusal below is due to the object being inactive.
    canvas->GetComponent<CanvasGroup>()->interactable = true;
    b->SetActive(false);
    EXPECT_FALSE(EventSystem::Click(b));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIToolkitTest, ControlsClampAndNotifyOnlyOnChange) {
    GameObject* canvas = MakeCanvas("Canvas", 0);

    auto* slider = Box(canvas, "Slider", {0, 0}, {200, 20})->AddComponent<Slider>();
    GameObject* fill = Box(slider->gameObject(), "Fill", {0, 0}, {0, 0});
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->SetMaxValue(10);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetValue(4);
    slider->SetValue(4);
    slider->SetValue(25);
    slider->SetWholeNumbers(true);
    slider->SetValue(2.6f);
    // The second 4 changes nothing and is not reported, 25 is clamped to 10, and 2.6 is rounded to
    // 3. Switching to whole numbers at 10 reports nothing, as the value stays the same.
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 3}));
    // The fill covers the value's share of the range: 3 of 10.
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax().x, 0.3f);

    GameObject* groupObj = Box(canvas, "Tabs", {0, 0}, {10, 10});
    auto* group = groupObj->AddComponent<ToggleGroup>();
    auto* a = Box(groupObj, "A", {0, 0}, {10, 10})->AddComponent<Toggle>();
    auto* b = Box(groupObj, "B", {0, 0}, {10, 10})->AddComponent<Toggle>();
    a->group = group;
    b->group = group;
    // The starting states are set quietly, so the group has no say in them yet.
    a->SetIsOnWithoutNotify(true);
    b->SetIsOnWithoutNotify(false);
    // The group was assigned after the toggles had been added, so they are enabled again by hand
    // with it in place.
    a->OnEnable();
    b->OnEnable();
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    b->SetIsOn(false);  // the only one on stays on
    EXPECT_TRUE(b->isOn());

    auto* input = Box(canvas, "Name", {0, 0}, {100, 30})->AddComponent<InputField>();
    auto* label = Box(input->gameObject(), "Text", {0, 0}, {100, 30})->AddComponent<Text>();
    input->textComponent = label;
    input->characterLimit = 4;
    input->SetText("<b>名字</b>");
    // The limit counts characters, not bytes: three for the tag and one for the Chinese character,
    // which takes three bytes in UTF-8. The tag is counted like other typed text.
    EXPECT_EQ(input->text(), "<b>名");
    EXPECT_EQ(label->displayText(), "<b>名");  // typed text is never styled
    input->isPassword = true;
    input->SetText("pa名ss");  // a password shows one star a character, never the text
    EXPECT_EQ(input->text(), "pa名s");
    EXPECT_EQ(label->displayText(), "****");

    GameObject* view = Box(canvas, "Scroll", {0, 0}, {100, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box(view, "Content", {0, 0}, {100, 300});
    auto* crt = content->GetComponent<RectTransform>();
    // Anchored and pivoted at the upper left, the content shows its top at y = 0, which is the
    // normalized position 1.
    crt->SetAnchorMin({0, 1});
    crt->SetAnchorMax({0, 1});
    crt->SetPivot({0, 1});
    crt->SetAnchoredPosition({0, 0});
    scroll->content = crt;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    // Content of 300 in a view of 100 can move by 200, so showing its end means raising it that
    // far.
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 200.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST(UIText, RichTextTagsStyleUnlessTheTextIsPlain) {
    const auto runs = Text::Parse("<color=green>[Story]</color> <size=130>K.O. x</size>3 <b>a<b", Color::white(), 20);
    // The five runs are "[Story]", the space after it, "K.O. x", "3 " and "a<b"; text between tags
    // forms runs of its own.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "[Story]");
    // The named green is half intensity, not the full (0, 1, 0).
    EXPECT_EQ(runs[0].color, Color(0, 0.5f, 0));
    EXPECT_EQ(runs[2].text, "K.O. x");
    EXPECT_EQ(runs[2].size, 130);
    // Once the size tag closes, the text goes back to the base size given to Parse.
    EXPECT_EQ(runs[3].size, 20);
    EXPECT_EQ(runs[4].text, "a<b");  // an unclosed tag styles to the end; a stray "<" is text
    EXPECT_TRUE(runs[4].bold);

    // A tag whose name isn't known stays in the text, both its opening and its closing part.
    EXPECT_EQ(Text::Parse("<colour=red>x</colour>", Color::white(), 1)[0].text, "<colour=red>x</colour>");
}

// A source of rows 50 high that logs which ones it was asked to fill, so the test can tell
// building a row from merely having it in the list.
struct Rows : IListViewDataSource {
    int count = 100;
    std::vector<int> filled;
    int NumberOfCells() const override { return count; }
    float CellHeight(int) const override { return 50; }
    void FillCell(GameObject* cell, int index) override {
        filled.push_back(index);
        cell->SetName("Row" + std::to_string(index));
    }
};

TEST_F(UIToolkitTest, ListViewBuildsOnlyVisibleRowsAndReusesCells) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* list = Box(canvas, "List", {0, 0}, {200, 120});
    GameObject* cellTemplate = Box(canvas, "Cell", {0, 0}, {200, 50});
    // The template is there to be copied; left active it would show as a box of its own.
    cellTemplate->SetActive(false);
    auto* view = list->AddComponent<ListView>();
    view->cellTemplate = cellTemplate;
    Rows rows;
    view->SetDataSource(&rows);
    // A view 120 high over rows of 50 reaches into the third, so a partly visible row is built
    // too.
    EXPECT_EQ(view->VisibleIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rows.filled, (std::vector<int>{0, 1, 2}));

    rows.filled.clear();
    view->JumpTo(50);
    // Row 50 starts at 2500, and the view from there to 2620 touches rows 50 to 52.
    EXPECT_EQ(view->VisibleIndices(), (std::vector<int>{50, 51, 52}));
    EXPECT_EQ(view->cellCount(), 3);  // the old cells were reused
    EXPECT_EQ(rows.filled, (std::vector<int>{50, 51, 52}));

    view->JumpTo(99);  // clamped to the end of the list
    // The list is 5000 high, so the last offset is 4880. That falls inside row 97, which runs from
    // 4850 to 4900.
    EXPECT_EQ(view->VisibleIndices(), (std::vector<int>{97, 98, 99}));

    rows.count = 2;
    view->ReloadData();
    // The old offset lies far past the end of a two-row list, so reloading has to bring it back as
    // well as refill the cells.
    EXPECT_EQ(view->VisibleIndices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(view->CellAt(1)->name(), "Row1");
}

TEST_F(UIToolkitTest, TheSelectedControlTakesSubmitAndMove) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    auto* button = Box(canvas, "Button", {0, 0}, {10, 10})->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_FALSE(events->Submit());  // nothing selected
    button->Select();
    EXPECT_TRUE(events->Submit());
    EXPECT_EQ(clicks, 1);
    auto* toggle = Box(canvas, "Toggle", {0, 0}, {10, 10})->AddComponent<Toggle>();
    toggle->Select();
    events->Submit();
    // A new toggle starts on, so one submit turns it off.
    EXPECT_FALSE(toggle->isOn());

    // A slider steps a tenth of its range along its direction (1 with whole numbers) and moves its
    // handle; keys across it do nothing.
    struct Case {
        SliderDirection direction;
        MoveDirection key;
        float value;  // from 5 in 0..10
    };
    // From 5 in a range of 10 a step is 1. A key pointing along the direction adds it and one
    // against it subtracts it, so Right lowers a right-to-left slider.
    const Case cases[] = {{SliderDirection::LeftToRight, MoveDirection::Right, 6},
                          {SliderDirection::LeftToRight, MoveDirection::Left, 4},
                          {SliderDirection::LeftToRight, MoveDirection::Up, 5},
                          {SliderDirection::RightToLeft, MoveDirection::Right, 4},
                          {SliderDirection::BottomToTop, MoveDirection::Up, 6},
                          {SliderDirection::TopToBottom, MoveDirection::Up, 4},
                          {SliderDirection::BottomToTop, MoveDirection::Right, 5}};
    auto* slider = Box(canvas, "Slider", {0, 0}, {200, 20})->AddComponent<Slider>();
    auto* handle = Box(slider->gameObject(), "Handle", {0, 0}, {10, 10})->GetComponent<RectTransform>();
    auto* fill = Box(slider->gameObject(), "Fill", {0, 0}, {0, 0})->GetComponent<RectTransform>();
    slider->handleRect = handle;
    slider->fillRect = fill;
    slider->SetMaxValue(10);
    slider->Select();
    for (const Case& c : cases) {
        slider->direction = c.direction;
        // Put back to 5 before each key, so no case depends on the one before.
        slider->SetValue(5);
        events->Move(c.key);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << int(c.direction) << " " << int(c.key);
    }
    slider->direction = SliderDirection::RightToLeft;
    slider->SetValue(3);
    // Counted from the right, 3 of 10 lies at 1 - 0.3 = 0.7. The handle has both anchors there,
    // while the fill runs from there to the right edge.
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.7f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.7f);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.7f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    slider->direction = SliderDirection::BottomToTop;
    slider->SetWholeNumbers(true);
    slider->SetMaxValue(100);
    slider->SetValue(40);
    events->Move(MoveDirection::Up);
    // A tenth of the range would be 10, but whole numbers make the step 1.
    EXPECT_FLOAT_EQ(slider->value(), 41);
    EXPECT_FLOAT_EQ(handle->anchorMax().y, 0.41f);
}

// Notes the drag events along with the vertical movement each one carries, cut to a whole number,
// which shows where that movement is measured from.
struct DragRecorder : MonoBehaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
    VANTOR_COMPONENT(DragRecorder, MonoBehaviour, "Tests.DragRecorder")
public:
    void OnBeginDrag(PointerEventData&) override { EngineTest::Note(name() + ".beginDrag"); }
    void OnDrag(PointerEventData& e) override {
        EngineTest::Note(name() + ".drag " + std::to_string(int(e.delta.y)));
    }
    void OnEndDrag(PointerEventData&) override { EngineTest::Note(name() + ".endDrag"); }
};

TEST_F(UIToolkitTest, APressThatMovesPastTheThresholdDragsInsteadOfClicking) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* list = Box(canvas, "List", {0, 0}, {400, 400});
    list->AddComponent<Image>();
    list->AddComponent<DragRecorder>();
    // The item handles presses but not drags, so a drag begun on it has to go to the list that
    // holds it.
    GameObject* item = Box(list, "Item", {0, 0}, {100, 100});
    item->AddComponent<Image>();
    item->AddComponent<PointerRecorder>();
    events->PointerDown({500, 250});
    events->PointerMove({500, 256});  // under the threshold: still a press
    // Now 12 pixels from the press, which is past the threshold. The item gets its up without a
    // click, and only then does the list begin to drag.
    events->PointerMove({500, 262});
    events->PointerMove({500, 272});
    EXPECT_TRUE(events->isDragging());
    events->PointerUp({500, 272});
    // Each drag carries the movement since the last pointer event, not since the press: 262 - 256
    // = 6, then 272 - 262 = 10.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Item.enter", "Item.down", "Item.up", "List.beginDrag",
                                                 "List.drag 6", "List.drag 10", "List.endDrag"}));
    Trace().clear();
    events->PointerDown({500, 272});
    // Six pixels from the press again, so it stays a click. The pointer never left the item, hence
    // no enter in the trace.
    events->PointerMove({500, 266});
    events->PointerUp({500, 266});
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Item.down", "Item.up", "Item.click"}));
}

struct CellRows : IListViewDataSource {
    int count = 10;
    int NumberOfCells() const override { return count; }
    float CellHeight(int) const override { return 50; }
    void FillCell(GameObject* cell, int index) override { cell->SetName("Row" + std::to_string(index)); }
};

TEST_F(UIToolkitTest, ListCellsKnowTheirRowAndTheListGlidesSnapsAndDrags) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* listObject = Box(canvas, "List", {0, 0}, {200, 120});
    GameObject* cellTemplate = Box(canvas, "Cell", {0, 0}, {200, 50});
    cellTemplate->AddComponent<ListViewCell>();
    cellTemplate->SetActive(false);
    auto* view = listObject->AddComponent<ListView>();
    view->cellTemplate = cellTemplate;
    // Rows now start 60 apart, 50 of height and 10 of spacing, which the offsets below are based
    // on.
    view->spacing = 10;
    CellRows rows;
    view->SetDataSource(&rows);
    EXPECT_EQ(view->numberOfCells(), 10);
    EXPECT_EQ(view->CellAt(1)->GetComponent<ListViewCell>()->dataIndex, 1);

    // Row 4's middle (spacing counted) to the view's middle, over 0.1 s of real time.
    Time::SetTimeScale(0.0f);
    // With scaled time stopped, the glide can advance only on real time; 0.1 s is six frames at 60
    // a second.
    view->JumpTo(4, 0.5f, 0.5f, true, 0.1f);
    EXPECT_TRUE(view->isJumping());
    Runtime::RunFrames(3);
    // The target is 4 * 60 + 30 - 60 = 210: the row's start, plus half its pitch, minus half the
    // view. Three of six frames cover half of it, 105, so the glide is linear.
    EXPECT_NEAR(view->scrollOffset(), 210.0f * 3 / 6, 1e-3f);
    Runtime::RunFrames(3);
    EXPECT_NEAR(view->scrollOffset(), 4 * 60 + 30 - 60, 1e-3f);
    EXPECT_FALSE(view->isJumping());
    EXPECT_EQ(view->CellAt(4)->GetComponent<ListViewCell>()->dataIndex, 4);
    // Row 9 starts at 540, beyond the last offset the list allows, so the jump stops at the end.
    view->JumpTo(9, 0, 0, false, 0);  // at once, and as far as the list goes
    EXPECT_EQ(view->scrollOffset(), view->contentHeight() - view->viewHeight());
    Time::SetTimeScale(1.0f);

    // A drag scrolls it; with snapping on, at rest it glides to the nearest row.
    view->SetScrollOffset(0);
    // The pointer finds objects by their graphics, so the list needs one before it can be dragged.
    listObject->AddComponent<Image>();
    events->PointerDown({500, 250});
    events->PointerMove({500, 265});
    events->PointerMove({500, 290});
    events->PointerUp({500, 290});
    // The offset is the full distance from the press, 290 - 250 = 40, including the part spent
    // getting past the threshold. Dragging up moves on to later rows.
    EXPECT_FLOAT_EQ(view->scrollOffset(), 40);
    view->snapping = true;
    Runtime::RunFrames(2);
    EXPECT_TRUE(view->isJumping());
    Runtime::RunFrames(20);
    // An offset of 40 is nearer to row 1 at 60 than to row 0 at 0, so the list settles there.
    EXPECT_FLOAT_EQ(view->scrollOffset(), 60);
}

}  // namespace
