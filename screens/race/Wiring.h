#pragma once
// Installs the race screens' answers to what the race leaves to them: the countdown board and its
// dark layer, the HUD group at GO, the pause dialog when the app goes to the background, the HUD's
// prop button and coin counter for the pick-ups, and the HUD's prop buttons for the input sources;
// the tutorial overlay for the guides (progression's seams), the confirm key's hold while the depth
// camera has lost the player, and the UI's question whether the overlay is up; the game-over board
// at the finish, and the level board as the way back from a story race.
namespace GameUI {

struct RaceScreensWiring {
    static void Install();
};

}  // namespace GameUI
