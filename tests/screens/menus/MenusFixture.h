#pragma once
// The menu scene over the real records of the built game data: the "Garage" stage (show camera,
// posts, places), the UI root with the shipped text tables, and the menus' wiring. Boards the menus
// open by name that are not built yet only log; the log is captured.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../client/records/RecordsFixture.h"
#include "../ScreenTestSupport.h"
#include "client/ClientSeams.h"
#include "engine/android/DesktopHost.h"
#include "services/ads/ModAds.h"
#include "services/native/ModNative.h"
#include "client/ModConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "screens/menus/MainBoard.h"
#include "screens/menus/Wiring.h"
#include "screens/menus/show/ModelShow.h"
#include "ui/Wiring.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace MenuTests {

using namespace GameClient;
using namespace GameUI;

class MenusFixture : public RecordTests::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        AtlasManager::Clear();
        UIWiring::Install();
        MenusWiring::Install();
        Engine::SceneManager::SetBuildScenes({"Boot", "Garage"});
        Engine::SceneManager::LoadScene("Garage");
        Engine::Runtime::RunFrame();
        ClientSeams::TotalOwnedStars.Install([this] { return stars; });
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        if (withAds) {
            // The video module over the desktop host, whose bridge answers at once.
            GameClient::ModNative::ForgetHost();
            Engine::AndroidJavaRuntime::Set(host);
            StartRecords([](Engine::GameObject* go) {
                go->AddComponent<GameClient::ModNative>();
                go->AddComponent<GameClient::ModAds>();
            });
            Client::Native()->Init(nullptr);
            for (int i = 0; i < 3; ++i) Engine::Runtime::RunFrame();
        } else {
            StartRecords(moreModules);
        }
        ScreenTests::LoadEnglishTexts();
        ASSERT_NE(UIRoot::Create(), nullptr);
        Engine::Runtime::RunFrame();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        MainBoard::GroupIns = nullptr;
        MainBoard::IsShow = false;
        DataDef::modetype = ModeType::Stage;
        RecordsFixture::TearDown();
        if (withAds) {
            GameClient::ModNative::ForgetHost();
            Engine::AndroidJavaRuntime::Set(nullptr);
        }
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        AtlasManager::Clear();
    }

    static ModelShow* Show() { return ModelShow::Ins(); }
    static MainBoard* Board() { return MainBoard::Ins(); }
    void OpenMainBoard() {
        MainBoard::Show();
        Engine::Runtime::RunFrame();
        ASSERT_NE(MainBoard::Ins(), nullptr) << Logged(Engine::LogLevel::Warning);
    }
    std::string Logged(Engine::LogLevel level) const {
        std::string out;
        for (const Engine::LogEntry& e : log.Entries())
            if (e.level >= level) out += e.text + "\n";
        return out;
    }
    static void RunSeconds(float s) {
        const int frames = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::Runtime::RunFrame();
    }
    static std::string Toast() { return ScreenTests::LastToast(); }
    static std::string Text(const char* key) { return LocalizedUtil::ToLocalized(key); }

    // Set by a fixture's constructor: the client has the video module over the desktop host.
    bool withAds = false;
    // Set by a fixture's constructor: client modules beside the records' (without the video module).
    std::function<void(Engine::GameObject*)> moreModules;
    std::shared_ptr<Engine::DesktopHost> host = std::make_shared<Engine::DesktopHost>();
    int stars = 20;
    Engine::LogCapture log;
};

}  // namespace MenuTests
