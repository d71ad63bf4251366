/*
 * Checks that a single frame ties a test scene together with nothing assigned by hand: the bike
 * carries touch input and has its control on, and the camera, the shadow and the manager all point
 * at it.
 */
#include "../combat/CombatFixture.h"

#include "race/effects/Reflections.h"
#include "race/camera/BikeCamera.h"
#include "race/input/BikeInputSources.h"
#include "race/rider/TestBike.h"
#include "race/rider/TestManager.h"

using namespace CombatTest;

namespace {

class TestBikeTest : public CombatFixture {};

TEST_F(TestBikeTest, TheSceneBikeIsSteeredByButtonsFollowedAndKeptFullOfEnergy) {
    Bike bike = MakeBike("bike", true);
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Game::BikeCamera>();
    auto* shadow = Engine::GameObject::Create("Shadow")->AddComponent<Game::ProjectorShadow>();
    auto* manager = Engine::GameObject::Create("TestManager")->AddComponent<TestManager>();
    Engine::GameObject::Create("TestBike")->AddComponent<Game::TestBike>();
    Engine::Runtime::RunFrame();

    EXPECT_NE(bike.go->GetComponent<Game::BikeInputTouch>(), nullptr);
    EXPECT_EQ(camera->Bike.get(), bike.control);
    EXPECT_EQ(shadow->Target.get(), bike.control->transform());
    EXPECT_EQ(manager->CurrentBike.get(), bike.control);  // the test scene's manager holds it
    EXPECT_TRUE(bike.control->ActiveControl);
    // Lowered on purpose, so that the 100 read after one more frame can only come from a refill.
    bike.control->SetBoostingEnergy(10);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(bike.control->BoostingEnergy(), 100);
}

}  // namespace
