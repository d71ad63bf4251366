#pragma once
// Takes a logged-in player into the game: the game-server login (the player's saved data) and the
// client's start-up, then the main board.
#include "client/ClientModule.h"

namespace GameClient {

class ModNetwork : public ClientModule {
    VANTOR_COMPONENT(ModNetwork, ClientModule, "GameClient.ModNetwork")
public:
    // Logs in to the game server, which answers with the player's saved data, then enters the game.
    void DoLoginServer();
    // The client's start-up, then the main board, the analytics account and the payment start.
    void DoEnterGame();
};

}  // namespace GameClient
