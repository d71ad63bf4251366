#pragma once
// Installs the race screens' answers to the race's seams. The boards themselves are not built yet;
// what the UI layer already has (the waiting tip) serves now.
namespace GameUI {

struct RaceScreensWiring {
    static void Install();
};

}  // namespace GameUI
