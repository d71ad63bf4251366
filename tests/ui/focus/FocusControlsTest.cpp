// The focusable kinds on real controls: a selected button and slider use the toolkit's own keys, the
// pointer kinds press and click, list cells scroll their list and a list with a selected cell hands
// the focus to it.
#include "engine/input/StandaloneInputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ListView.h"
#include "tests/ui/focus/FocusFixture.h"
#include "ui/controls/SmallControls.h"
#include "ui/focus/FocusItems.h"

using Engine::GameObject;
using Engine::KeyCode;
using Engine::RectTransform;
using Engine::Runtime;
using Engine::Vector2;
using Joystick::DirType;
using namespace Joystick::Kivo;

namespace FocusTests {

class SelectCell : public Engine::MonoBehaviour, public Joystick::Other::ISelectCell {
    VANTOR_COMPONENT(SelectCell, Engine::MonoBehaviour, "Tests.SelectCell")
public:
    bool selected = false;
    bool Selected() const override { return selected; }
    void SetSelected(bool s) override { selected = s; }
    GameObject* CellObject() const override { return gameObject(); }
};

}  // namespace FocusTests

namespace {

struct Rows : Engine::IListViewDataSource {
    int count = 10;
    int selected = -1;
    int NumberOfCells() const override { return count; }
    float CellHeight(int) const override { return 100; }
    void FillCell(GameObject* cell, int index) override {
        cell->SetName("Row" + std::to_string(index));
        cell->GetComponent<FocusTests::SelectCell>()->selected = index == selected;
    }
};

class FocusControlsTest : public FocusTest {
protected:
    void SetUp() override {
        FocusTest::SetUp();
        Engine::Screen::SetResolution(1000, 1000);
        manager = StartTV();
        GameObject* es = GameObject::Create("EventSystem");
        events = es->AddComponent<Engine::EventSystem>();
        es->AddComponent<Engine::StandaloneInputModule>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
        root = canvas->AddComponent<Joystick::FocusRoot>();
    }
    static GameObject* Box(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent->transform(), false);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return g;
    }
    // A clickable button with a focusable kind on it; its clicks counted.
    template <class Kind>
    Kind* Clickable(const std::string& name, Vector2 pos, int* clicks) {
        GameObject* g = Box(canvas, name, pos, {200, 80});
        g->AddComponent<Engine::Image>();
        g->AddComponent<Engine::Button>()->onClick.AddListener([clicks] { ++*clicks; });
        return g->AddComponent<Kind>();
    }
    Joystick::FocusManager* manager = nullptr;
    Engine::EventSystem* events = nullptr;
    GameObject* canvas = nullptr;
    Joystick::FocusRoot* root = nullptr;
};

TEST_F(FocusControlsTest, ASelectedSliderKeepsTheKeysAlongItsAxisAndCarriesTheFrameOnItsHandle) {
    GameObject* sliderObject = Box(canvas, "Volume", {0, 0}, {400, 40});
    auto* slider = sliderObject->AddComponent<Engine::Slider>();
    GameObject* handle = Box(sliderObject, "Handle", {0, 0}, {30, 50});
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->SetValue(0.5f);
    auto* focus = sliderObject->AddComponent<FocusItemSlider>();
    int clicks = 0;
    Clickable<FocusItemPointerClick>("Below", {0, -200}, &clicks);
    Clickable<FocusItemPointerClick>("Beside", {400, 0}, &clicks);
    Runtime::RunFrame();
    ASSERT_EQ(Current(), focus);
    EXPECT_EQ(events->currentSelectedGameObject(), sliderObject);

    // Along it, the slider takes the key (its value moves a tenth, on the press); across, the search.
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Current(), focus);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    EXPECT_EQ(focus->GetFocusEffectPos(), handle->transform()->position());
    EXPECT_NEAR(handle->transform()->position().x, 500 - 200 + 0.6f * 400, 1e-3f);
    EXPECT_EQ(focus->GetFocusEffectSize(), Vector2(30, 50));
    EXPECT_EQ(focus->Get(DirType::Down, root->Items)->name(), "Below");

    focus->dir = FocusItemSlider::Dir::Ver;
    EXPECT_EQ(focus->Get(DirType::Down, root->Items), focus);
    EXPECT_EQ(focus->Get(DirType::Right, root->Items)->name(), "Beside");

    // Without a handle the frame takes the slider's centre plus the offset.
    focus->Handle = nullptr;
    focus->Offset = {5, -3};
    EXPECT_EQ(focus->GetFocusEffectPos(), Engine::Vector3(505, 497, 0));
    Press(KeyCode::DownArrow);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(CurrentName(), "Volume");
    EXPECT_EQ(events->currentSelectedGameObject(), sliderObject);
}

