#include <cmath>

#include "RaceFixture.h"
#include "engine/core/LayerMask.h"
#include "foundation/util/DeviceLevel.h"
#include "race/scene/LayersAndTags.h"
#include "race/scene/Performance.h"
#include "race/scene/SceneObjectUtility.h"
#include "race/scene/StartLine.h"

namespace RaceTest {
namespace {

class SceneUtilitiesTest : public RaceFixture {};

TEST_F(SceneUtilitiesTest, ShippedLayersAndTagsNameTheRoadAndWallLayers) {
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
    for (const Case& c : {Case{10, true, false}, Case{50, true, true}, Case{60, false, false}, Case{50, false, true}}) {
        DeviceLevel::SetScore(c.score);
        auto* g = Engine::GameObject::Create("tree");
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
        EXPECT_EQ(g->transform()->localPosition(), Vector3::zero());
        EXPECT_EQ(g->transform()->localScale(), keep ? Vector3(2, 2, 2) : Vector3::one());
    }
    Game::SceneObjectUtility::SetAllChildActive(parent->transform(), false);
    for (auto* c : parent->transform()->children()) EXPECT_FALSE(c->gameObject()->activeSelf());
    Engine::LogCapture logs;
    EXPECT_EQ(Game::SceneObjectUtility::LoadAndIns("No/Such"), nullptr);
    EXPECT_TRUE(logs.Contains("No/Such", Engine::LogLevel::Error));
}

class StartLineTest : public RaceFixture {
protected:
    Game::StartLine* MakeBanner(int numbers) {
        auto* g = Engine::GameObject::Create("StartLine");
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
        s->Nums.push_back(nullptr);
        for (int i = 1; i <= numbers; ++i) s->Nums.push_back(child("n"));
        g->SetActive(true);
        return s;
    }
    bool On(const Engine::Ref<Engine::GameObject>& g) { return g->activeSelf(); }
};

TEST_F(StartLineTest, CountsLapsFromTheFirstCrossingAfterGo) {
    std::vector<Vector3> c;
    for (int i = 0; i < 12; ++i) c.emplace_back(100 * std::cos(i * 0.5236f), 0, 100 * std::sin(i * 0.5236f));
    auto* wm = MakeChain(c);
    auto* rm = MakeRace(wm, 3, 1);
    auto* racer = MakeRacer("bike", c[0]);
    Game::StartLine::PlayerRacer = [racer] { return racer; };
    Engine::LogCapture logs;
    auto* banner = MakeBanner(3);
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(logs.Contains("[StartLine]", Engine::LogLevel::Error)) << "no marker template: logged, carries on";
    EXPECT_TRUE(banner->inited);
    rm->StartMatch();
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
    banner->ShowGo();
    racer->DoPassFinishPoint();
    EXPECT_FALSE(On(banner->Go)) << "an elimination crossing only hides";
    EXPECT_FALSE(On(banner->Finish));
    Engine::DestroyImmediate(banner->gameObject());
    racer->DoPassFinishPoint();  // no handler left behind
    Game::StartLine::PlayerRacer = nullptr;
}

}  // namespace
}  // namespace RaceTest
