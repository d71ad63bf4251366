#pragma once
// A client with the real record modules over the built game data, started as a new single-player
// user on a fixed clock.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "../ClientFixture.h"
#include "client/ModGame.h"
#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/ModItem.h"
#include "client/records/ModProp.h"
#include "client/records/ModStamina.h"
#include "client/records/ModUser.h"
#include "client/records/ModWeapon.h"
#include "client/ClientSeams.h"
#include "client/records/SettingInfo.h"

namespace RecordTests {

// One event as the bus delivered it: its kind and its int payload.
struct SeenEvent {
    GameClient::EventEnum type;
    std::vector<int> args;
    bool operator==(const SeenEvent&) const = default;
};

class RecordsFixture : public ClientTests::ClientFixture {
protected:
    static constexpr std::int64_t kStartUnixMs = 1767225600000;  // 2026-01-01 00:00 UTC

    void SetUp() override {
        ClientFixture::SetUp();
        Engine::Time::SetNowSource([this] { return Engine::LocalDateTime::FromUnix(nowMs, 0); });
    }
    void TearDown() override {
        Engine::Time::SetNowSource(nullptr);
        ClientFixture::TearDown();
    }

    // The client with every record module (and what `extra` adds); `Client` last so that it finds
    // them at creation.
    GameClient::Client* BuildRecords(const std::function<void(Engine::GameObject*)>& extra = {}) {
        using namespace GameClient;
        Engine::GameObject* go = Engine::GameObject::Create("Client");
        go->SetActive(false);
        go->AddComponent<ModConfig>();
        go->AddComponent<ModLocalization>();
        go->AddComponent<ModSystem>();
        go->AddComponent<ModIcon>();
        go->AddComponent<ModItem>();
        go->AddComponent<ModSetting>();
        go->AddComponent<ModScene>();
        go->AddComponent<ModGame>();
        go->AddComponent<ModStamina>();
        go->AddComponent<ModEventManager>();
        go->AddComponent<ModHero>();
        go->AddComponent<ModBike>();
        go->AddComponent<ModProp>();
        go->AddComponent<ModWeapon>();
        go->AddComponent<ModUser>();
        if (extra) extra(go);
        client = go->AddComponent<Client>();
        go->SetActive(true);
        return client;
    }

    // Builds and starts up under the login id "u1".
    void StartRecords(const std::function<void(Engine::GameObject*)>& extra = {}) {
        Engine::PlayerPrefs::SetString("SDKLoginUid", "u1");
        BuildRecords(extra);
        ASSERT_FALSE(StartUp());
    }

    // Records every event with an int payload from now on.
    void WatchEvents() {
        GameClient::Client::EventMgr()->AddSysListener(
            GameClient::EventEnum::AllEvent,
            GameClient::EventListener([this](GameClient::EventEnum e, const GameClient::EventArgs& args) {
                SeenEvent seen{e, {}};
                for (const std::any& a : args)
                    if (const int* v = std::any_cast<int>(&a)) seen.args.push_back(*v);
                events.push_back(seen);
            }));
    }

    void AdvanceSeconds(std::int64_t s) { nowMs += s * 1000; }

    static GameClient::UserInfo& User() { return GameClient::Client::User()->UserInfo; }
    static std::string Saved(const std::string& module) { return Engine::PlayerPrefs::GetString("u1" + module, ""); }

    std::int64_t nowMs = kStartUnixMs;
    std::vector<SeenEvent> events;
};

}  // namespace RecordTests
