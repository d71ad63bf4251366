/*
 * Subtracts half the side from the mouse position: at (200, 100) with radius 50, the mask gets
 * {175, 75, 50, 50}.
 */
#include "screens/race/hud/QuadMaskTest.h"

#include "engine/input/Input.h"
#include "ui/effects/QuadMask.h"

namespace Game {

void QuadMaskTest::Update() {
    auto* mask = GetComponent<Vantor::QuadMask>();
    if (!mask) return;
    const Engine::Vector3 m = Engine::Input::mousePosition();
    mask->Set({m.x - radius / 2, m.y - radius / 2, radius, radius});
}

}  // namespace Game
