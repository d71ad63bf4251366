#pragma once
// Installs the race screens' answers to the race's seams (the waiting tip, the tutorial overlay's
// click hold), the guides' overlay (progression's seams) and the UI's question whether the overlay is
// up. The race boards themselves are not built yet; what the UI layer already has serves for them.
namespace GameUI {

struct RaceScreensWiring {
    static void Install();
};

}  // namespace GameUI