TEST_F(FocusControlsTest, AFocusedButtonIsSelectedAndTheToolkitClicksItOnSubmit) {
    int clicks = 0;
    auto* button = Clickable<FocusItemButton>("Button", {0, 0}, &clicks);
    auto* other = Clickable<FocusItemPointerClick>("Other", {300, 0}, &clicks);
    Runtime::RunFrame();
    ASSERT_EQ(Current(), button);
    EXPECT_EQ(events->currentSelectedGameObject(), button->gameObject());
    Press(KeyCode::Return);
    EXPECT_EQ(clicks, 1);  // the toolkit's submit; the element itself only marked it
    EXPECT_TRUE(button->FirstFocus);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Current(), other);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(FocusControlsTest, PointerKindsClickOnReleaseAndPressWhileHeld) {
    int clicks = 0;
    auto* click = Clickable<FocusItemPointerClick>("Click", {0, 0}, &clicks);
    GameObject* hold = Box(canvas, "Hold", {0, -300}, {200, 80});
    GameObject* pressed = Box(hold, "Pressed", {0, 0}, {10, 10});
    hold->SetActive(false);  // filled before it is enabled, as a resource is
    auto* effect = hold->AddComponent<GameUI::BtnPressEffect>();
    effect->objList.emplace_back(pressed);
    hold->SetActive(true);
    auto* upDown = hold->AddComponent<FocusItemPointerUpDown>();
    Runtime::RunFrame();
    ASSERT_EQ(Current(), click);
    EXPECT_FALSE(pressed->activeSelf());

    Engine::InputFeed::KeyDown(KeyCode::Return);
    Runtime::RunFrames(5);
    EXPECT_EQ(clicks, 0);
    Engine::InputFeed::KeyUp(KeyCode::Return);
    Runtime::RunFrames(3);
    EXPECT_EQ(clicks, 1);  // once, on release

    Press(KeyCode::DownArrow);
    ASSERT_EQ(Current(), upDown);
    Engine::InputFeed::KeyDown(KeyCode::Return);
    Runtime::RunFrame();
    EXPECT_TRUE(pressed->activeSelf());
    EXPECT_TRUE(upDown->FirstFocus);
    Runtime::RunFrames(3);
    EXPECT_TRUE(pressed->activeSelf());
    Engine::InputFeed::KeyUp(KeyCode::Return);
    Runtime::RunFrame();
    EXPECT_FALSE(pressed->activeSelf());
    EXPECT_EQ(clicks, 1);
}

class FocusListTest : public FocusControlsTest {
protected:
    // A list of 100-high rows in a 250-high view, each cell a list cell with a selectable mark; a tab
    // button below it.
    template <class Cell>
    void MakeList(int count) {
        GameObject* templ = Box(canvas, "CellTemplate", {0, 0}, {300, 100});
        templ->AddComponent<Engine::ListViewCell>();
        templ->AddComponent<FocusTests::SelectCell>();
        templ->AddComponent<Cell>();
        templ->SetActive(false);
        GameObject* g = Box(canvas, "List", {0, 200}, {300, 250});
        list = g->AddComponent<Engine::ListView>();
        list->cellTemplate = templ;
        rows.count = count;
        list->SetDataSource(&rows);
        tab = Clickable<FocusItemPointerClick>("Tab", {0, -200}, &clicks);
        tab->ForceFirstFocus = true;
        Runtime::RunFrame();
        ASSERT_EQ(Current(), tab);
        tab->ForceFirstFocus = false;
    }
    Rows rows;
    Engine::ListView* list = nullptr;
    FocusItemPointerClick* tab = nullptr;
    int clicks = 0;
};

TEST_F(FocusListTest, AFocusedCellGlidesItsListToShowIt) {
    MakeList<FocusEnhancedCell>(10);
    auto* row1 = list->CellAt(1)->GetComponent<FocusEnhancedCell>();
    row1->ClickOnFocus = true;
    manager->Focus(row1);
    EXPECT_TRUE(row1->FirstFocus);
    EXPECT_TRUE(list->isJumping());
    Runtime::RunFrames(10);  // 0.1 s
    // Its place in the list is its place in the view: row 1 of 10 at 1/9 of the way.
    const float f = 1.0f / 9.0f;
    EXPECT_NEAR(list->scrollOffset(), 100 + f * 100 - f * 250, 1e-3f);
    EXPECT_FALSE(list->isJumping());

    // A list of one cell shows it at the top.
    Engine::DestroyImmediate(list->gameObject());
    Engine::DestroyImmediate(tab->gameObject());
    MakeList<FocusEnhancedCell>(1);
    manager->Focus(list->CellAt(0)->GetComponent<FocusEnhancedCell>());
    Runtime::RunFrames(10);
    EXPECT_EQ(list->scrollOffset(), 0.0f);
}

TEST_F(FocusListTest, EnteringAListWithASelectedCellLandsOnIt) {
    rows.selected = 2;
    MakeList<Joystick::Other::SelectedFocusListCell>(10);
    Press(KeyCode::UpArrow);  // the search reaches row 2, the nearest; selected: no other move
    EXPECT_EQ(CurrentName(), "Row2");
    EXPECT_FALSE(list->isJumping());

    // From the tab again with row 0 selected: the search reaches row 2, which hands on to row 0;
    // moving on within the list scrolls as any cell does.
    Press(KeyCode::DownArrow);
    ASSERT_EQ(Current(), tab);
    list->CellAt(2)->GetComponent<FocusTests::SelectCell>()->selected = false;
    list->CellAt(0)->GetComponent<FocusTests::SelectCell>()->selected = true;
    Press(KeyCode::UpArrow);
    EXPECT_EQ(CurrentName(), "Row0");
    Runtime::RunFrames(10);
    EXPECT_EQ(list->scrollOffset(), 0.0f);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(CurrentName(), "Row1");
    EXPECT_TRUE(list->isJumping());

    // No cell selected: the focus stays where the search put it.
    list->CellAt(0)->GetComponent<FocusTests::SelectCell>()->selected = false;
    manager->Focus(tab);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Current()->GetComponent<FocusTests::SelectCell>()->selected, false);
    EXPECT_NE(Current(), tab);
}

TEST_F(FocusControlsTest, DisableOnTVHidesRemoteLessControls) {
    GameObject* joystick = Box(canvas, "TouchStick", {0, 0}, {10, 10});
    joystick->SetActive(false);
    joystick->AddComponent<Joystick::DisableOnTV>();
    joystick->SetActive(true);
    EXPECT_FALSE(joystick->activeSelf());
}

}  // namespace
