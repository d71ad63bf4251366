// The shipped bikes, as the game data and their templates make them: a racing game's start, a
// wall that holds them at racing speed, and a reset that stands an upturned bike on its wheels.
#include <gtest/gtest.h>

#include <cmath>

#include "../RaceFixture.h"
#include "ShippedBike.h"
#include "engine/core/Log.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"

namespace {

using namespace Engine;

class ShippedBikeTest : public RaceTest::RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        Resources::SetRoots(Resources::DefaultRoots());
        bikes = ShippedBike::FromGameData(VANTOR_GAME_DATA_DB);
        ASSERT_EQ(bikes.size(), 6u);
    }
    void TearDown() override {
        RoomBasedClient::RoomClient::OfflineMode = false;
        RaceFixture::TearDown();
    }
    std::vector<ShippedBike::Bike> bikes;
};

// Full throttle from a standstill: 25 km/h within about a second, 100 within about five, then the
// bike's normal limit on the straight, held there; on both wheels and straight on all the way, and
// never slow enough again for the stuck watch.
TEST_F(ShippedBikeTest, EveryBikeStartsLikeARacingBikeAndReachesItsLimit) {
    for (const auto& bike : bikes) {
        SCOPED_TRACE(bike.id);
        const ShippedBike::Run r = ShippedBike::Ride(bike);
        EXPECT_GT(r.at[0], 22.0f);
        EXPECT_GE(r.to25, 0.0f);
        EXPECT_LE(r.to25, 1.15f);
        EXPECT_GE(r.to100, 0.0f);
        EXPECT_LE(r.to100, 5.0f);
        EXPECT_GE(r.toLimit, 0.0f);
        EXPECT_LE(r.toLimit, 12.0f);
        EXPECT_LT(r.top, r.limit + 2.0f);
        EXPECT_EQ(r.slowAgain, 0.0f);
        EXPECT_TRUE(r.grounded);
        EXPECT_LT(r.sideways, 0.5f);
    }
}

// A solid wall like the tracks' (pieces 2 m thick, 5 m long, along z at x = 8): hit at any angle up
// to head-on at up to 170 km/h, the bike stays on the road side and on the road.
TEST_F(ShippedBikeTest, TheWallHoldsABikeDrivenIntoIt) {
    for (float angle : {10.0f, 30.0f, 60.0f, 85.0f})
        for (float kmh : {80.0f, 170.0f}) {
            SCOPED_TRACE(std::to_string(angle) + " degrees at " + std::to_string(kmh) + " km/h");
            Runtime::Reset();
            ShippedBike::FlatRoad({0, 0, 0}, {40, 1, 400});
            auto wall = std::make_shared<CollisionMesh>();
            for (int i = 0; i < 80; ++i) {
                std::vector<Vector3> piece;
                for (float x : {8.0f, 10.0f})
                    for (float y : {-1.0f, 3.0f})
                        for (float z : {-200.0f + 5.0f * i, -195.0f + 5.0f * i}) piece.push_back({x, y, z});
                wall->convexParts.push_back(piece);
            }
            auto* g = GameObject::Create("Walls");
            g->SetLayer(LayerMask::NameToLayer("28_Wall"));
            g->AddComponent<MeshCollider>()->SetSharedMesh(wall);
            GameClient::PlayerInfo info;
            Game::BikeControl* control = ShippedBike::Spawn(bikes.front(), info, {0, 0.1f, -20},
                                                            Quaternion::Euler(0, angle, 0));
            ASSERT_NE(control, nullptr);
            Runtime::RunFrames(30);
            control->ActiveControl = true;
            control->GetComponent<Game::BikeInput>()->SetVertical(1);
            control->Rigidbody->SetVelocity(control->transform()->forward() * (kmh / 3.6f));
            float deepest = 0, lowest = 0;
            for (int i = 0; i < 240; ++i) {
                Runtime::RunFrame();
                const Vector3 p = control->transform()->position();
                deepest = std::max(deepest, p.x - 8.0f);
                lowest = std::min(lowest, p.y);
            }
            EXPECT_LT(deepest, 0.3f) << "the bike's centre past the wall's face";
            EXPECT_GT(lowest, -0.5f) << "under the road";
        }
}

// A bike put back on the road stands on its wheels there, also when the frame before queued the
// upright correction of an upturned bike for the next step (which would turn it over again).
TEST_F(ShippedBikeTest, AResetStandsTheBikeOnItsWheelsWhateverWasQueued) {
    // A road under every gate: a reset may put the bike a few metres behind its gate, and the gate
    // before is then where the next one puts it.
    ShippedBike::FlatRoad({0, 0, 100}, {120, 1, 400});
    std::vector<Vector3> gates;
    for (int z = 0; z <= 200; z += 20) gates.emplace_back(0.0f, 0.0f, float(z));
    gates.emplace_back(30.0f, 0.0f, 100.0f);
    Game::RaceManager* rm = MakeRace(MakeChain(gates), 1, 1);
    GameClient::PlayerInfo info;
    Game::BikeControl* control = ShippedBike::Spawn(bikes.front(), info, {0, 0.1f, 1});
    ASSERT_NE(control, nullptr);
    auto* racer = control->GetComponent<Game::RacerInfo>();
    rm->StartMatch();
    Runtime::RunFrames(30);
    // A bike on its back, with the upright correction queued for the next step as every frame (its
    // half turn kept), put back; three times, so that the next frame starts with a physics step
    // once at least and once does not.
    for (int i = 0; i < 3; ++i) {
        const Quaternion onItsBack = control->Rigidbody->rotation() * Quaternion::Euler(0, 0, 180);
        control->Rigidbody->SetRotation(onItsBack);
        control->Rigidbody->MoveRotation(onItsBack);
        racer->DoReset(true);
        Runtime::RunFrame();
        EXPECT_GT(Vector3::Dot(control->transform()->up(), Vector3::up()), 0.99f) << i;
    }
    Runtime::RunFrames(120);
    EXPECT_GT(Vector3::Dot(control->transform()->up(), Vector3::up()), 0.99f);
    EXPECT_TRUE(control->Grounded());
    EXPECT_LT(control->Speed(), 1.0f);
    EXPECT_NEAR(control->transform()->position().y, 0.0f, 0.15f) << "on its wheels, on the road";
}

}  // namespace
