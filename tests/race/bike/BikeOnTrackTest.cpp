// The bike's physics control on the shipped track's road and walls: a plain follower of the race
// line's gates laps it at speed without leaving the road, and the same way every time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeState.h"
#include "race/input/BikeInput.h"
#include "race/scene/LayersAndTags.h"

using namespace Engine;

namespace {

GameObject* TrackPart(const char* name, const char* mesh, int layerMask) {
    auto* g = GameObject::Create(name);
    g->SetLayer(static_cast<int>(std::log2(static_cast<double>(layerMask))));
    g->AddComponent<MeshCollider>()->SetSharedMesh(CollisionMesh::Load(mesh));
    return g;
}

struct Lap {
    size_t passed = 0;
    int frames = 0;
    float top = 0, longestAir = 0;
    Vector3 position, velocity;
    Quaternion rotation;
};

Lap RideALap() {
    Lap lap;
    Debug::SetConsoleEnabled(false);
    Runtime::Reset();
    Resources::SetRoots(Resources::DefaultRoots());
    TrackPart("Road", "Harbour/mesh/Road", Game::Layers::Ins()->Road);
    TrackPart("Walls", "Harbour/mesh/Walls", Game::Layers::Ins()->Wall);
    const auto* line = Resources::Load<GameObject>("Harbour/raceline/L1");
    const Transform* track = line ? line->transform()->Find("Track") : nullptr;
    const Transform* spawn = line ? line->transform()->Find("Grid/sp 0") : nullptr;
    if (!track || !spawn) return lap;
    std::vector<Vector3> gates;
    for (int i = 0; i < track->childCount(); ++i) gates.push_back(track->GetChild(i)->localPosition());

    auto* bike = GameObject::Create("bike");
    bike->SetActive(false);
    bike->transform()->SetPositionAndRotation(spawn->localPosition() + Vector3{0, 0.7f, 0}, spawn->localRotation());
    for (const auto& [name, at] : {std::pair{"main", Vector3{}}, std::pair{"f_wheel_pos", Vector3{0, -0.2f, 0.75f}},
                                   std::pair{"b_wheel_pos", Vector3{0, -0.2f, -0.75f}}, std::pair{"MainCollider", Vector3{}}}) {
        auto* g = GameObject::Create(name);
        g->transform()->SetParent(bike->transform(), false);
        g->transform()->SetLocalPosition(at);
        if (std::string(name) == "MainCollider") g->AddComponent<BoxCollider>()->SetSize({0.4f, 0.6f, 1.6f});
    }
    auto* input = bike->AddComponent<Game::BikeInput>();
    bike->AddComponent<Game::BikeState>();
    auto* control = bike->AddComponent<Game::BikeControl>();
    control->bikeSetting.bikePower = 25 * 90;  // a middle bike's power row
    bike->SetActive(true);
    control->Init(nullptr);
    Runtime::RunFrame();
    control->ActiveControl = true;

    // Aims at the gate after the nearest one ahead; full throttle.
    size_t next = 1;
    float airborne = 0;
    for (; lap.frames < 150 * 60 && lap.passed < gates.size(); ++lap.frames) {
        const Vector3 p = bike->transform()->position();
        const Vector3 to = gates[next % gates.size()] - p;
        if (Vector3::Scale(to, {1, 0, 1}).magnitude() < 15) {
            next++;
            lap.passed++;
            continue;
        }
        const float angle = Vector3::SignedAngle(bike->transform()->forward(), Vector3::Scale(to, {1, 0, 1}), Vector3::up());
        input->SetHorizontal(Mathf::Clamp(angle / 20, -1, 1));
        input->SetVertical(1);
        Runtime::RunFrame();
        lap.top = std::max(lap.top, control->Speed());
        airborne = control->Grounded() ? 0 : airborne + Time::deltaTime();
        lap.longestAir = std::max(lap.longestAir, airborne);
        if (bike->transform()->position().y < -1.0f) break;  // fell off the road
    }
    lap.position = control->Rigidbody->position();
    lap.velocity = control->Rigidbody->velocity();
    lap.rotation = control->Rigidbody->rotation();
    Runtime::Reset();
    Debug::SetConsoleEnabled(true);
    return lap;
}

TEST(BikeOnTrackTest, AGateFollowerLapsTheHarbourTrackTheSameWayEveryTime) {
    const Lap a = RideALap();
    EXPECT_EQ(a.passed, 52u);
    EXPECT_LT(a.frames, 90 * 60);  // about 66 s for the 1.3 km lap
    EXPECT_GT(a.top, 100.0f);
    EXPECT_LT(a.longestAir, 0.3f);
    const Lap b = RideALap();
    EXPECT_EQ(b.frames, a.frames);
    // To the bit: the engine's own comparisons allow a little.
    EXPECT_EQ(std::memcmp(&a.position, &b.position, sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(&a.velocity, &b.velocity, sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(&a.rotation, &b.rotation, sizeof(Quaternion)), 0);
}

}  // namespace
