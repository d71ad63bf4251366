// The UI spine wired into the client core: the shipped Boot scene starts the client, whose
// start-up opens the real loading board, chooses the language and loads the text tables; the
// layers then announce boards on the client's event bus.
#include "client/Client.h"
#include "client/ClientEvents.h"
#include "client/ClientSeams.h"
#include "client/ModEventManager.h"
#include "engine/android/DesktopHost.h"
#include "foundation/util/ResolutionAdapt.h"
#include "services/ServicesEvents.h"
#include "services/ServicesSeams.h"
#include "services/Wiring.h"
#include "services/native/ModNative.h"
#include "tests/ui/UIFixture.h"
#include "ui/Wiring.h"
#include "engine/ui/EventSystem.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"
#include "ui/scenes/SceneSwitch.h"

#include <algorithm>
#include <any>

using namespace GameUI;
using GameClient::Client;
using GameClient::ClientSeams;
using Vantor::Localization::LanguageEnum;
using Vantor::Localization::Localization;

namespace {

class UIWiringTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::Resources::SetRoots({std::string(VANTOR_TEST_DATA) + "/Resources", VANTOR_GENERATED_ASSETS_DIR,
                                     VANTOR_ASSETS_DIR});
        Engine::SceneManager::SetBuildScenes({"Boot", "Garage", "Track01"});
        GameClient::ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(std::make_shared<Engine::DesktopHost>());
        Wire();
    }
    void TearDown() override {
        UITest::TearDown();
        GameClient::ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(nullptr);
    }
    // The seams as the composition leaves them: the services' first, then the UI's.
    static void Wire() {
        Engine::SeamBase::ResetAll();
        GameClient::ServicesWiring::Install();
        UIWiring::Install();
    }
    // Runs the Boot scene until the client has entered the game; the loading board's bar widths
    // (fractions of the full bar) seen on the way, with whether it showed the waiting indicator.
    void Boot() {
        Engine::SceneManager::LoadScene("Boot");
        for (int i = 0; i < 400 && !(Client::IsInited() && Engine::SceneManager::GetActiveScene().name() == "Garage");
             ++i) {
            Engine::Runtime::RunFrame();
            if (LoadingBoard* b = LoadingBoard::Ins()) {
                const float full = b->barRect->parentRectTransform()->rect().width - 10;
                bars.push_back(b->barRect->rect().width / full);
                waiting = waiting && b->goWaiting->activeSelf();
            }
        }
        Engine::Runtime::RunFrame();
        ASSERT_TRUE(Client::IsInited());
        ASSERT_EQ(Engine::SceneManager::GetActiveScene().name(), "Garage");
    }
    std::vector<float> bars;
    bool waiting = true;
};

TEST_F(UIWiringTest, BootShowsTheLoadingBoardInTheDeviceLanguage) {
    Engine::Application::SetSystemLanguage("ChineseSimplified");
    Boot();
    // The start-up drove the real loading board (on the UI root that its first call made), with the
    // waiting indicator and no hint; entering the game went back past it.
    ASSERT_NE(UIRoot::Ins(), nullptr);
    ASSERT_FALSE(bars.empty());
    EXPECT_TRUE(waiting);
    EXPECT_NEAR(*std::max_element(bars.begin(), bars.end()), 0.99f, 0.001f);
    EXPECT_EQ(LoadingBoard::Ins(), nullptr);
    EXPECT_TRUE(ModMenu::Ins()->Pages().empty());

    // Language, tables, the server's language id, and the client's tip through the toast.
    EXPECT_EQ(Localization::Language(), LanguageEnum::zh_CN);
    EXPECT_EQ(LocalizedUtil::ToLocalized("WaittingTip_Text"), "请稍候...");
    EXPECT_EQ(GameClient::ServicesSeams::LanguageId(), 1000);
    GameClient::ClientEvents::Notice("saved");
    EXPECT_NE(Engine::GameObject::Find("UI/Modules/Tip/CommonTip(Clone)"), nullptr);
    // The client's sprite and text seams reach the atlases and the resource facade.
    EXPECT_NE(ClientSeams::GetSprite("UI", "Button_BG_Common_Active"), nullptr);
    EXPECT_TRUE(ClientSeams::LoadText("ClientConfig").has_value());
    EXPECT_EQ(ClientSeams::LoadText("P1"), "english");  // texts language-aware: no zh-CN/P1, then en-US/
}

