#pragma once
// The frames-per-second overlay: counts frames over real-time intervals and draws the rate in the
// GUI pass, red below 30.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "foundation/util/GuiLabel.h"

namespace QelUtility {

class ShowFPS : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ShowFPS, Engine::MonoBehaviour, "QelUtility.ShowFPS")
public:
    int fontSize = 16;
    float updateInterval = 0.1f;
    float lastInterval = 0;
    int frames = 0;
    float fps = 0;

    using Label = Vantor::Foundation::GuiLabel;

    void Start() override { Begin(Engine::Time::realtimeSinceStartup()); }
    void Update() override { Count(Engine::Time::realtimeSinceStartup()); }
    void OnGUI() override;

    void Begin(float realtimeSinceStartup) {
        lastInterval = realtimeSinceStartup;
        frames = 0;
    }
    // Counts the frame; once an interval has passed, fps = frames / time since the last update.
    void Count(float realtimeSinceStartup);
    Label Layout(float screenHeight) const;

    static void Reflect(Engine::TypeBuilder<ShowFPS>& t) {
        t.Field("fontSize", &ShowFPS::fontSize).Field("updateInterval", &ShowFPS::updateInterval);
    }
};

}  // namespace QelUtility
