#pragma once
// A client on a scene object with the client's own modules and two stand-ins in the slots of the
// user and item modules (subclasses, so they take those slots and names), on a fresh engine,
// preference store and data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/ClientEvents.h"
#include "tests/fixtures/TestDataDir.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "client/ModEventManager.h"
#include "client/ModHint.h"
#include "client/ModIcon.h"
#include "client/ModLocalization.h"
#include "client/ModScene.h"
#include "client/ModSystem.h"
#include "client/ModWords.h"
#include "client/records/ModItem.h"
#include "client/records/ModUser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/json/Json.h"
#include "foundation/security/DESUtil.h"
#include "foundation/FoundationSeams.h"

namespace ClientTests {

// Everything the stand-in modules were asked to do, in order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// A saving module: its text is a JSON object, its record `record`.
class FakeUser : public GameClient::ModUser {
    VANTOR_COMPONENT(FakeUser, GameClient::ModUser, "ClientTests.FakeUser")
public:
    std::vector<std::string> infos;
    std::string record = "{\"Chapter\":1}";
    int initDataCalls = 0;
    int saves = 0;  // texts written
    void InitData(Vantor::Data::SQLite::DbAccess&) override { ++initDataCalls; }
    void InitInfo(const std::string& text) override {
        if (!text.empty() && !Vantor::Data::Json::JObject::Parse(text))
            throw std::runtime_error("the user text is no JSON object");
        infos.push_back(text);
    }
    bool failToJson = false;
    std::string ToJson(GameClient::UserInfo*) override {
        ++saves;
        if (failToJson) throw std::runtime_error("the user record cannot be written");
        return record;
    }
    void ResetInfo() override { Journal().push_back("User.ResetInfo"); }
};

// A module whose table reading can be made to fail.
class FakeItem : public GameClient::ModItem {
    VANTOR_COMPONENT(FakeItem, GameClient::ModItem, "ClientTests.FakeItem")
public:
    bool failTables = false;
    bool failTexts = false;
    int initDataCalls = 0;
    void InitInfo(const std::string&) override {
        if (failTexts) throw std::runtime_error("Item record broken");
    }
    void InitData(Vantor::Data::SQLite::DbAccess&) override {
        ++initDataCalls;
        if (failTables) throw std::runtime_error("Item table broken");
    }
    void ResetInfo() override { Journal().push_back("Item.ResetInfo"); }
};

inline const char* kSingleConfig = R"({"Version":"t","VersionCode":7,"SingleMode":true,"PackEncrypt":false})";

class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        Engine::Application::ResetForTests();
        dir = VantorTest::MakeTestDataDir("client-tests");
        Vantor::Foundation::FoundationSeams::Reset();
        GameClient::ClientSeams::Reset();
        GameClient::DFAUtil::Clear();
        Journal().clear();
        // The tests start the start-up themselves.
        GameClient::ClientSeams::NativeInit.Install([](std::function<void()>) { return true; });
        GameClient::ClientSeams::LoadText.Install([this](const std::string& path) -> std::optional<std::string> {
            if (path == "ClientConfig") return Vantor::Security::DESUtil::DefaultEncrypt(configJson);
            return std::nullopt;
        });
        GameClient::ClientEvents::Loading.Subscribe("test", [this](const std::string&, float p, bool) {
            progress.push_back(p);
        });
        GameClient::ClientSeams::GetServerInfo.Install([this](int channel, int version, int province, int city, int net,
                                                        std::function<void(bool)> done) {
            serverInfoFrames.push_back(Engine::Time::frameCount());
            serverInfoArgs = {channel, version, province, city, net};
            done(false);
        });
    }

    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::PlayerPrefs::ResetForTests();
        GameClient::ClientSeams::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The client object with its modules; `Client` last, so that it finds them all at creation.
    GameClient::Client* Build(const std::string& dbName = "GameData") {
        Engine::GameObject* go = Engine::GameObject::Create("Client");
        go->SetActive(false);  // creation hooks wait until every field is set
        go->AddComponent<GameClient::ModConfig>();
        go->AddComponent<GameClient::ModLocalization>();
        go->AddComponent<GameClient::ModSystem>();
        go->AddComponent<GameClient::ModIcon>();
        item = go->AddComponent<FakeItem>();
        go->AddComponent<GameClient::ModScene>();
        go->AddComponent<GameClient::ModEventManager>();
        go->AddComponent<GameClient::ModHint>();
        user = go->AddComponent<FakeUser>();
        client = go->AddComponent<GameClient::Client>();
        client->DbFileName = dbName;
        go->SetActive(true);
        return client;
    }

    // Runs frames until the condition holds (at most `limit`); the number of frames run.
    int RunUntil(const std::function<bool()>& done, int limit = 400) {
        int frames = 0;
        while (!done() && frames < limit) {
            Engine::Runtime::RunFrame();
            ++frames;
        }
        return frames;
    }

    // Starts up and runs until the completion callback; the error it received.
    std::exception_ptr StartUp() {
        bool finished = false;
        std::exception_ptr error;
        client->StartInit([&](std::exception_ptr e) {
            finished = true;
            error = e;
        });
        RunUntil([&] { return finished; });
        EXPECT_TRUE(finished);
        return error;
    }

    std::filesystem::path dir;
    std::string configJson = kSingleConfig;
    std::vector<float> progress;
    std::vector<int> serverInfoFrames;
    std::vector<int> serverInfoArgs;
    GameClient::Client* client = nullptr;
    FakeUser* user = nullptr;
    FakeItem* item = nullptr;
};

}  // namespace ClientTests
