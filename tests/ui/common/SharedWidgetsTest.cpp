// The shared dialog, toasts, waiting tips, the back key, the loading board and the way back from
// a race, on the shipped UI resources.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "foundation/FoundationSeams.h"
#include "tests/ui/UIFixture.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/scenes/SceneSwitch.h"

using namespace GameUI;

namespace {

class SharedWidgetsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Vantor::Localization::Localization::SetLanguage(Vantor::Localization::LanguageEnum::en_US);
        for (const char* t : {"UI_Prefab_Text", "Client_Script_Text", "UI_Script_Text"}) LocalizedDict::Ins().Load(t);
        ASSERT_NE(UIRoot::Create(), nullptr);
    }
    static Engine::GameObject* Find(const std::string& path) { return Engine::GameObject::Find(path); }
    static std::string DialogPath() { return "UI/Modules/Menu/Group/CommonDialog(Clone)/"; }
};

TEST_F(SharedWidgetsTest, CommonDialogLaysOutItsButtonsAndClosesBeforeTheAction) {
    int confirmed = 0;
    CommonDialog* d = CommonDialog::Show("Title1", "Content1", "OK", "No", [&] {
        ++confirmed;
        EXPECT_EQ(ModMenu::Ins()->Pages().size(), 0u);  // already closed
    }, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Title->text(), "Title1");
    EXPECT_EQ(d->BtnConfirm->transform()->localPosition().x, 270);
    EXPECT_EQ(d->BtnCancel->transform()->localPosition().x, -270);
    EXPECT_NE(d->BtnConfirm->GetComponent<Engine::Image>()->sprite(), nullptr);  // named in the atlas

    EXPECT_TRUE(Engine::EventSystem::Click(Find(DialogPath() + "BtnConfirm")));
    EXPECT_EQ(confirmed, 1);

    // The pooled instance comes back: no title given keeps the last one; one caption, one button.
    CommonDialog* again = CommonDialog::Show("Content2", "", [] {});
    EXPECT_EQ(again, d);
    EXPECT_EQ(again->Title->text(), "Title1");
    again->Init(nullptr, "c", "", "Cancel", nullptr, nullptr);
    EXPECT_EQ(again->BtnCancel->transform()->localPosition().x, 0);
    EXPECT_FALSE(again->BtnConfirm->gameObject()->activeSelf());
    EXPECT_TRUE(Engine::EventSystem::Click(Find(DialogPath() + "BtnCancel")));
    EXPECT_EQ(confirmed, 1);  // the old listener is gone
    EXPECT_EQ(ModMenu::Ins()->Pages().size(), 0u);
}

// The title's text localises itself when it starts, a frame after the pooled dialog is first made:
// a title given to that first show stays.
TEST_F(SharedWidgetsTest, ATitleGivenToTheFirstShowOutlastsTheTitlesLocalisation) {
    CommonDialog* d = CommonDialog::Show("Buy the next chapter?", "Content", "OK", "No", nullptr, nullptr);
    ASSERT_NE(d, nullptr);
    Engine::Runtime::RunFrames(3);
    EXPECT_EQ(d->Title->text(), "Buy the next chapter?");
}

// A mouse press and release over the button, fed to the input state, clicks it through the UI
// root's input module.
TEST_F(SharedWidgetsTest, MouseClickThroughTheInputStateConfirmsTheDialog) {
    int confirmed = 0;
    CommonDialog* d = CommonDialog::Show("Content", "OK", [&] { ++confirmed; });
    ASSERT_NE(d, nullptr);
    const auto corners = d->BtnConfirm->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Engine::InputFeed::SetMousePosition(centre);
    Engine::Runtime::RunFrame();
    Engine::InputFeed::MouseButtonDown(0);
    Engine::Runtime::RunFrame();
    Engine::InputFeed::MouseButtonUp(0);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(ModMenu::Ins()->Pages().size(), 0u);
}

TEST_F(SharedWidgetsTest, ToastsFadeIndependentlyAndParkThemselves) {
    CommonTip* a = CommonTip::Show("one");
    Engine::Runtime::RunFrames(30);
    CommonTip* b = CommonTip::Show("two");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->Content->text(), "two");
    Engine::Runtime::RunFrames(100);  // a is past its 2 s, b is not
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_LT(b->Ta->alpha, 1.0f);
    Engine::Runtime::RunFrames(40);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // An idle toast is reused, its fade restarted.
    EXPECT_EQ(CommonTip::Show("three"), a);
    EXPECT_EQ(a->Ta->alpha, 1.0f);
    EXPECT_TRUE(a->isFading());
}

