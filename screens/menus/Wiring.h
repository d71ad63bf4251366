#pragma once
// The menu screens on what the services tell: the free-currency offer opens the currency dialog.
namespace GameUI {

struct MenuScreensWiring {
    static void Install();
};

}  // namespace GameUI
