#pragma once
// A fresh engine with the shipped UI resources and the test resources, a clean language and text
// table, stand-in client hooks, and a trace that test components write to.
#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "client/ModEventManager.h"
#include "client/ModHint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "foundation/resources/ResourceFiles.h"
#include "ui/common/Atlas.h"
#include "engine/core/Seam.h"
#include "ui/Wiring.h"
#include "ui/localization/Localization.h"
#include "tests/fixtures/TestDataDir.h"
#include "ui/stack/UIStack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        dataDir_ = VantorTest::MakeTestDataDir("vantor-ui");
        Engine::Resources::SetRoots(
            {std::string(VANTOR_TEST_DATA) + "/Resources", VANTOR_GENERATED_ASSETS_DIR, VANTOR_ASSETS_DIR});
        Engine::SceneManager::SetBuildScenes({"Garage", "Track01"});
        Engine::Screen::SetResolution(1920, 1080);
        Vantor::Localization::Localization::ResetForTests();
        Engine::SeamBase::ResetAll();
        GameUI::AtlasManager::Clear();
        GameUI::UIWiring::Install();
        Trace().clear();
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::SeamBase::ResetAll();
        GameUI::AtlasManager::Clear();
        Vantor::Localization::Localization::ResetForTests();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        Engine::PlayerPrefs::ResetForTests();
        Engine::Application::ResetForTests();
        std::filesystem::remove_all(dataDir_);
        Engine::Debug::SetConsoleEnabled(true);
    }

public:
    static std::vector<std::string>& Trace() {
        static std::vector<std::string> t;
        return t;
    }
    static void Note(std::string s) { Trace().push_back(std::move(s)); }

    // A client host with its configuration, event bus and hints, whose native bridge never answers
    // (so no login starts): what the UI layer asks of the client core.
    static GameClient::Client* MakeClient() {
        GameClient::ClientSeams::NativeInit.Install([](std::function<void()>) { return true; });
        Engine::GameObject* go = Engine::GameObject::Create("Client");
        go->SetActive(false);
        go->AddComponent<GameClient::ModConfig>();
        go->AddComponent<GameClient::ModEventManager>();
        go->AddComponent<GameClient::ModHint>();
        auto* client = go->AddComponent<GameClient::Client>();
        go->SetActive(true);
        return client;
    }

private:
    std::filesystem::path dataDir_;
};