TEST_F(SharedWidgetsTest, EachWaitingTipShowNeedsItsOwnHide) {
    ModMenu::Ins()->Cover({"UI/Test/A"});
    Trace().clear();
    WaittingTip::Show();
    ASSERT_NE(WaittingTip::Ins(), nullptr);
    EXPECT_EQ(WaittingTip::Ins()->Tip->text(), "Please wait...");
    EXPECT_TRUE(Trace().empty());  // the board under it was not covered
    WaittingTip::Show("second");
    WaittingTip::Hide();
    ASSERT_NE(WaittingTip::Ins(), nullptr);
    WaittingTip::Update("still");
    EXPECT_EQ(WaittingTip::Ins()->Tip->text(), "still");
    WaittingTip::Hide();
    EXPECT_EQ(WaittingTip::Ins(), nullptr);
    WaittingTip::Hide();  // nothing shown: nothing happens
    WaittingTip::Update("x");
    EXPECT_EQ(ModTip::Ins()->Pages().size(), 0u);

    // The close button is bound in the resource.
    int cancelled = 0;
    WaittingTipWithCancel::Show([&] { ++cancelled; });
    ASSERT_NE(WaittingTipWithCancel::Ins(), nullptr);
    EXPECT_TRUE(Engine::EventSystem::Click(Find("UI/Modules/Tip/Group/WaittingTipWithCancel(Clone)/CloseBtn")));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(WaittingTipWithCancel::Ins(), nullptr);
}

TEST_F(SharedWidgetsTest, BackKeyOffersToQuitOnlyWhereItShould) {
    GameClient::Client* client = MakeClient();
    client->Inited = true;
    VantorUI::UISeams::MainBoardShown.Install([] { return true; });
    // The device's back key, through the input state: down one frame, released the next.
    auto press = [&] {
        Engine::InputFeed::Tap(Engine::KeyCode::Escape);
        Engine::Runtime::RunFrames(2);
    };

    WaittingTip::Show();
    press();
    EXPECT_EQ(ModMenu::Ins()->Pages().size(), 0u);  // a waiting tip is up: nothing
    WaittingTip::Hide();

    client->Config()->SupportQuit = true;
    press();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());  // at once: there is no host to ask
    EXPECT_EQ(ModMenu::Ins()->Pages().size(), 0u);
    Engine::Application::ResetForTests();

    client->Config()->SupportQuit = false;
    press();
    ASSERT_EQ(ModMenu::Ins()->Pages().size(), 1u);
    auto* d = ModMenu::Ins()->TopGroup()->Get<CommonDialog>(1);
    EXPECT_EQ(d->Title->text(), "Quit");
    EXPECT_EQ(d->Content->text(), "Leave the game now?\r\nYour progress is saved.");
    EXPECT_TRUE(Engine::EventSystem::Click(Find(DialogPath() + "BtnConfirm")));
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(SharedWidgetsTest, LoadingBoardShowsHintOrWaitingAndAProportionalBar) {
    MakeClient()->Hint()->Hints = {{1, "Hint: drift to charge nitro"}};
    LoadingBoard::Show("x", 0.5f, false);
    LoadingBoard* b = LoadingBoard::Ins();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->goWaiting->activeSelf());
    EXPECT_FALSE(b->goBar->activeSelf());
    EXPECT_FALSE(b->Txt->gameObject()->activeSelf());
    const float parent = b->barRect->parentRectTransform()->rect().width;
    EXPECT_FLOAT_EQ(b->barRect->rect().width, 0.5f * (parent - 10));
    ASSERT_NE(b->rawLogo->texture(), nullptr);

    LoadingBoard::Show("x", 1.0f, true);
    EXPECT_EQ(LoadingBoard::Ins(), b);
    EXPECT_EQ(ModMenu::Ins()->Pages().size(), 1u);  // a second Show only updates
    EXPECT_TRUE(b->goBar->activeSelf());
    EXPECT_EQ(b->Txt->text(), "Hint: drift to charge nitro");
    EXPECT_FLOAT_EQ(b->barRect->rect().width, parent - 10);

    LoadingBoard::Show("x", 7.0f, true);  // clamped
    EXPECT_FLOAT_EQ(b->barRect->rect().width, parent - 10);
    LoadingBoard::Show("x", -1.0f, true);
    EXPECT_FLOAT_EQ(b->barRect->rect().width, 0);
}

