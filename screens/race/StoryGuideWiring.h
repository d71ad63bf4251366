#pragma once
// Gives the tutorial guides their overlay: the guide core's overlay slots answer with the overlay
// board (through an adapter to `GameClient::IGuideOverlay`), and the UI's back-key handlers learn
// whether the overlay is up (the back key does nothing then).
namespace GameUI {

struct StoryGuideWiring {
    static void Install();
};

}  // namespace GameUI