TEST_F(UIWiringTest, LayersAnnounceBoardsOnTheClientsEventBus) {
    Boot();
    std::vector<std::vector<std::any>> seen;
    Client::EventMgr()->AddListener(GameClient::EventEnum::UI_EnterMenu,
                                    [&](GameClient::EventEnum, const GameClient::EventArgs& a) { seen.push_back(a); });
    ModMenu::Ins()->Cover({"UI/Test/A"}, "GarageBoard");
    CommonDialog::Show("text", "OK", nullptr);
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& args : seen) ASSERT_EQ(args.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(seen[0][0]), "GarageBoard");
    EXPECT_EQ(std::any_cast<std::string>(seen[1][0]), "");
}

TEST_F(UIWiringTest, LoginRoadUsesTheSharedTipDialogAndAFreshUIRoot) {
    using GameClient::ServicesEvents;
    Localization::SetLanguage(LanguageEnum::en_US);
    LocalizedDict::Ins().Load("UI_Prefab_Text");
    ServicesEvents::Asking();
    ASSERT_NE(WaittingTip::Ins(), nullptr);  // the first tip made the UI root
    ServicesEvents::Answered();
    EXPECT_EQ(WaittingTip::Ins(), nullptr);

    int confirmed = 0;
    ServicesEvents::EnterFailed("Title", "Content", "RewardDialog_Btn_BtnYellow_BtnOK_Text", [&] { ++confirmed; });
    const std::string dialog = "UI/Modules/Menu/Group/CommonDialog(Clone)/";
    ASSERT_NE(Engine::GameObject::Find(dialog + "BtnConfirm"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find(dialog + "BtnConfirm")->GetComponentInChildren<Engine::Text>()->text(), "OK");
    EXPECT_TRUE(Engine::EventSystem::Click(Engine::GameObject::Find(dialog + "BtnConfirm")));
    EXPECT_EQ(confirmed, 1);

    // Logout: a fresh root, found by its path at once, with empty layers.
    ModMenu::Ins()->Cover({"UI/Test/A"});
    UIRoot* old = UIRoot::Ins();
    ServicesEvents::LoggedOut();
    ASSERT_NE(UIRoot::Ins(), nullptr);
    EXPECT_NE(UIRoot::Ins(), old);
    EXPECT_EQ(Engine::GameObject::Find("UI/Modules/Menu"), ModMenu::Ins()->gameObject());
    EXPECT_TRUE(ModMenu::Ins()->Pages().empty());
    Engine::Runtime::RunFrame();
    EXPECT_EQ(Engine::GameObject::Find("UI(old)"), nullptr);
}

TEST_F(UIWiringTest, ScreenPlacementOfTheFoundationLandsOnTheToolkitsBoxes) {
    Engine::Screen::SetResolution(1000, 500);
    Engine::GameObject* g = Engine::GameObject::Create("Panel");
    g->SetActive(false);
    auto* rt = g->AddComponent<Engine::RectTransform>();
    auto* adapt = g->AddComponent<ResolutionAdapt>();
    adapt->SizePercent = {0.5f, 0.2f};
    adapt->PosPercent = {0.75f, 0.5f};
    g->SetActive(true);
    EXPECT_EQ(rt->sizeDelta(), Engine::Vector2(500, 100));
    EXPECT_EQ(rt->anchoredPosition(), Engine::Vector2(250, 0));
}

}  // namespace
