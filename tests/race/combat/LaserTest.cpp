/*
 * Runs a Laser component frame by frame and reads back the end points it writes into its line
 * renderers. Once a delay has passed, points 0 and 1 of both lines take the positions of Pos0 and
 * Pos1, and disabling the component sets them back to zero.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "race/combat/PropObject.h"

namespace {

using Engine::Vector3;

class LaserTest : public CombatTest::CombatFixture {};

TEST_F(LaserTest, EndsFollowTheirPointsAfterTheDelayAndFoldOnDisable) {
    auto* g = Engine::GameObject::Create("Beam");
    g->SetActive(false);
    auto* a = g->AddComponent<Engine::LineRenderer>();
    auto* b = Engine::GameObject::Create("Beam2")->AddComponent<Engine::LineRenderer>();
    auto* p0 = Engine::GameObject::Create("P0")->transform();
    auto* p1 = Engine::GameObject::Create("P1")->transform();
    p0->SetPosition({1, 2, 3});
    p1->SetPosition({4, 5, 6});
    auto* laser = g->AddComponent<Game::Laser>();
    laser->LineRenderers = {a, b};
    laser->Pos0 = p0;
    laser->Pos1 = p1;
    g->SetActive(true);

    // At a time scale of zero a delay in scaled time would never end, so the ends moving below
    // shows which clock it uses.
    Engine::Time::SetTimeScale(0);  // the delay counts real time
    Engine::Runtime::RunFrame();
    EXPECT_EQ(a->GetPosition(1), Vector3());
    for (int i = 0; i < 30; ++i) Engine::Runtime::RunFrame();  // 0.5 s
    for (auto* line : {a, b}) {
        EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3));
        EXPECT_EQ(line->GetPosition(1), Vector3(4, 5, 6));
    }
    laser->SetEnabled(false);
    EXPECT_EQ(a->GetPosition(0), Vector3());
    EXPECT_EQ(b->GetPosition(1), Vector3());
}

TEST_F(LaserTest, ADisableBeforeTheDelayLeavesTheBeamFolded) {
    auto* g = Engine::GameObject::Create("Beam");
    auto* line = g->AddComponent<Engine::LineRenderer>();
    auto* p0 = Engine::GameObject::Create("P0")->transform();
    p0->SetPosition({7, 0, 0});
    auto* laser = g->AddComponent<Game::Laser>();
    laser->LineRenderers = {line};
    laser->Pos0 = p0;
    // A delay left pending by either enabling must not unfold the line later. The 40 frames last
    // about 0.67 s, longer than the 0.5 s that was enough above.
    laser->SetEnabled(false);
    laser->SetEnabled(true);
    Engine::Runtime::RunFrame();
    laser->SetEnabled(false);
    for (int i = 0; i < 40; ++i) Engine::Runtime::RunFrame();
    EXPECT_EQ(line->GetPosition(0), Vector3());
}

}  // namespace
