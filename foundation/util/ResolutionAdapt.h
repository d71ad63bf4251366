#pragma once
// Places the object's UI rectangle by fractions of the screen, once, at creation: PosPercent from
// the bottom-left corner, SizePercent of the screen's size, both anchors at the centre.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

namespace Vantor::Foundation {
struct RectPlacement {
    Engine::Vector2 anchorMin{0.5f, 0.5f};
    Engine::Vector2 anchorMax{0.5f, 0.5f};
    Engine::Vector2 anchoredPosition;
    Engine::Vector2 sizeDelta;
};
}  // namespace Vantor::Foundation

class ResolutionAdapt : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ResolutionAdapt, Engine::MonoBehaviour, "ResolutionAdapt")
public:
    using Placement = Vantor::Foundation::RectPlacement;

    Engine::Vector2 SizePercent{0, 0};
    Engine::Vector2 PosPercent{0, 0};

    void Awake() override;
    Placement Compute(float screenWidth, float screenHeight) const {
        Placement p;
        p.anchoredPosition = {PosPercent.x * screenWidth - screenWidth / 2, PosPercent.y * screenHeight - screenHeight / 2};
        p.sizeDelta = {SizePercent.x * screenWidth, SizePercent.y * screenHeight};
        return p;
    }

    static void Reflect(Engine::TypeBuilder<ResolutionAdapt>& t) {
        t.Field("SizePercent", &ResolutionAdapt::SizePercent).Field("PosPercent", &ResolutionAdapt::PosPercent);
    }
};

// A test aid: on every press of the primary pointer button, logs where the pointer is on the
// screen, in the world and in the viewport of `Cam`. The platform layer has no camera to convert
// with yet, so it stays quiet until it has one.
class ScreenClickTest : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ScreenClickTest, Engine::MonoBehaviour, "ScreenClickTest")
public:
    Engine::Ref<Engine::Component> Cam;
    static void Reflect(Engine::TypeBuilder<ScreenClickTest>& t) { t.Field("Cam", &ScreenClickTest::Cam); }
};
