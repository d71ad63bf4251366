/*
 * Turns frame counts into a rate held in fps, which every GUI pass draws as last computed, so the
 * text stays steady between updates.
 */
#include "foundation/util/ShowFPS.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/util/NumberFormat.h"

namespace QelUtility {

void ShowFPS::Count(float realtimeSinceStartup) {
    ++frames;
    if (realtimeSinceStartup > lastInterval + updateInterval) {
        // Divides by the time really elapsed, not by updateInterval: 7 frames in 0.14 s give 50.
        fps = static_cast<float>(frames) / (realtimeSinceStartup - lastInterval);
        frames = 0;
        lastInterval = realtimeSinceStartup;
    }
}

ShowFPS::Label ShowFPS::Layout(float screenHeight) const {
    // Height 960 gives a = 1.5, so font size 16 becomes 24; the 100 pixels up from the bottom stay
    // unscaled.
    float a = screenHeight / 640.0f;
    return Label{static_cast<int>(a * static_cast<float>(fontSize)),
                 fps < 30,
                 a * 100,
                 screenHeight - 100,
                 a * 100,
                 a * 20,
                 "fps " + Vantor::Foundation::NumberText::FormatDouble(fps, "F2")};
}

void ShowFPS::OnGUI() {
    Vantor::Foundation::DrawGuiLabel(Layout(static_cast<float>(Engine::Screen::height())));
}

}  // namespace QelUtility
