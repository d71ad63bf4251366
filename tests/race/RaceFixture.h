#pragma once
// A fresh engine per test, and small tracks built in code: a closed chain of gates through given
// centres, a race manager, and racers moved by hand or by a scripted mover.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/track/RaceLine.h"

namespace RaceTest {

using Engine::Vector3;

class RaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        Engine::Resources::SetRoots({VANTOR_TEST_DATA});
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        Engine::Debug::SetConsoleEnabled(true);
    }

    // A closed chain through the centres; gate 0 is the start, gate 1 the finish.
    static Game::WaypointManager* MakeChain(const std::vector<Vector3>& centres, float halfWidth = 10.0f,
                                            bool typed = true) {
        auto* root = Engine::GameObject::Create("Chain");
        auto* wm = root->AddComponent<Game::WaypointManager>();
        wm->SetEnabled(false);
        for (size_t i = 0; i < centres.size(); ++i) {
            auto* g = Engine::GameObject::Create("wp");
            g->transform()->SetParent(root->transform(), false);
            g->transform()->SetPosition(centres[i]);
            auto* n = g->AddComponent<Game::WaypointNode>();
            n->HalfWidth = halfWidth;
            if (typed && i == 0) n->Type = Game::WayPointType::Start;
            if (typed && i == 1) n->Type = Game::WayPointType::Finish;
            wm->WaypointList.push_back(n);
        }
        wm->ReCaculate();
        wm->SetEnabled(true);
        return wm;
    }

    // A 400 x 200 loop with gates every 50 m, counter-clockwise seen from above, start at the origin.
    static std::vector<Vector3> Loop() {
        std::vector<Vector3> c;
        for (int x = 0; x < 400; x += 50) c.emplace_back(float(x), 0.0f, 0.0f);
        for (int z = 0; z < 200; z += 50) c.emplace_back(400.0f, 0.0f, float(z));
        for (int x = 400; x > 0; x -= 50) c.emplace_back(float(x), 0.0f, 200.0f);
        for (int z = 200; z > 0; z -= 50) c.emplace_back(0.0f, 0.0f, float(z));
        return c;
    }

    Game::RaceManager* MakeRace(Game::WaypointManager* wm, int turn, int playerNum,
                                Game::RaceMode mode = Game::RaceMode::Racing) {
        auto* g = Engine::GameObject::Create("RaceManager");
        auto* rm = g->AddComponent<Game::RaceManager>();
        auto* line = wm->gameObject()->AddComponent<Game::RaceLine>();
        line->WaypointManager = wm;
        rm->raceLine = line;
        rm->SetTurn(turn);
        rm->SetPlayerNum(playerNum);
        rm->RaceMode = mode;
        return rm;
    }

    static Game::RacerInfo* MakeRacer(const char* name, Vector3 at) {
        auto* g = Engine::GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->transform()->SetRotation(Engine::Quaternion::LookRotation(Vector3::right()));
        return g->AddComponent<Game::RacerInfo>();
    }

    // Moves the racer to `to` and runs a frame.
    static void MoveTo(Game::RacerInfo* r, Vector3 to) {
        r->transform()->SetPosition(to);
        Engine::Runtime::RunFrame();
    }
};

// Drives its object along a closed polyline at a fixed speed, facing where it goes.
class ScriptedMover : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ScriptedMover, Engine::MonoBehaviour, "RaceTest.ScriptedMover")
public:
    std::vector<Vector3> Path;
    float MetresPerSecond = 30.0f;
    size_t next = 1;

    void Update() override {
        if (Path.size() < 2) return;
        float step = MetresPerSecond * Engine::Time::deltaTime();
        Vector3 pos = transform()->position();
        while (step > 0.0f) {
            const Vector3 target = Path[next % Path.size()];
            const Vector3 to = target - pos;
            const float d = to.magnitude();
            if (d > step) {
                pos = pos + to * (step / d);
                transform()->SetRotation(Engine::Quaternion::LookRotation(to));
                step = 0.0f;
            } else {
                pos = target;
                step -= d;
                next = (next + 1) % Path.size();
            }
        }
        transform()->SetPosition(pos);
    }
};

}  // namespace RaceTest
