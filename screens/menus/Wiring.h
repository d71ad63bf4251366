#pragma once
// The menu screens on what the services and the UI layer tell and ask: the main board once the
// login has entered the game, and the UI's questions whether the main board is up and which group
// it keeps.
namespace GameUI {

struct MenusWiring {
    static void Install();
};

}  // namespace GameUI
