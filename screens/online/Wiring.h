#pragma once
// The online boards' answers and subscriptions, installed by the composition root or a test fixture.
namespace GameUI {

struct ScreensOnlineWiring {
    static void Install();
};

}  // namespace GameUI
