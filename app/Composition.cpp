#include "app/Composition.h"

#include "client/Wiring.h"
#include "progression/Wiring.h"
#include "race/Wiring.h"
#include "screens/menus/Wiring.h"
#include "screens/online/Wiring.h"
#include "screens/race/Wiring.h"
#include "services/Wiring.h"
#include "ui/Wiring.h"

namespace App {

void Compose() {
    GameClient::ClientWiring::Install();       // foundation <- client: the player's volumes
    GameClient::ServicesWiring::Install();     // client, foundation <- services: resources, bridge, login, server
    GameUI::UIWiring::Install();               // engine, foundation, client, services <- ui
    Game::RaceWiring::Install();               // client <- race: the match start and finish
    GameClient::ProgressionWiring::Install();  // client, race <- progression: tasks and level tasks
    GameUI::RaceScreensWiring::Install();      // race, ui, progression <- race screens: the boards, the waiting
                                               // tip, the tutorial overlay
    GameUI::MenusWiring::Install();            // services, ui <- menus: the main board after the login, the
                                               // login board, the currency offer, rewards granted
    GameUI::ScreensOnlineWiring::Install();    // race, ui <- online boards: the chooser's, room board's and
                                               // random board's groups, after the menus' (they chain)
}

}  // namespace App