TEST_F(SharedWidgetsTest, ExitGameFromATrackReturnsToTheStoredBoardWithTheLoadingBoardGone) {
    int musicRestored = 0;
    Vantor::Foundation::FoundationSeams::UserMusicVolume.Install([&] {
        ++musicRestored;
        return 1.0f;
    });
    VantorUI::UIGroupPtr levelChoice = ModMenu::Ins()->Cover({"UI/Test/A"});
    ModMenu::Ins()->Cover({"UI/Test/B"});  // race preparation
    Engine::SceneManager::LoadScene("Track01");
    ModMenu::Ins()->Cover({"UI/Test/C"});  // the HUD
    ModMenu::Ins()->Overlay({"UI/Test/D"});  // the result panel

    std::vector<float> seen;
    bool done = false;
    GameUIInterface::Ins()->ExitGame(levelChoice, [&] { done = true; });
    for (int i = 0; i < 10 && !done; ++i) {
        if (LoadingBoard* b = LoadingBoard::Ins()) seen.push_back(b->barRect->rect().width);
        Engine::Runtime::RunFrame();
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Garage");
    EXPECT_EQ(ModMenu::Ins()->TopGroup(), levelChoice);
    EXPECT_EQ(ModMenu::Ins()->Pages().size(), 1u);
    EXPECT_EQ(LoadingBoard::Ins(), nullptr);
    EXPECT_EQ(musicRestored, 1);
    // The board came up at the load's progress and showed 100 % before the stack went back.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen.front(), 0.0f);
    EXPECT_FLOAT_EQ(*std::max_element(seen.begin(), seen.end()), 1200.0f);
}

TEST_F(SharedWidgetsTest, LoadingSceneProgressClimbsAtTheAllowedSpeed) {
    Engine::SceneManager::SetBuildScenes({"Garage", "Track01"});
    LoadingSceneHelper::LoadingSceneName = "Garage";
    Engine::GameObject* g = Engine::GameObject::Create("Loader");
    g->AddComponent<LoadingSceneHelper>()->ProcessSpeed = 1.0f;
    std::vector<float> shown;
    for (int i = 0; i < 90 && Engine::SceneManager::GetActiveScene().name() != "Garage"; ++i) {
        Engine::Runtime::RunFrame();
        shown.push_back(LoadingSceneHelper::progress);
    }
    LoadingSceneHelper::LoadingSceneName = "Game";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Garage");
    ASSERT_GT(shown.size(), 50u);  // about one second at 60 frames a second
    EXPECT_LT(shown.size(), 70u);
    EXPECT_NEAR(shown[29], 0.5f, 0.03f);
    EXPECT_EQ(shown.back(), 1.0f);
}

TEST_F(SharedWidgetsTest, CommonButtonLookFollowsItsState) {
    Engine::GameObject* g = Engine::GameObject::Create("Btn");
    auto* btn = g->AddComponent<CommonBtn>();
    btn->Btn = g->AddComponent<Engine::Button>();
    btn->Bg = g->AddComponent<Engine::Image>();
    btn->Txt = g->AddComponent<Engine::Text>();
    btn->Color = BtnColor::Green;
    btn->SetEnable(true, "Buy");
    EXPECT_EQ(btn->Bg->sprite()->name(), "Button_BG_Common_Normal");
    EXPECT_EQ(btn->Txt->text(), "Buy");
    btn->SetEnable(false);
    EXPECT_EQ(btn->Bg->sprite()->name(), "Button_BG_Common_Disable");
    EXPECT_FALSE(btn->Btn->enabled());
    EXPECT_EQ(btn->Txt->text(), "Buy");
}

}  // namespace

namespace {

// The French folder of the test resources holds the shared widgets without their components, as a
// broken downloaded replacement would.
TEST_F(SharedWidgetsTest, WidgetsWhoseResourceLacksTheirComponentCloseAgain) {
    Vantor::Localization::Localization::SetLanguage(Vantor::Localization::LanguageEnum::fr_FR);
    ModMenu::Ins()->Cover({"UI/Test/A"});
    Engine::LogCapture log;
    EXPECT_EQ(CommonDialog::Show("c", "OK", nullptr), nullptr);
    LoadingBoard::Show("", 0.5f, true);
    WaittingTip::Show("wait");
    WaittingTipWithCancel::Show("wait", nullptr);
    EXPECT_EQ(CommonTip::Show("toast"), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 5u);
    // Nothing is left on screen that no one could close.
    EXPECT_EQ(ModMenu::Ins()->Pages().size(), 1u);
    EXPECT_EQ(ModMenu::Ins()->TopGroup()->Instance(0)->name(), "A(Clone)");
    EXPECT_TRUE(ModTip::Ins()->Pages().empty());
    EXPECT_EQ(Find("UI/Modules/Tip/CommonTip(Clone)"), nullptr);
}

}  // namespace
