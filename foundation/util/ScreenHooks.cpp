/*
 * Puts the shared static hooks back to the values their declarations start with; both lists are
 * written out separately, so a changed default must be changed in both.
 */
#include "foundation/util/ScreenHooks.h"

namespace Vantor::Foundation {

void ScreenHooks::Reset() {
    ScreenSize = [] { return Engine::Vector2(1280, 720); };
    DrawLabel = nullptr;
    PlaceRect = nullptr;
    PointerPosition = [] { return Engine::Vector3(); };
    PrimaryButtonDown = [] { return false; };
    MainCameraWorldToScreenPoint = nullptr;
    ScreenToWorldPoint = nullptr;
    ScreenToViewportPoint = nullptr;
    ViewportToWorldPoint = nullptr;
}

}  // namespace Vantor::Foundation
