#include "foundation/util/ShowFPS.h"

#include "engine/core/Time.h"
#include "foundation/util/NumberText.h"

namespace QelUtility {

void ShowFPS::Count(float realtimeSinceStartup) {
    ++frames;
    if (realtimeSinceStartup > lastInterval + updateInterval) {
        fps = static_cast<float>(frames) / (realtimeSinceStartup - lastInterval);
        frames = 0;
        lastInterval = realtimeSinceStartup;
    }
}

ShowFPS::Label ShowFPS::Layout(float screenHeight) const {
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
    using Vantor::Foundation::ScreenHooks;
    if (!ScreenHooks::DrawLabel) return;
    const float height = ScreenHooks::ScreenSize ? ScreenHooks::ScreenSize().y : 0.0f;
    ScreenHooks::DrawLabel(Layout(height));
}

}  // namespace QelUtility
