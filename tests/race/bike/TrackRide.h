#pragma once
// Bikes with the race's physics control on the shipped Harbour track (its road and wall meshes and
// its race line's gates), steered by a plain gate follower. Shared by the lap test and the physics
// benchmark.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeState.h"
#include "race/input/BikeInput.h"
#include "race/scene/LayersAndTags.h"

namespace TrackRide {

struct Track {
    std::vector<Engine::Vector3> gates;
    std::vector<std::pair<Engine::Vector3, Engine::Quaternion>> grid;
};

// Builds the road and the walls into the running world and reads the race line; false when the
// track's resources are missing.
inline bool LoadHarbour(Track& out) {
    using namespace Engine;
    auto part = [](const char* name, const char* mesh, int layerMask) {
        auto* g = GameObject::Create(name);
        g->SetLayer(static_cast<int>(std::log2(static_cast<double>(layerMask))));
        g->AddComponent<MeshCollider>()->SetSharedMesh(CollisionMesh::Load(mesh));
    };
    part("Road", "Harbour/mesh/Road", Game::Layers::Ins()->Road);
    part("Walls", "Harbour/mesh/Walls", Game::Layers::Ins()->Wall);
    const auto* line = Resources::Load<GameObject>("Harbour/raceline/L1");
    const Transform* track = line ? line->transform()->Find("Track") : nullptr;
    const Transform* grid = line ? line->transform()->Find("Grid") : nullptr;
    if (!track || !grid || grid->childCount() == 0) return false;
    for (int i = 0; i < track->childCount(); ++i) out.gates.push_back(track->GetChild(i)->localPosition());
    for (int i = 0; i < grid->childCount(); ++i)
        out.grid.emplace_back(grid->GetChild(i)->localPosition(), grid->GetChild(i)->localRotation());
    return true;
}

// A bike of a middle bike's power, standing at `pos`, not yet under control (run a frame, then
// set ActiveControl).
inline Game::BikeControl* SpawnBike(Engine::Vector3 pos, Engine::Quaternion rot) {
    using namespace Engine;
    auto* bike = GameObject::Create("bike");
    bike->SetActive(false);
    bike->transform()->SetPositionAndRotation(pos + Vector3{0, 0.7f, 0}, rot);
    for (const auto& [name, at] : {std::pair{"main", Vector3{}}, std::pair{"f_wheel_pos", Vector3{0, -0.2f, 0.75f}},
                                   std::pair{"b_wheel_pos", Vector3{0, -0.2f, -0.75f}}, std::pair{"MainCollider", Vector3{}}}) {
        auto* g = GameObject::Create(name);
        g->transform()->SetParent(bike->transform(), false);
        g->transform()->SetLocalPosition(at);
        if (std::string(name) == "MainCollider") g->AddComponent<BoxCollider>()->SetSize({0.4f, 0.6f, 1.6f});
    }
    bike->AddComponent<Game::BikeInput>();
    bike->AddComponent<Game::BikeState>();
    auto* control = bike->AddComponent<Game::BikeControl>();
    control->bikeSetting.bikePower = 25 * 90;
    bike->SetActive(true);
    control->Init(nullptr);
    return control;
}

// Full throttle toward the next gate; a gate within 15 m counts as passed.
struct GateFollower {
    size_t next = 1;
    size_t passed = 0;

    void Drive(Game::BikeControl& control, const std::vector<Engine::Vector3>& gates) {
        using namespace Engine;
        Game::BikeInput* input = control.bikeInput<Game::BikeInput>();
        const Vector3 p = control.transform()->position();
        Vector3 to = Vector3::Scale(gates[next % gates.size()] - p, {1, 0, 1});
        if (to.magnitude() < 15) {
            ++next;
            ++passed;
            to = Vector3::Scale(gates[next % gates.size()] - p, {1, 0, 1});
        }
        const float angle = Vector3::SignedAngle(control.transform()->forward(), to, Vector3::up());
        input->SetHorizontal(Mathf::Clamp(angle / 20, -1, 1));
        input->SetVertical(1);
    }
};

}  // namespace TrackRide
