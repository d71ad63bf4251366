#pragma once
// The online boards' answers and subscriptions, installed by the composition root or a test fixture.
namespace GameUI {

struct ScreensOnlineWiring {
    static void Install();
    // The random online mode: its names, its board's stored group, the rooms' computer players, the
    // reward of a won online race.
    static void InstallRandomMode();
};

}  // namespace GameUI
