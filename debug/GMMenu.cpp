/*
 * Builds the developer overlay object and runs its menu and test window. GMMenu::Update polls keys
 * and touches and opens or closes the menu through ClientGUI, which then calls WinFunc, OnWinOpen
 * and OnWinClose by their reflected names. The buttons act directly on the race, the frame-rate
 * display or the test window, or send a board name through DebugEvents::BoardWanted for a screen
 * to answer.
 */
#include "debug/GMMenu.h"

#include "client/Client.h"
#include "client/Developer.h"
#include "debug/DebugEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "foundation/FoundationSeams.h"
#include "foundation/util/ShowFPS.h"
#include "progression/ModMatch.h"
#include "race/bike/BikeManager.h"
#include "race/game/GameModeBase.h"

namespace GameClient {

using Engine::GUILayout;
using Engine::Input;
using Engine::KeyCode;

namespace {

std::string Localized(const char* key) { return Vantor::Foundation::FoundationSeams::ToLocalized(key); }

}  // namespace

const std::vector<std::pair<const char*, const char*>>& GMMenu::Boards() {
    static const std::vector<std::pair<const char*, const char*>> boards = {
        {"关卡对话", "LevelDialog"}, {"任务", "GameTaskBoard"}, {"结束动画", "FinishMovieBoard"},
        {"操作选择", "GuideControlSettingBoard"}, {"体感礼包", "SensorSpreeDialog"}, {"旧车库", "BikeBoard"}};
    return boards;
}

// The height of 600 is provisional: OnWinOpen replaces the whole rectangle each time the menu
// opens.
GMMenu::GMMenu() { Window = GUIWindow(kTitle, kWidth, 600, false); }

ClientTest* GMMenu::clientTest() const { return dynamic_cast<ClientTest*>(clientTest_.get()); }

void GMMenu::Start() {
    reset_ = std::make_unique<GMReset>();
    entries_.clear();
    entries_.emplace_back("关卡", Engine::Ref<Engine::Object>(ModMatch::Current()));
    entries_.emplace_back("重置", Engine::Ref<Engine::Object>(reset_.get()));
    clientTest_ = Engine::FindObjectOfType<ClientTest>();
    // Starts from the current count, so fingers already down at this point don't toggle the menu.
    touches_ = Input::touchCount();
}

void GMMenu::Toggle() {
    ClientGUI* gui = ClientGUI::Ins();
    if (!gui) return;
    if (gui->IsWindowOpen(this))
        gui->CloseWindow(this);
    else
        gui->ShowWindow(this, false);
}

void GMMenu::Update() {
    if (!Developer::Enabled()) return;
    ClientGUI* gui = ClientGUI::Ins();
    if (Input::GetKeyDown(KeyCode::F1)) Toggle();
    if (Input::GetKeyDown(KeyCode::Escape) && gui && gui->IsWindowOpen(this)) gui->CloseWindow(this);
    const int touches = Input::touchCount();
    // Acts on a change of the count, not on the count itself: going from 2 to 3 fingers toggles
    // once, holding 3 does nothing more, and a fourth finger toggles again.
    if (touches != touches_) {
        touches_ = touches;
        if (touches > 2) Toggle();
    }
    if (selected_ && !(gui && gui->IsWindowOpen(selected_.get()))) selected_.Reset();
}

void GMMenu::OnDisable() {
    if (ClientGUI* gui = ClientGUI::Ins(); gui && gui->IsWindowOpen(this)) gui->CloseWindow(this);
}

void GMMenu::OnWinOpen() {
    // Runs after ShowWindow has centred the window, so this placement wins: the left edge of the
    // visible area, at its full height.
    if (const ClientGUI* gui = ClientGUI::Ins())
        Window.WinRect = Engine::Rect(gui->OriginPos.x, gui->OriginPos.y, kWidth, gui->VisibleSize.y);
    selected_.Reset();
}

void GMMenu::OnWinClose() {
    // With ShowGUI off, ClientGUI::Update closes whatever windows are still open, so closing the
    // menu closes the others too unless ShowWindow turns the overlay on again first.
    if (ClientGUI* gui = ClientGUI::Ins()) gui->ShowGUI = false;
}

void GMMenu::WinFunc() {
    GUILayout::Label(Client::IsInited() ? "未打开GM功能\n请定义CLIENT_GM！" : "Client\n未初始化");
    GUILayout::FlexibleSpace();
    if (!Developer::Enabled()) return;
    const Game::GameModeBase* mode = Game::GameModeBase::Ins();
    if (mode && mode->State == Game::GameState::Gaming && GUILayout::Button("AI", GUILayout::Height(30)))
        if (Game::BikeManager* bikes = Game::BikeManager::Ins()) bikes->SetBikeAsAi(bikes->CurrentBike(), 5);
    if (GUILayout::Button("FPS"))
        if (auto* fps = Engine::FindObjectOfType<QelUtility::ShowFPS>(true)) fps->SetEnabled(!fps->enabled());
    ClientGUI* gui = ClientGUI::Ins();
    // The test on gui comes last so that the button is drawn even without an overlay; a click then
    // does nothing.
    if (ClientTest* test = clientTest(); test && GUILayout::Button("测试") && gui) {
        // This order matters: closing the menu turns ShowGUI off, and the ShowWindow that follows
        // turns it back on for the test window.
        gui->CloseAllWindow();
        gui->ShowWindow(test, false);
    }
    for (const auto& [caption, board] : Boards())
        if (GUILayout::Button(caption)) {
            if (DebugEvents::BoardWanted.empty()) Engine::Debug::Log(std::string("[GM] no screen opens ") + board);
            DebugEvents::BoardWanted(board);
        }
    if (GUILayout::Button("关闭") && gui) gui->CloseWindow(this);
}

Engine::GameObject* CreateDebugOverlay() {
    if (!Developer::Enabled()) return nullptr;
    Engine::GameObject* g = Engine::GameObject::Create("ClientDebug");
    Engine::DontDestroyOnLoad(g);
    g->AddComponent<ClientGUI>();
    g->AddComponent<ClientTest>();
    g->AddComponent<GMMenu>();
    return g;
}

void ClientTest::Awake() {
    // CreateDebugOverlay already marks its own object; this also covers a ClientTest placed on
    // another one.
    Engine::DontDestroyOnLoad(gameObject());
    Window = GUIWindow(Localized("GAMECLIENT_CLIENTTEST_AWAKE"), 220, 330, true);
}

// The overlay is made before the client has loaded its texts, and the language may change later.
void ClientTest::OnWinOpen() { Window.WinTitle = Localized("GAMECLIENT_CLIENTTEST_AWAKE"); }

void ClientTest::WinFunc() {
    GUILayout::Label(Localized("GAMECLIENT_CLIENTTEST_WINFUNC"));
    GUILayout::Space(10);
    GUILayout::FlexibleSpace();
    if (GUILayout::Button(Localized("GAMECLIENT_CLIENTTEST_WINFUNC_1")))
        if (ClientGUI* gui = ClientGUI::Ins()) gui->CloseWindow(this);
}

}  // namespace GameClient
