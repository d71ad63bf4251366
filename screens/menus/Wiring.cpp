#include "screens/menus/Wiring.h"

#include "debug/DebugEvents.h"
#include "client/Client.h"
#include "client/records/ModUser.h"
#include "engine/scene/SceneManager.h"
#include "screens/menus/MainBoard.h"
#include "screens/menus/account/LoginBoard.h"
#include "screens/menus/garage/BikeBoard.h"
#include "screens/menus/garage/GarageWiring.h"
#include "screens/menus/gift/SensorSpreeDialog.h"
#include "screens/menus/rewards/CurrencyDialogs.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "screens/menus/show/ModelShow.h"
#include "services/ServicesEvents.h"
#include "ui/UIEvents.h"
#include "ui/UISeams.h"
#include "ui/layers/Layers.h"
#include "ui/scenes/SceneSwitch.h"

namespace GameUI {

namespace {

// The main board after the login, the menu scene's stage, and the board questions.
void InstallMainBoard() {
    using VantorUI::UISeams;
    // After the UI layer's own step back from the login's pages (it subscribed first).
    GameClient::ServicesEvents::EnteredGame.Subscribe("screens_menus", [] {
        // The layers exist once a login page was up; a silent login may reach here without one.
        if (ModMenu::Ins() || UIRoot::Create()) MainBoard::Show();
    });
    GarageWiring::Install();
    // The menu scene's stage, each time the scene is loaded.
    static int staging = -1;
    if (staging >= 0) Engine::SceneManager::sceneLoaded().Remove(staging);
    staging = Engine::SceneManager::sceneLoaded().Add([](Engine::Scene scene, Engine::LoadSceneMode) {
        if (scene.name() == GameUIInterface::MenuSceneName) ModelShow::Stage();
    });
    UISeams::MainBoardShown.Install([] { return MainBoard::Shown(); });
    // Every other board's group comes from the answer installed before this one.
    auto others = UISeams::StoredGroup.function();
    UISeams::StoredGroup.Install([others](std::string_view board) -> VantorUI::UIGroupPtr {
        if (board == "MainBoard") return MainBoard::GroupIns;
        return others ? others(board) : nullptr;
    });
}

// The account boards: the login board when the login needs the player, and whether it is up.
void InstallAccount() {
    GameClient::ServicesEvents::LoginNeeded.Subscribe("screens_menus", [] { LoginBoard::Show(); });
    VantorUI::UISeams::LoginBoardShown.Install([] { return LoginBoard::Ins() != nullptr; });
}

constexpr const char* me = "screens_menus";

// The reward and daily boards' part.
void InstallRewards() {
    GameClient::ServicesEvents::FreeCurrencyOffered.Subscribe(me, [](int) { CurrencyDialog::Show(); });
    VantorUI::UIEvents::RewardsGranted.Subscribe(me, [](const GameClient::RewardList& rewards) { RewardDialog::Show(rewards); });
}

// The boards no game road opens, asked for by name from the developer menu.
void InstallDeveloperBoards() {
    GameClient::DebugEvents::BoardWanted.Subscribe(me, [](const std::string& name) {
        if (name == "SensorSpreeDialog") SensorSpreeDialog::Show();
        else if (name == "BikeBoard" && GameClient::Client::User())
            BikeBoard::Show(GameClient::Client::User()->UserInfo.ChoosedBikeID());
    });
}

}  // namespace

void MenusWiring::Install() {
    InstallMainBoard();
    InstallAccount();
    InstallRewards();
    InstallDeveloperBoards();
}

}  // namespace GameUI
