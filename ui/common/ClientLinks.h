#pragma once
// Where the UI spine plugs into the layers below it: the client core's seams for the loading board,
// tips, atlas sprites and the start-up language; the login road's tip, dialog, scene change and UI
// rebuild; the game-server link's language id; the game module's TV-mode question; the
// foundation's text and screen hooks (screen size, pointer, rectangle placement) and the toolkit's image
// sprites. Installed when the library loads, so the
// client's first frame already shows the real loading board; tests that reset them install again.
namespace GameUI {

struct ClientLinks {
    static void Install();
};

}  // namespace GameUI
