/*
 * Builds small scenes in code and checks the pieces that stand around a race: layers and tags,
 * objects dropped on weak or strong devices, parenting, the start banner, road blocks, camera aids
 * and foliage wind. Several helpers create an object inactive, add its components and fields, and
 * only then activate it, so that start-up code finds them filled in. Most tests then call the
 * handler or raise the event directly, and run frames where time or start-up matters. Further
 * includes stand between the groups of tests that need them.
 */
#include <cmath>

#include "RaceFixture.h"
#include "engine/core/LayerMask.h"
#include "foundation/util/DeviceLevel.h"
#include "race/scene/LayersAndTags.h"
#include "race/scene/Performance.h"
#include "race/scene/SceneObjectUtility.h"
#include "race/scene/StartLine.h"
#include "race/bike/BikeManager.h"

namespace RaceTest {
namespace {

class SceneUtilitiesTest : public RaceFixture {};

TEST_F(SceneUtilitiesTest, ShippedLayersAndTagsNameTheRoadAndWallLayers) {
    // This test reads the shipped assets instead of the test data; TearDown puts the default roots
    // back.
    Engine::Resources::SetRoots({VANTOR_ASSETS_DIR});
    Engine::LayerMask::ResetNames();
    const Game::Layers* layers = Game::Layers::Ins();
    EXPECT_EQ(layers->Road, Engine::LayerMask::GetMask({"29_Road"}));
    EXPECT_EQ(layers->Wall, Engine::LayerMask::GetMask({"28_Wall"}));
    EXPECT_EQ(layers->Blink, Engine::LayerMask::GetMask({"17_Blink"}));
    EXPECT_NE(layers->Player, 0);
    const int masks[] = {layers->Wheel, layers->Cliff, layers->Wall, layers->T4M, layers->Road,
                         layers->Player, layers->Enemy, layers->Blink, layers->Accelerate, layers->Over};
    int all = 0;
    // all gathers the bits seen so far, so a bit used twice shows up at its second mask: after 4
    // and 8, another 4 gives 4 & 12 = 4. A mask of 0 would share no bit, which is why Player is
    // compared with 0 above.
    for (int m : masks) {
        EXPECT_EQ(m & all, 0) << "one layer per kind";
        all |= m;
    }
    EXPECT_EQ(Game::Tags::Ins()->Enemy, "Enemy");
}

TEST_F(SceneUtilitiesTest, ObjectsDroppedByDeviceScore) {
    struct Case {
        int score;
        bool whenSmaller;
        bool active;
    };
    // A score of 50 keeps the object whichever way the flag points; 10 drops it with the flag set,
    // 60 with it clear.
    for (const Case& c : {Case{10, true, false}, Case{50, true, true}, Case{60, false, false}, Case{50, false, true}}) {
        DeviceLevel::SetScore(c.score);
        auto* g = Engine::GameObject::Create("tree");
        // The component acts when its object becomes active, so the flag has to be set while the
        // object is still off.
        g->SetActive(false);
        auto* d = g->AddComponent<Game::DisableObjectByPerformance>();
        d->disableWhenSmaller = c.whenSmaller;
        g->SetActive(true);
        EXPECT_EQ(g->activeSelf(), c.active) << "score " << c.score;
    }
}

TEST_F(SceneUtilitiesTest, ParentingKeepsOrResetsTheScale) {
    auto* parent = Engine::GameObject::Create("parent");
    parent->transform()->SetPosition(Vector3(5, 0, 0));
    for (bool keep : {true, false}) {
        auto* g = Engine::GameObject::Create("fx");
        g->transform()->SetLocalScale(Vector3(2, 2, 2));
        g->transform()->SetPosition(Vector3(1, 2, 3));
        Game::SceneObjectUtility::SetObjectParent(g, parent->transform(), keep);
        EXPECT_EQ(g->transform()->parent(), parent->transform());
        // The local position is zeroed in both cases. Had the world position been kept, it would
        // be (1, 2, 3) - (5, 0, 0) = (-4, 2, 3).
        EXPECT_EQ(g->transform()->localPosition(), Vector3::zero());
        EXPECT_EQ(g->transform()->localScale(), keep ? Vector3(2, 2, 2) : Vector3::one());
    }
    Game::SceneObjectUtility::SetAllChildActive(parent->transform(), false);
    for (auto* c : parent->transform()->children()) EXPECT_FALSE(c->gameObject()->activeSelf());
    // Capturing starts before the failing load, so its error is caught; the load itself returns
    // null rather than throwing.
    Engine::LogCapture logs;
    EXPECT_EQ(Game::SceneObjectUtility::LoadAndIns("No/Such"), nullptr);
    EXPECT_TRUE(logs.Contains("No/Such", Engine::LogLevel::Error));
}

class StartLineTest : public RaceFixture {
protected:
    Game::StartLine* MakeBanner(int numbers) {
        auto* g = Engine::GameObject::Create("StartLine");
        // Kept off until the children are assigned, as the banner must not start up with empty
        // fields.
        g->SetActive(false);
        auto* s = g->AddComponent<Game::StartLine>();
        auto child = [&](const char* name) {
            auto* c = Engine::GameObject::Create(name);
            c->transform()->SetParent(g->transform(), false);
            return c;
        };
        s->Go = child("Go");
        s->Finish = child("Finish");
        s->Lap = child("Lap");
        // An empty slot 0 lets the lap number be the index: MakeBanner(3) gives Nums[1] to
        // Nums[3].
        s->Nums.push_back(nullptr);
        for (int i = 1; i <= numbers; ++i) s->Nums.push_back(child("n"));
        g->SetActive(true);
        return s;
    }
    // Reads the object's own switch, regardless of whether its parent is active.
    bool On(const Engine::Ref<Engine::GameObject>& g) { return g->activeSelf(); }
};

TEST_F(StartLineTest, CountsLapsFromTheFirstCrossingAfterGo) {
    std::vector<Vector3> c;
    // 0.5236 rad is 30 degrees, so 12 gates close the circle.
    for (int i = 0; i < 12; ++i) c.emplace_back(100 * std::cos(i * 0.5236f), 0, 100 * std::sin(i * 0.5236f));
    auto* wm = MakeChain(c);
    auto* rm = MakeRace(wm, 3, 1);
    auto* racer = MakeRacer("bike", c[0]);
    // The current bike is set before the banner exists, so the banner finds a racer to follow when
    // it starts up in the frame below.
    Engine::GameObject::Create("BikeManager")->AddComponent<Game::BikeManager>()->SetCurrentBike(racer);
    Engine::LogCapture logs;
    auto* banner = MakeBanner(3);
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(logs.Contains("[StartLine]", Engine::LogLevel::Error)) << "no marker template: logged, carries on";
    EXPECT_TRUE(banner->inited);
    rm->StartMatch();
    // Crossings are raised by hand, without driving. With 3 laps the first lights Nums[2], the
    // second Nums[3], and the third swaps Lap for Finish.
    racer->DoPassFinishPoint();  // the crossing right after GO
    EXPECT_TRUE(On(banner->Lap));
    EXPECT_TRUE(On(banner->Nums[2]));
    racer->DoPassFinishPoint();
    EXPECT_TRUE(On(banner->Nums[3]));
    EXPECT_FALSE(On(banner->Nums[2]));
    racer->DoPassFinishPoint();
    EXPECT_TRUE(On(banner->Finish));
    EXPECT_FALSE(On(banner->Lap));

    rm->RaceMode = Game::RaceMode::Elimination;
    // Go is lit first so that the crossing has something to hide.
    banner->ShowGo();
    racer->DoPassFinishPoint();
    EXPECT_FALSE(On(banner->Go)) << "an elimination crossing only hides";
    EXPECT_FALSE(On(banner->Finish));
    // The racer outlives the banner. A handler still attached would be called on a destroyed
    // object at the next crossing.
    Engine::DestroyImmediate(banner->gameObject());
    racer->DoPassFinishPoint();  // no handler left behind
}

}  // namespace
}  // namespace RaceTest

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeState.h"
#include "race/scene/RoadBlock.h"

