#pragma once
// The menu screens on what the services and the UI layer tell and ask: the main board once the
// login has entered the game, the login board when the login needs the player, and the UI's
// questions whether those boards are up and which group a board keeps; the free-currency offer opens
// the currency dialog, rewards granted elsewhere (a chapter's chest) the reward dialog.
namespace GameUI {

struct MenusWiring {
    static void Install();
};

}  // namespace GameUI
