#pragma once
// A label of the GUI pass (the overlays of the frame rate and the bike test scene): drawn as a free
// label of the engine's immediate-mode GUI, red or green.
#include <string>

namespace Vantor::Foundation {

struct GuiLabel {
    int fontSize = 0;
    bool red = false;                            // else green
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin top left
    std::string text;
};

// In the current GUI pass (call it from OnGUI).
void DrawGuiLabel(const GuiLabel& label);

}  // namespace Vantor::Foundation