namespace RaceTest {
namespace {

class RoadBlockTest : public RaceFixture {
protected:
    // Plain pointers to what the engine owns, usable only while the bike's object lives.
    struct Bike {
        Engine::GameObject* go;
        Game::BikeControl* control;
        Game::BikeState* state;
        Engine::Rigidbody* body;
    };
    Bike MakeBike(float speed, const char* tag = "Player") {
        auto* g = Engine::GameObject::Create("bike");
        g->SetTag(tag);
        g->SetActive(false);
        auto* state = g->AddComponent<Game::BikeState>();
        auto* control = g->AddComponent<Game::BikeControl>();
        g->SetActive(true);
        control->SetSpeed(speed);
        // Boosting starts on so that a test can tell whether the block acted: a hit turns it off.
        control->SetBoosting(true);
        // The body gets the same speed in metres per second: 150 km/h is about 41.7 m/s along z.
        control->Rigidbody->SetVelocity(Vector3(0, 0, speed / 3.6f));
        return {g, control, state, control->Rigidbody};
    }
    Game::RoadBlock* MakeBlock(bool withEffect) {
        auto* g = Engine::GameObject::Create("block");
        auto* box = g->AddComponent<Engine::BoxCollider>();
        auto* block = g->AddComponent<Game::RoadBlock>();
        auto* look = Engine::GameObject::Create("look");
        // The visible part is a child, so it can be hidden while the block's own object stays
        // active.
        look->transform()->SetParent(g->transform(), false);
        block->Renderer = look;
        block->Collider = box;
        if (withEffect) block->Effect.ResourcePath = "Effects/Break";
        return block;
    }
    static void Touch(Game::RoadBlock* block, const Bike& bike) {
        Engine::Collision c;
        // The handler is called directly, with no physics step. The body alone leads it to the
        // bike, as the collider is left null.
        c.rigidbody = bike.body;
        c.collider = nullptr;
        block->OnCollisionEnter(c);
    }
};

TEST_F(RoadBlockTest, FastBikesCrashSlowerOnesLoseNineTenthsAndTheBlockActsOnce) {
    struct Case {
        float speed;
        bool crashes;
    };
    // The crash limit lies above 150: at exactly 150 the bike keeps riding with a tenth of its
    // speed, about 4.17 of 41.7 m/s.
    for (const Case& c : {Case{151.0f, true}, Case{150.0f, false}}) {
        Game::RoadBlock* block = MakeBlock(false);
        Bike bike = MakeBike(c.speed);
        const Vector3 before = bike.body->velocity();
        Touch(block, bike);
        EXPECT_FALSE(bike.control->Boosting()) << c.speed;
        EXPECT_EQ(bike.state->IsCurrentState(Game::BikeFSM::State::Crash), c.crashes) << c.speed;
        if (!c.crashes) EXPECT_NEAR(bike.body->velocity().z, before.z * 0.1f, 1e-4f);
        EXPECT_FALSE(block->Collider->enabled());
        EXPECT_TRUE(block->Renderer->activeSelf()) << "without an effect template the block stays visible";

        // A fresh bike with its boost on; boost and speed both unchanged show that the used block
        // ignored it.
        Bike second = MakeBike(c.speed);
        const Vector3 v2 = second.body->velocity();
        Touch(block, second);
        EXPECT_TRUE(second.control->Boosting()) << "a broken block no longer acts";
        EXPECT_EQ(second.body->velocity().z, v2.z);
    }
}

TEST_F(RoadBlockTest, OnlyBikesCount) {
    Game::RoadBlock* block = MakeBlock(false);
    // Fast enough to crash and built like the others, so only its tag keeps the block from acting.
    Bike thing = MakeBike(200.0f, "Untagged");
    Touch(block, thing);
    EXPECT_TRUE(block->Collider->enabled());
    Bike rival = MakeBike(100.0f, "Enemy");
    Touch(block, rival);
    EXPECT_FALSE(block->Collider->enabled());
}

TEST_F(RoadBlockTest, TheBreakEffectReplacesTheBlockForTwoSeconds) {
    Game::RoadBlock* block = MakeBlock(true);
    Engine::GameObject* g = block->gameObject();
    Bike bike = MakeBike(100.0f);
    Touch(block, bike);
    EXPECT_FALSE(block->Renderer->activeSelf());
    ASSERT_NE(block->Effect.Ins(), nullptr);
    EXPECT_EQ(block->Effect.Ins()->transform()->parent(), g->transform());
    // A Ref turns false once its object is destroyed, which the plain pointer g cannot show.
    Engine::Ref<Engine::GameObject> alive = g;
    // 110 frames are about 1.83 s and 130 about 2.17 s, so the removal must fall between them, on
    // either side of 2 s.
    Engine::Runtime::RunFrames(110);
    EXPECT_TRUE(alive);
    Engine::Runtime::RunFrames(20);
    EXPECT_FALSE(alive) << "gone 2 s later";
}

}  // namespace
}  // namespace RaceTest

