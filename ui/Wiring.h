#pragma once
// Installs the UI layer's answers to the seams of the layers below it: the client core's loading
// board, tips, atlas sprites and start-up language; the services' waiting tip, dialog, menu back,
// scene switch, UI rebuild, language id and language-aware text loader; the foundation's texts; the
// engine's sprite look-up. The first board or tip of the run makes the UI root.
namespace GameUI {

struct UIWiring {
    static void Install();
};

}  // namespace GameUI
