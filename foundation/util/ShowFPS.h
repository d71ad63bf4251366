#pragma once
// The frames-per-second overlay's counting and label layout. The scene component that draws it
// feeds these from its frame and GUI calls once the engine has components.
#include <string>

namespace QelUtility {

class ShowFPS {
public:
    int fontSize = 16;
    float updateInterval = 0.1f;
    float lastInterval = 0;
    int frames = 0;
    float fps = 0;

    struct Label {
        int fontSize;
        bool red;  // below 30 fps; green otherwise
        float x, y, width, height;  // pixels, origin top left
        std::string text;
    };

    void Start(float realtimeSinceStartup) {
        lastInterval = realtimeSinceStartup;
        frames = 0;
    }
    // Counts the frame; once an interval has passed, fps = frames / time since the last update.
    void Update(float realtimeSinceStartup);
    Label OnGUI(float screenHeight) const;
};

}  // namespace QelUtility
