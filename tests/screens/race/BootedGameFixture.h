#pragma once
// The game as it boots, on the composition's wiring, for tests that run whole races through the
// boards headless on the fixed-step clock.
#include <functional>
#include <memory>

#include "client/Wiring.h"
#include "engine/android/DesktopHost.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "progression/Wiring.h"
#include "race/Wiring.h"
#include "screens/race/Wiring.h"
#include "services/Wiring.h"
#include "services/native/ModNative.h"
#include "tests/ui/UIFixture.h"
#include "ui/Wiring.h"

class BootedGameTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The process's generator starts from the clock and outlives the engine's resets: without a
        // seed here a race would ride differently on every run and after every earlier test.
        Engine::Random::InitState(1);
        Engine::Resources::SetRoots({VANTOR_GENERATED_ASSETS_DIR, VANTOR_ASSETS_DIR});
        GameClient::ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(std::make_shared<Engine::DesktopHost>());
        // The game's own wiring, in the composition's order.
        GameClient::ClientWiring::Install();
        GameClient::ServicesWiring::Install();
        GameUI::UIWiring::Install();
        Game::RaceWiring::Install();
        GameUI::RaceScreensWiring::Install();
        GameClient::ProgressionWiring::Install();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        UITest::TearDown();
        GameClient::ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(nullptr);
    }
    static bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Engine::Runtime::RunFrame();
        return done();
    }
};
