// The UI spine wired into the client core: the shipped Boot scene starts the client, whose
// start-up opens the real loading board, chooses the language and loads the text tables; the
// layers then announce boards on the client's event bus.
#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/ModEventManager.h"
#include "foundation/util/ResolutionAdapt.h"
#include "services/net/GameServerHooks.h"
#include "services/resources/ClientResourceSeams.h"
#include "tests/ui/UIFixture.h"
#include "ui/common/ClientLinks.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"
#include "ui/scenes/SceneSwitch.h"

#include <any>

using namespace GameUI;
using GameClient::Client;
using GameClient::ClientSeams;
using Vantor::Localization::LanguageEnum;
using Vantor::Localization::Localization;

namespace {

class ClientLinksTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::Resources::SetRoots({std::string(VANTOR_TEST_DATA) + "/Resources", VANTOR_GENERATED_ASSETS_DIR,
                                     VANTOR_ASSETS_DIR});
        Engine::SceneManager::SetBuildScenes({"Boot", "Garage", "Track01"});
        ClientSeams::Reset();
        Vantor::Update::ClientResourceSeams::Install();
        ClientLinks::Install();
    }
    void TearDown() override {
        UITest::TearDown();
        ClientSeams::Reset();
        Vantor::Update::ClientResourceSeams::Install();
        ClientLinks::Install();
    }
    void Boot() {
        Engine::SceneManager::LoadScene("Boot");
        for (int i = 0; i < 400 && !Client::IsInited(); ++i) Engine::Runtime::RunFrame();
        Engine::Runtime::RunFrame();
        ASSERT_TRUE(Client::IsInited());
        ASSERT_EQ(Engine::SceneManager::GetActiveScene().name(), "Garage");
    }
};

TEST_F(ClientLinksTest, BootShowsTheLoadingBoardInTheDeviceLanguage) {
    Localization::SystemLanguage = [] { return std::string("ChineseSimplified"); };
    Boot();
    // The board the start-up opened is still up, on the menu layer of the UI root that it made.
    ASSERT_NE(UIRoot::Ins(), nullptr);
    LoadingBoard* board = LoadingBoard::Ins();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(ModMenu::Ins()->TopGroup()->Get<LoadingBoard>(0), board);
    EXPECT_TRUE(board->goWaiting->activeSelf());  // the start-up shows no hint
    const float full = board->barRect->parentRectTransform()->rect().width - 10;
    EXPECT_NEAR(board->barRect->rect().width, 0.99f * full, 0.01f);

    // Language, tables, the server's language id, and the client's tip through the toast.
    EXPECT_EQ(Localization::Language(), LanguageEnum::zh_CN);
    EXPECT_EQ(LocalizedUtil::ToLocalized("WaittingTip_Text"), "请稍候...");
    EXPECT_EQ(GameClient::GameServerHooks::LanguageId(), 1000);
    ClientSeams::ShowTip("saved");
    EXPECT_NE(Engine::GameObject::Find("UI/Modules/Tip/CommonTip(Clone)"), nullptr);
    // The client's sprite and text seams reach the atlases and the resource facade.
    EXPECT_NE(ClientSeams::GetSprite("UI", "Button_BG_Common_Active"), nullptr);
    EXPECT_TRUE(ClientSeams::LoadText("ClientConfig").has_value());
    EXPECT_EQ(ClientSeams::LoadText("P1"), "english");  // texts language-aware: no zh-CN/P1, then en-US/
}

TEST_F(ClientLinksTest, LayersAnnounceBoardsOnTheClientsEventBus) {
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

TEST_F(ClientLinksTest, ScreenPlacementOfTheFoundationLandsOnTheToolkitsBoxes) {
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
