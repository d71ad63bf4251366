/*
 * Starts the client with the nickname, online and payment modules for each test, then gives tests
 * short helpers over the running modules and user record. SetUp builds from the base fixture up to
 * the UI root and runs one frame, so a test body begins with the modules and UI already started.
 * TearDown puts back the time scale, reachability, board group and resource roots, which would
 * otherwise reach the next test.
 */
#pragma once
// The random online mode over the real records of the built game data: the UI root with the shipped
// text tables, the name library, the payment module, and the online screens' wiring.
#include <gtest/gtest.h>

#include <string>

#include "../../../client/records/RecordsFixture.h"
#include "../../ScreenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "screens/online/Wiring.h"
#include "screens/online/random/ModOnline.h"
#include "screens/online/random/RandomBoards.h"
#include "services/nickname/ModNickName.h"
#include "services/pay/ModIAP.h"
#include "ui/Wiring.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace OnlineScreenTests {

using namespace GameClient;
using namespace GameUI;

class RandomModeFixture : public RecordTests::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        AtlasManager::Clear();
        UIWiring::Install();
        ScreensOnlineWiring::Install();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        StartRecords([](Engine::GameObject* go) {
            go->AddComponent<ModNickName>();
            go->AddComponent<ModOnline>();
            go->AddComponent<ModIAP>();
        });
        ScreenTests::LoadEnglishTexts();
        ASSERT_NE(UIRoot::Create(), nullptr);
        Engine::Runtime::RunFrame();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The group pointer is static, so it is dropped before the base fixture takes the engine
        // down.
        NetMatchBoard::GroupIns = nullptr;
        RecordsFixture::TearDown();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        AtlasManager::Clear();
    }

    static ModOnline* Online() { return ModOnline::Current(); }
    static int Stamina() { return Client::User()->UserInfo.Stamina->NowValue(); }
    // ChangeStamina takes a difference, not a target: with 10 now and v = 2 it is sent -8.
    static void SetStamina(int v) { ASSERT_TRUE(Client::Stamina()->ChangeStamina(v - Stamina())); }
    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Engine::Runtime::RunFrame();
    }
    // Rounds to the nearest frame at 60 frames a second: 4.9 gives 294 frames and 0.55 gives 33.
    static void RunSeconds(float s) { RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    static std::string Toast() { return ScreenTests::LastToast(); }
    static std::string Text(const char* key) { return LocalizedUtil::ToLocalized(key); }
    // Seeds the random source so that the next draw of the players already in gives `count`.
    static void SeedForAlreadyIn(int count) {
        // Each try spends a draw to see its result, so the matching seed is set again before
        // returning. Any other draw made between this call and the dialog's own would use up the
        // prepared one.
        for (int seed = 1; seed < 10000; ++seed) {
            Engine::Random::InitState(seed);
            if (ModOnline::GetAlreadyInPlayerCount() == count) {
                Engine::Random::InitState(seed);
                return;
            }
        }
        FAIL() << "no seed gives " << count;
    }

    Engine::LogCapture log;
};

}  // namespace OnlineScreenTests
