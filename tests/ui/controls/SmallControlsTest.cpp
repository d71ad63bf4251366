// The spins' limits and wrap, the marker slider, the press effect, the click sound, the back button,
// the cost button, the notification mark and the snap switch.
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "foundation/FoundationSeams.h"
#include "foundation/audio/SfxManager.h"
#include "tests/ui/UIFixture.h"
#include "ui/controls/SmallControls.h"
#include "ui/layers/Layers.h"
#include "ui/tween/Tweens.h"

using Engine::GameObject;
using Engine::RectTransform;

namespace {

// The tests build controls in code, fill their public fields by hand and call their handlers
// directly. State that outlives a control, such as the clip loader, has to be put back by the test
// that changes it.
class SmallControlsTest : public UITest {
protected:
    // The component is added while its object is already active. A control that needs its fields
    // filled when it is switched on is built by hand on an inactive object instead, as in the
    // press effect test.
    template <class T>
    static T* On(const char* name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    // The text sits on a child object of its own. Repeated calls give several children named
    // "Text", which is harmless because callers keep the returned pointer and never look the child
    // up by name.
    static Engine::Text* TextOn(Engine::Component* c) {
        GameObject* g = GameObject::Create("Text");
        g->transform()->SetParent(c->transform(), false);
        return g->AddComponent<Engine::Text>();
    }
};

TEST_F(SmallControlsTest, ANumberSpinStaysWithinItsBoundsAndReportsEveryStep) {
    auto* spin = On<NumSpin>("Players");
    spin->NumText = TextOn(spin);
    std::vector<int> seen;
    spin->Init(6, 2, 6, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(spin->NumText->text(), "6");
    spin->Increse();
    EXPECT_EQ(spin->Value, 6);
    for (int i = 0; i < 5; ++i) spin->Descrese();
    EXPECT_EQ(spin->Value, 2);
    // Init reports 6, the blocked step up reports 6 again, and the five steps down report 5, 4, 3,
    // 2 and a blocked 2. A listener is therefore also called when the value did not change.
    EXPECT_EQ(seen, (std::vector<int>{6, 6, 5, 4, 3, 2, 2}));
    // A second Init replaces the range and the listener together: 10 is held to the new maximum 3,
    // and the record stays at seven entries.
    spin->Init(1, 1, 3, nullptr);  // no event now
    spin->SetValue(10);
    EXPECT_EQ(spin->NumText->text(), "3");
    EXPECT_EQ(seen.size(), 7u);
    // Its buttons call it by name, as the resource binds them.
    spin->gameObject()->SendMessage("Descrese");
    // The spin stood at 3, so one step down through the name gives 2. The misspelt method name is
    // part of the contract, because the call finds the method by that string.
    EXPECT_EQ(spin->Value, 2);
}

TEST_F(SmallControlsTest, AnOptionSpinWrapsOnlyWithLoop) {
    auto* spin = On<OptionSpin>("Map");
    spin->OptText = TextOn(spin);
    std::vector<std::string> seen;
    spin->Init({"Harbour", "City", "Canyon"}, 0, true,
               [&](int i, const std::string& o) { seen.push_back(std::to_string(i) + o); });
    // With looping on, a step left from index 0 lands on the last index, 2, and a step right from
    // there returns to 0. Init has already reported index 0, hence three entries in the record.
    spin->Left();
    EXPECT_EQ(spin->Index, 2);
    EXPECT_EQ(spin->OptText->text(), "Canyon");
    spin->Right();
    EXPECT_EQ(spin->Value(), "Harbour");
    EXPECT_EQ(seen, (std::vector<std::string>{"0Harbour", "2Canyon", "0Harbour"}));

    spin->Init({"Harbour", "City", "Canyon"}, 0, false, nullptr);
    spin->Left();
    EXPECT_EQ(spin->Index, 0);
    spin->SetIndex(2);
    spin->Right();
    EXPECT_EQ(spin->Index, 2);
    spin->SetIndex(7);
    EXPECT_EQ(spin->Index, 2);

    // No options: an error, no crash.
    Engine::LogCapture log;
    // The start index 1 points past the end of the empty list, so Value has to answer with an
    // empty string instead of reading an element.
    spin->Init({}, 1, true, nullptr);
    EXPECT_EQ(spin->Value(), "");
    EXPECT_TRUE(log.Contains("has no options", Engine::LogLevel::Error));
}

TEST_F(SmallControlsTest, TheMarkerSliderPlacesItsMarkerAlongTheTrack) {
    GameObject* track = GameObject::Create("Track");
    auto* parent = track->AddComponent<RectTransform>();
    parent->SetSizeDelta({400, 20});
    GameObject* marker = GameObject::Create("Point");
    marker->transform()->SetParent(track->transform(), false);
    auto* point = marker->AddComponent<RectTransform>();
    point->SetAnchoredPosition({0, 7});
    auto* slider = track->AddComponent<GameUI::VantorSlider>();
    slider->Parent = parent;
    slider->Point = point;
    // The marker's x is (value - 0.5) times the track's width of 400: 0 gives -200, 0.5 gives 0
    // and 1 gives 200. Value is a plain field, so the marker moves only when a frame runs. The y
    // of 7 must survive.
    for (auto [value, x] : {std::pair{0.5f, 0.0f}, std::pair{0.0f, -200.0f}, std::pair{1.0f, 200.0f}}) {
        slider->Value = value;
        Engine::Runtime::RunFrame();
        EXPECT_FLOAT_EQ(point->anchoredPosition().x, x);
        EXPECT_FLOAT_EQ(point->anchoredPosition().y, 7);
    }
}

TEST_F(SmallControlsTest, ThePressEffectShowsItsObjectsAndPlaysItsTweensOnlyWhileHeld) {
    GameObject* button = GameObject::Create("Button");
    GameObject* glow = GameObject::Create("Glow");
    glow->transform()->SetParent(button->transform(), false);
    // The object stays inactive until both lists are filled, so that switching it on finds the
    // glow and hides it.
    button->SetActive(false);
    auto* grow = button->AddComponent<GameUI::TweenScale>();
    grow->from = Engine::Vector3::one();
    grow->to = Engine::Vector3(1.2f, 1.2f, 1.2f);
    grow->duration = 0.2f;
    // The tween starts switched off, since the press is what enables it.
    grow->SetEnabled(false);
    auto* effect = button->AddComponent<GameUI::BtnPressEffect>();
    effect->objList.emplace_back(glow);
    effect->tweenList.emplace_back(grow);
    button->SetActive(true);
    EXPECT_FALSE(glow->activeSelf());
    Engine::PointerEventData e;
    Engine::ExecuteEvents::ExecuteByName(button, "OnPointerDown", e);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_TRUE(grow->enabled());
    // Six frames are about 0.1 s, half of the tween's 0.2 s. A straight run would be near 1.1 by
    // then, so 1.05 leaves room for the curve and frame rounding.
    Engine::Runtime::RunFrames(6);
    EXPECT_GT(button->transform()->localScale().x, 1.05f);
    Engine::ExecuteEvents::ExecuteByName(button, "OnPointerUp", e);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(button->transform()->localScale(), Engine::Vector3::one());  // back at the start
    // A pointer that slides off the button must end the press just as a release does.
    Engine::ExecuteEvents::ExecuteByName(button, "OnPointerDown", e);
    Engine::ExecuteEvents::ExecuteByName(button, "OnPointerExit", e);
    EXPECT_FALSE(glow->activeSelf());
    effect->SetEnabled(false);
    EXPECT_FALSE(grow->enabled());
    EXPECT_EQ(button->transform()->localScale(), Engine::Vector3::one());
}

TEST_F(SmallControlsTest, ClickSoundBackButtonCostButtonAndMark) {
    // The click sound: the effect's clip once; a missing clip only logs.
    GameObject::Create("Audio")->AddComponent<SfxManager>();
    std::vector<std::string> asked;
    auto& loadClip = Vantor::Foundation::FoundationSeams::LoadClip;
    // The loader is shared by the whole program. The old function is kept and installed again
    // below, because the replacement refers to this test's local list and must not be called after
    // the test ends.
    const auto load = loadClip.function();
    loadClip.Install([&](std::string_view path) -> Engine::AudioClip* {
        asked.emplace_back(path);
        return nullptr;
    });
    auto* click = On<GameUI::BtnAudio>("Sound");
    click->Type = SfxType::SFX_Cant;
    Engine::LogCapture log;
    Engine::PointerEventData e;
    click->OnPointerClick(e);
    EXPECT_EQ(asked, (std::vector<std::string>{SfxManager::ClipPath(SfxType::SFX_Cant)}));
    EXPECT_TRUE(log.Contains("not found", Engine::LogLevel::Error));
    loadClip.Install(load);

    // The back button closes the menu layer's top group.
    ASSERT_NE(GameUI::UIRoot::Create(), nullptr);
    GameUI::ModMenu::Ins()->Cover({"UI/Test/A"});
    GameUI::ModMenu::Ins()->Overlay({"UI/Test/B"});
    On<GameUI::BtnBack>("Back")->OnPointerClick(e);
    // Cover opened a page with one group and Overlay put a second on it. The click removes the
    // upper one, so one group remains on that page.
    EXPECT_EQ(GameUI::ModMenu::Ins()->Pages().back()->groups.size(), 1u);

    // The cost button.
    auto* cost = On<CostBtn>("Buy");
    cost->CostIcon = GameObject::Create("Icon")->AddComponent<Engine::Image>();
    cost->CostTxt = TextOn(cost);
    cost->Txt = TextOn(cost);
    Engine::Sprite icon;
    cost->SetData(&icon, 250, "Buy");
    EXPECT_EQ(cost->CostIcon->sprite(), &icon);
    EXPECT_EQ(cost->CostTxt->text(), "250");
    EXPECT_EQ(cost->Txt->text(), "Buy");

    // The base mark never shows by itself.
    auto* mark = On<GameUI::RedPoint>("Mark");
    mark->Mark = GameObject::Create("Dot");
    mark->SetState();
    EXPECT_FALSE(mark->Mark->activeSelf());
    mark->SetState(true);
    EXPECT_TRUE(mark->Mark->activeSelf());
}

TEST_F(SmallControlsTest, TheSnapSwitchLetsAListSnapOnlyOnceADragEnds) {
    GameObject* list = GameObject::Create("List");
    list->AddComponent<RectTransform>();
    auto* view = list->AddComponent<Engine::ListView>();
    // Snapping starts on, so the check after the drag begins proves that the switch turned it off.
    view->snapping = true;
    auto* snap = list->AddComponent<GameUI::SnapController>();
    snap->Scroller = view;
    Engine::PointerEventData e;
    snap->OnBeginDrag(e);
    EXPECT_FALSE(view->snapping);
    snap->OnEndDrag(e);
    EXPECT_TRUE(view->snapping);
}

}  // namespace
