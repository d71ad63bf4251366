#pragma once
// What the overlay and screen-test components need from the screen, the pointer, the camera and
// the GUI pass. Those parts of the platform layer (UI toolkit, input, rendering) install these;
// until then the screen is 1280 × 720, nothing is drawn or placed and the pointer never presses.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Vantor::Foundation {

struct GuiLabel {
    int fontSize = 0;
    bool red = false;                            // else green
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin top left
    std::string text;
};

struct RectPlacement {
    Engine::Vector2 anchorMin{0.5f, 0.5f};
    Engine::Vector2 anchorMax{0.5f, 0.5f};
    Engine::Vector2 anchoredPosition;
    Engine::Vector2 sizeDelta;
};

struct ScreenHooks {
    static inline std::function<Engine::Vector2()> ScreenSize = [] { return Engine::Vector2(1280, 720); };
    // Draws a label in the current GUI pass.
    static inline std::function<void(const GuiLabel&)> DrawLabel;
    // Applies the placement to the object's UI rectangle; false when it has none.
    static inline std::function<bool(Engine::GameObject&, const RectPlacement&)> PlaceRect;
    static inline std::function<Engine::Vector3()> PointerPosition = [] { return Engine::Vector3(); };
    static inline std::function<bool()> PrimaryButtonDown = [] { return false; };
    // The main camera's projection of a world point to screen pixels.
    static inline std::function<Engine::Vector3(Engine::Vector3)> MainCameraWorldToScreenPoint;
    // A camera's conversions between screen pixels, viewport fractions and world points.
    static inline std::function<Engine::Vector3(Engine::Component&, Engine::Vector3)> ScreenToWorldPoint;
    static inline std::function<Engine::Vector3(Engine::Component&, Engine::Vector3)> ScreenToViewportPoint;
    static inline std::function<Engine::Vector3(Engine::Component&, Engine::Vector3)> ViewportToWorldPoint;

    // Back to the defaults above.
    static void Reset();
};

}  // namespace Vantor::Foundation