#include "engine/input/Input.h"
#include "race/scene/AuthoringAids.h"
#include "race/scene/LevelOverrideArg.h"

namespace RaceTest {
namespace {

class LevelAndAuthoringTest : public RaceFixture {};

TEST_F(LevelAndAuthoringTest, SampleCameraPathStandsAtTheFractionsGate) {
    auto* wm = MakeChain({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}});
    auto* cam = Engine::GameObject::Create("cam")->AddComponent<Game::SampleCameraPath>();
    cam->WaypointManager = wm;
    cam->t = 0.375f;  // 150 of 400 m: reached at gate 1 (running sum 200), 50 m back from it
    cam->OnValidate();
    // The sum at gate 1 covers the stretch after it too, 100 + 100 = 200. The 200 - 150 = 50 m are
    // taken back from (100, 0, 0) against the direction to gate 2, +z, which gives z = -50, and
    // the camera stands 2 m up.
    const Vector3 p = cam->transform()->position();
    EXPECT_NEAR(p.x, 100.0f, 1e-3f);
    EXPECT_NEAR(p.z, -50.0f, 1e-3f);
    EXPECT_NEAR(p.y, 2.0f, 1e-3f);
}

TEST_F(LevelAndAuthoringTest, CameraFlyMovesFasterWithShift) {
    auto* fly = Engine::GameObject::Create("fly")->AddComponent<Game::CameraFly>();
    Engine::InputFeed::KeyDown(Engine::KeyCode::W);
    Engine::Runtime::RunFrames(60);
    const float normal = fly->transform()->position().z;
    // W stays held, so the second second differs from the first only by the shift key.
    Engine::InputFeed::KeyDown(Engine::KeyCode::LeftShift);
    Engine::Runtime::RunFrames(60);
    const float boosted = fly->transform()->position().z - normal;
    // Released before the checks, so no key stays down for the tests that follow.
    Engine::InputFeed::ReleaseAll();
    EXPECT_GT(normal, 0.0f);
    EXPECT_GT(boosted, normal * 1.5f);
}

}  // namespace
}  // namespace RaceTest

#include "engine/render/Shader.h"
#include "race/scene/AtsMobileVegatation.h"

namespace RaceTest {
namespace {

TEST_F(LevelAndAuthoringTest, FoliageWindSwaysWithRealTime) {
    auto* wind = Engine::GameObject::Create("wind")->AddComponent<Game::AtsMobileVegatation>();
    Engine::Runtime::RunFrames(30);
    // Must equal the time the last frame used for the wind: _Wind.x changes by up to 0.85 * 0.75,
    // about 0.64 a second, so the tolerance of 1e-4 forgives only some 0.16 ms.
    const float t = Engine::Time::realtimeSinceStartup();
    EXPECT_NEAR(Engine::Shader::GetGlobalVector("_Wind").x, 0.85f * std::sin(t * 0.75f), 1e-4f);
    EXPECT_NEAR(Engine::Shader::GetGlobalVector("_GrassWind").y, 0.075f * std::sin(t * 1.5f), 1e-4f);
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_Wind").w, 0.5f);
    EXPECT_EQ(wind->WindAt(0.0f, 1.0f).x, 0.0f);
}

}  // namespace
}  // namespace RaceTest
