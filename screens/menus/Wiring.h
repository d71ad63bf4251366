#pragma once
// The menu screens on what the services tell and the UI asks: the login board when the login needs
// the player, and the UI's questions whether a board is up.
namespace GameUI {

struct MenuScreensWiring {
    static void Install();
};

}  // namespace GameUI
