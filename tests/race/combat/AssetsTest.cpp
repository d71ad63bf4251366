/*
 * Loads the missile and three buff effects by name from the default resource roots and checks that
 * each template has the components that the race code looks for.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "race/combat/BikeBuff.h"
#include "race/combat/PropObject.h"

namespace {

// The shipped templates that props and buffs make by name.
TEST(CombatAssetsTest, TheMissileAndTheBuffEffectsShip) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::Runtime::Reset();
    // The roots are shared by the whole process and another test points them at its own data, so
    // they are set explicitly here.
    Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
    const auto* missile = Engine::Resources::Load<Engine::GameObject>("Missile");
    ASSERT_NE(missile, nullptr);
    EXPECT_NE(missile->GetComponent<Game::Missile>(), nullptr);
    const auto* capsule = missile->GetComponent<Engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // A trigger reports contacts without pushing the bikes it meets.
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_NE(missile->transform()->Find("Renderer"), nullptr);
    for (const char* name : {"buff/buff_invincible", "buff/buff_tesla", "buff/buff_float"}) {
        const auto* effect = Engine::Resources::Load<Engine::GameObject>(name);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_NE(effect->GetComponent<Game::BuffEffect>(), nullptr) << name;
    }
    // No fixture cleans up here, so the test itself resets the runtime and turns the console on
    // again.
    Engine::Runtime::Reset();
    Engine::Debug::SetConsoleEnabled(true);
}

}  // namespace
