/*
 * Places a camera by a fraction of the waypoint track's length, and moves another one with the
 * input axes.
 */
#include "race/scene/AuthoringAids.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace Game {

void SampleCameraPath::OnValidate() {
    Game::WaypointManager* wm = WaypointManager.get();
    if (!wm) return;
    float total = 0.0f;
    // Empty entries are left out here and in the loop below, so both sums cover the same nodes.
    for (auto& r : wm->WaypointList)
        if (r) total += r->NextDistance;
    const float want = t * total;
    float sum = 0.0f;
    for (auto& r : wm->WaypointList) {
        const WaypointNode* g = r.get();
        if (!g) continue;
        sum += g->NextDistance;
        // With three nodes of length 10 and t at 0.5, want is 15 and the second node is taken,
        // where the sum reaches 20.
        if (sum >= want) {
            const Engine::Transform* gt = g->transform();
            transform()->SetPosition(g->Position() - gt->forward() * (sum - want) + Offset);
            transform()->SetRotation(gt->rotation());
            return;
        }
    }
}

void CameraFly::Update() {
    // Speeds are units per second: at 10 and a frame of 0.02 s, a full axis moves the camera 0.2
    // units, or 0.4 with a boost speed of 20.
    const float s = (Engine::Input::GetKey(Engine::KeyCode::LeftShift) ? boostSpeed : speed) * Engine::Time::deltaTime();
    transform()->Translate(Engine::Vector3(Engine::Input::GetAxis("Horizontal") * s, 0.0f,
                                           Engine::Input::GetAxis("Vertical") * s));
}

}  // namespace Game
