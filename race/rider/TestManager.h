#pragma once
// The test scenes' manager: it holds the bike the scene's test bike helper rides, and its mere
// presence lets scene pick-ups be taken by any bike, a crashed one too.
#include "engine/core/Fields.h"
#include "foundation/scene/Singleton.h"
#include "race/bike/BikeControl.h"

class TestManager : public Singleton<TestManager> {
    VANTOR_COMPONENT(TestManager, Singleton<TestManager>, "TestManager")
public:
    Engine::Ref<Game::BikeControl> CurrentBike;

    static void Reflect(Engine::TypeBuilder<TestManager>& t) { t.Field("CurrentBike", &TestManager::CurrentBike); }
};
