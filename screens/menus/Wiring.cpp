#include "screens/menus/Wiring.h"

#include "engine/scene/SceneManager.h"
#include "screens/menus/MainBoard.h"
#include "screens/menus/garage/GarageWiring.h"
#include "screens/menus/show/ModelShow.h"
#include "ui/scenes/SceneSwitch.h"
#include "services/ServicesEvents.h"
#include "ui/UISeams.h"
#include "ui/layers/Layers.h"

namespace GameUI {

void MenusWiring::Install() {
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
    // The login boards are not built yet: none is ever up.
    UISeams::LoginBoardShown.Install([] { return false; });
    UISeams::StoredGroup.Install([](std::string_view board) -> VantorUI::UIGroupPtr {
        return board == "MainBoard" ? MainBoard::GroupIns : nullptr;
    });
}

}  // namespace GameUI
