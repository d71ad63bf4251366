#pragma once
// The race screens on what the race, the client and progression tell and ask: the countdown board
// and its dark layer while the race waits, the HUD at GO, the pause dialog when the application
// loses focus, the HUD's prop button and coin counter for the pick-ups, the waiting tip of the
// waits, the confirm key's hold while the depth camera has lost the player; the labels' pool, the
// UI camera and the rivals' nicknames; the HUD's prop buttons for the input sources; the tutorial
// overlay for the guides and the UI's question whether it is up; the game-over board when the
// delayed finish is over.
namespace GameUI {

struct RaceScreensWiring {
    static void Install();
};

}  // namespace GameUI
