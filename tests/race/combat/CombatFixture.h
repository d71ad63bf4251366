#pragma once
// A fresh engine per test with the race layers named, and whole bikes built in code: input,
// state machine, physics control, health, buffs, props and attack on one object.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/ModEventManager.h"
#include "client/records/ModUser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Seam.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/combat/BikeBuff.h"
#include "race/combat/CombatScene.h"
#include "race/input/BikeInput.h"

namespace CombatTest {

constexpr int kPlayer = 20, kEnemy = 21, kBlink = 22;

// Stands in for a renderer of the bike's model.
class TestRenderer : public Engine::Renderer {
    VANTOR_COMPONENT(TestRenderer, Engine::Renderer, "CombatTest.TestRenderer")
};

struct Bike {
    Engine::GameObject* go = nullptr;
    Game::BikeBase* base = nullptr;  // any of its parts
    Game::BikeControl* control = nullptr;
    Game::BikeHealth* health = nullptr;
    Game::BikeBuff* buff = nullptr;
    Game::BikeState* state = nullptr;
    Game::BikeInput* input = nullptr;
};

class CombatFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        Engine::Resources::SetRoots({std::string(VANTOR_TEST_DATA) + "/../combat/data", VANTOR_TEST_DATA});
        Engine::LayerMask::SetLayerName(kPlayer, "Player");
        Engine::LayerMask::SetLayerName(kEnemy, "Enemy");
        Engine::LayerMask::SetLayerName(kBlink, "Blink");
        // The client's event bus collects what the combat parts send; its host's native bridge never
        // answers, so no login or start-up begins.
        GameClient::ClientSeams::NativeInit.Install([](std::function<void()>) { return true; });
        Engine::GameObject* host = Engine::GameObject::Create("Client");
        host->SetActive(false);
        GameClient::ModEventManager* bus = host->AddComponent<GameClient::ModEventManager>();
        users = host->AddComponent<GameClient::ModUser>();
        host->AddComponent<GameClient::Client>();
        host->SetActive(true);
        bus->AddSysListener(GameClient::EventEnum::AllEvent,
                            [this](GameClient::EventEnum e, const GameClient::EventArgs& args) {
                                events.push_back({e, args});
                            });
    }
    void TearDown() override {
        Engine::SeamBase::ResetAll();
        Engine::Runtime::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        Engine::LayerMask::ResetNames();
        Engine::Debug::SetConsoleEnabled(true);
    }

    // Every part is added before the creation steps run, so each finds its siblings. `extra`
    // adds more parts in the same window.
    static Bike MakeBike(const std::string& name, bool player, Engine::Vector3 at = {},
                         const std::function<void(Engine::GameObject*)>& extra = nullptr) {
        Bike b;
        b.go = Engine::GameObject::Create(name);
        b.go->SetActive(false);
        b.go->SetTag(player ? "Player" : "Enemy");
        b.go->SetLayer(player ? kPlayer : kEnemy);
        b.go->transform()->SetPosition(at);
        auto child = [&](const char* n) -> Engine::GameObject* {
            auto* g = Engine::GameObject::Create(n);
            g->transform()->SetParent(b.go->transform(), false);
            return g;
        };
        child("main")->AddComponent<TestRenderer>();
        child("f_wheel_pos")->transform()->SetLocalPosition({0, -0.2f, 0.75f});
        child("b_wheel_pos")->transform()->SetLocalPosition({0, -0.2f, -0.75f});
        child("MainCollider")->AddComponent<Engine::BoxCollider>()->SetSize({0.4f, 0.6f, 1.6f});
        b.input = b.go->AddComponent<Game::BikeInput>();
        b.state = b.go->AddComponent<Game::BikeState>();
        b.control = b.go->AddComponent<Game::BikeControl>();
        b.health = b.go->AddComponent<Game::BikeHealth>();
        b.buff = b.go->AddComponent<Game::BikeBuff>();
        if (extra) extra(b.go);
        b.base = b.buff;
        b.go->SetActive(true);
        b.control->Init(nullptr);
        return b;
    }

    static Game::BikeManager* MakeManager() {
        return Engine::GameObject::Create("BikeManager")->AddComponent<Game::BikeManager>();
    }
    // The events sent of a kind, in order.
    std::vector<std::vector<std::any>> Sent(GameClient::EventEnum e) const {
        std::vector<std::vector<std::any>> out;
        for (const auto& [kind, args] : events)
            if (kind == e) out.push_back(args);
        return out;
    }

    std::vector<std::pair<GameClient::EventEnum, std::vector<std::any>>> events;
    GameClient::ModUser* users = nullptr;

    static void Seconds(float s) { Engine::Runtime::RunFrames(static_cast<int>(s * 60 + 0.5f)); }
};

}  // namespace CombatTest
