#pragma once
// What the services tell the libraries built on them (see engine/core/Fact.h): the login road's
// steps for the UI layer and the menu screens (a request waiting for the game server, the login
// needing the player, the game entered or not, the logout). The services' notices to the player
// go through the client's (ClientEvents::Notice).
#include <functional>
#include <string>

#include "engine/core/Fact.h"

namespace GameClient {

struct ServicesEvents {
    // A login request waits for the game server (the waiting tip shows); it has its answer.
    static inline Engine::Fact<> Asking{"ServicesEvents.Asking", "services"};
    static inline Engine::Fact<> Answered{"ServicesEvents.Answered", "services"};
    // The login needs the player's account (the login board with its account, register and
    // quick-login pages opens).
    static inline Engine::Fact<> LoginNeeded{"ServicesEvents.LoginNeeded", "services"};
    // The player entered the game: the menu layer goes back one page, and the main board opens.
    static inline Engine::Fact<> EnteredGame{"ServicesEvents.EnteredGame", "services"};
    // Entering the game failed: a title, a text and the confirm text's UI-table key for the player,
    // and what confirming does (the login again).
    static inline Engine::Fact<const std::string& /*title*/, const std::string& /*content*/,
                               const std::string& /*confirmKey*/, std::function<void()> /*onConfirm*/>
        EnterFailed{"ServicesEvents.EnterFailed", "services"};
    // The player logs out: the game leaves for this scene; the client is cleared for the next
    // login (a fresh UI root).
    static inline Engine::Fact<const std::string& /*scene*/> LoggingOut{"ServicesEvents.LoggingOut", "services"};
    static inline Engine::Fact<> LoggedOut{"ServicesEvents.LoggedOut", "services"};

    static void Reset() { Engine::FactBase::ResetGroup("ServicesEvents"); }
};

}  // namespace GameClient
