/*
 * Exercises the manager that keeps the list of racers: searching for the nearest rival, marking
 * bikes as rival or player, handing out loadouts and refusing bad spawn requests. The fixture
 * creates the manager first, and each bike made afterwards joins its list through its racer
 * component, so creation order decides both list position and bike number. A separate test at the
 * end loads the bike templates from the resources and checks that a copy of each has the
 * components and child nodes it needs.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "client/records/PlayerInfo.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/game/RacerInfo.h"
#include "race/input/BikeInput.h"
#include "race/scene/LayersAndTags.h"
#include "foundation/scene/NodeHelpers.h"

using Engine::GameObject;
using Engine::Runtime;
using Engine::Vector3;
using Game::BikeBase;
using Game::BikeHealth;
using Game::BikeManager;

namespace {

class BikeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        // Has to exist before the first racer, which lists itself with it.
        manager = GameObject::Create("BikeManager")->AddComponent<BikeManager>();
    }
    void TearDown() override {
        Runtime::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // A racer's bike facing +z at `at`; its racer lists itself with the manager.
    BikeHealth* Racer(Vector3 at) {
        GameObject* g = GameObject::Create("bike");
        // Kept inactive until all three components are attached, so none of them starts up without
        // its siblings.
        g->SetActive(false);
        g->AddComponent<Game::BikeState>();
        auto* health = g->AddComponent<BikeHealth>();
        g->AddComponent<Game::RacerInfo>();
        g->SetActive(true);
        g->transform()->SetPosition(at);
        return health;
    }
    // Passes null through, so a search that finds nothing fails the comparison instead of crashing
    // the test.
    static GameObject* ObjectOf(BikeBase* bike) { return bike ? bike->gameObject() : nullptr; }
    BikeManager* manager = nullptr;
};

TEST_F(BikeManagerTest, NearestLivingRivalWithinRangeAndAngle) {
    // The rivals stand 10, 6 and 5 away from the searcher, each in another direction. Without an
    // angle the direction plays no part and the one behind wins.
    BikeHealth* self = Racer({0, 0, 0});
    BikeHealth* ahead = Racer({0, 0, 10});
    BikeHealth* side = Racer({6, 0, 0});
    BikeHealth* behind = Racer({0, 0, -5});

    EXPECT_EQ(ObjectOf(manager->FindNearstEneny(self, 100)), behind->gameObject());
    EXPECT_EQ(ObjectOf(manager->FindNearstEneny(self, 5)), behind->gameObject()) << "a rival exactly at the range counts";
    EXPECT_EQ(manager->FindNearstEneny(self, 4.9f), nullptr) << "the nearest is beyond the range";
    // Ahead within 45 degrees: only the one straight ahead (the side one is at 90, behind at 180).
    EXPECT_EQ(ObjectOf(manager->FindNearstEneny(self, 100, 45)), ahead->gameObject());
    // Widening the angle to 91 lets in the rival at 90 degrees, which beats the one ahead by 6 to
    // 10.
    EXPECT_EQ(ObjectOf(manager->FindNearstEneny(self, 100, 91)), side->gameObject());
    // Measured from another transform looking along -z.
    GameObject* launcher = GameObject::Create("missile");
    launcher->transform()->SetPosition({0, 0, 20});
    launcher->transform()->SetEulerAngles({0, 180, 0});
    // From z = 20 the rival ahead is 10 away and straight in view. The side one, at about 20.9,
    // and the one behind, at 25, are out of the range of 15.
    EXPECT_EQ(ObjectOf(manager->FindNearstEneny(self, launcher->transform(), 15, 30)), ahead->gameObject());

    // Life is written directly, so no crash event runs; the search goes by the life value alone.
    behind->Life = 0;
    EXPECT_EQ(ObjectOf(manager->FindNearstEneny(self, 100)), side->gameObject()) << "a dead rival is no candidate";
    side->Life = 0;
    ahead->Life = 0;
    // Only the searcher is still alive. It is on the list at distance 0, so null shows that a bike
    // is never its own rival; the two calls below check the same for the other forms of the
    // search.
    EXPECT_EQ(manager->FindNearstEneny(self, 100), nullptr);
    EXPECT_EQ(manager->FindNearstEneny(self, 100, 180), nullptr);
    EXPECT_EQ(manager->FindNearstEneny(self, launcher->transform(), 100, 180), nullptr);
}

TEST_F(BikeManagerTest, RivalAndPlayerMarksReachEveryDescendant) {
    BikeHealth* rival = Racer({0, 0, 0});
    GameObject* wheel = GameObject::Create("wheel");
    // Attached after the bike was set up, so the wheel can get its layer and tag only from the
    // marking call.
    wheel->transform()->SetParent(rival->transform());
    manager->SetBikeAsEnemy(rival, 3);
    const int enemy = QelUtility::LayerUtility::GetLayerIndex(Game::Layers::Ins()->Enemy);
    const int player = QelUtility::LayerUtility::GetLayerIndex(Game::Layers::Ins()->Player);
    EXPECT_EQ(rival->gameObject()->layer(), enemy);
    EXPECT_EQ(wheel->layer(), enemy);
    EXPECT_EQ(wheel->tag(), "Enemy");

    BikeHealth* mine = Racer({0, 0, 0});
    manager->SetCurrentBike(mine);
    manager->SetBikeAsPlayer(mine);
    EXPECT_EQ(mine->gameObject()->layer(), player);
    EXPECT_EQ(mine->gameObject()->tag(), "Player");
    EXPECT_EQ(manager->CurrentBike(), mine);
}

TEST_F(BikeManagerTest, RacersJoinAndLeaveTheListInCreationOrder) {
    BikeHealth* a = Racer({0, 0, 0});
    BikeHealth* b = Racer({0, 0, 0});
    ASSERT_EQ(manager->Bikes.size(), 2u);
    // The list holds racers rather than bikes; BikeOf leads from an entry to its bike, and
    // comparing the game objects avoids comparing different component types.
    EXPECT_EQ(BikeManager::BikeOf(manager->Bikes[1].get())->gameObject(), b->gameObject());
    // The entry goes at once, without a frame in between, and the later racer moves down to index
    // 0.
    Engine::DestroyImmediate(a->gameObject());
    ASSERT_EQ(manager->Bikes.size(), 1u);
    EXPECT_EQ(BikeManager::BikeOf(manager->Bikes[0].get())->gameObject(), b->gameObject());
}

TEST_F(BikeManagerTest, ApplyingALoadoutNumbersTheBikeAndInitialisesItsComponents) {
    // Takes first place in the list, so that the bike under test is the second.
    Racer({0, 0, 0});
    BikeHealth* second = Racer({0, 0, 0});
    GameClient::PlayerInfo loadout;
    manager->ApplyBikeInfo(&loadout, second);
    // The number counts from 1 and is put before the old name: index 1 turns "bike" into "2bike".
    EXPECT_EQ(second->gameObject()->name(), "2bike");
    EXPECT_EQ(second->info, &loadout);
    EXPECT_EQ(second->bikeState()->info, &loadout);
    // The link runs both ways: the components point to the loadout and the loadout points back to
    // the bike.
    EXPECT_EQ(loadout.Bike, second);
}

TEST_F(BikeManagerTest, ASpawnIndexOutsideTheLineGivesNoPointAndNoBike) {
    // Set up before the calls, since it has to be listening when the error is logged.
    Engine::LogCapture logs;
    EXPECT_EQ(manager->GetSpawnPoint(7), nullptr);
    // A missing loadout gives null and an error in the log rather than a half-built bike.
    EXPECT_EQ(manager->CreateBike(nullptr, true), nullptr);
    EXPECT_TRUE(logs.Contains("CreateBike", Engine::LogLevel::Error));
}

}  // namespace

namespace {

TEST(BikeTemplateTest, EveryBikeOfTheGameDataHasATemplateWithItsComponents) {
    Engine::Debug::SetConsoleEnabled(false);
    Runtime::Reset();
    // Covers all six loads and copies, so one warning from any template fails the count at the
    // end.
    Engine::LogCapture logs;
    for (int id = 4001; id <= 4006; ++id) {
        const std::string path = "Bike/Bike_" + std::to_string(id);
        const GameObject* original = Engine::Resources::Load<GameObject>(path);
        ASSERT_NE(original, nullptr) << path;
        // The checks run on a copy, because the loaded template is const and it is the copied
        // components that must find each other.
        GameObject* bike = Engine::Instantiate(original);
        auto* state = bike->GetComponent<Game::BikeState>();
        ASSERT_NE(state, nullptr) << path;
        EXPECT_NE(state->bikeHealth(), nullptr) << path;
        EXPECT_NE(state->bikeInput(), nullptr) << path;
        EXPECT_NE(state->racerInfo(), nullptr) << path;
        EXPECT_FALSE(state->ComponentList.empty()) << path;
        // Looked up by exact name, so renaming one of these nodes in a template fails here.
        for (const char* child : {"main", "f_wheel_pos", "b_wheel_pos", "MainCollider"})
            EXPECT_NE(bike->transform()->Find(child), nullptr) << path << " lacks " << child;
    }
    EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 0u);
    Runtime::Reset();
    Engine::Debug::SetConsoleEnabled(true);
}

}  // namespace
