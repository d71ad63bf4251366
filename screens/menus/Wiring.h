#pragma once
// The menu screens on what the services and the UI layer tell: the free-currency offer opens the
// currency dialog, rewards granted elsewhere (a chapter's chest) the reward dialog.
namespace GameUI {

struct MenuScreensWiring {
    static void Install();
};

}  // namespace GameUI
