#pragma once
// Installs the race screens' answers to what the race leaves to them: the countdown board and its
// dark layer, the HUD group at GO, the pause dialog when the app goes to the background, the HUD's
// prop button and coin counter for the pick-ups, and the HUD's prop buttons for the input sources;
// the tutorial overlay for the guides (progression's seams), the confirm key's hold while the depth
// camera has lost the player, and the UI's question whether the overlay is up.
namespace GameUI {

struct RaceScreensWiring {
    static void Install();
};

}  // namespace GameUI
