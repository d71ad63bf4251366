#pragma once
// The menu boards over the real records of the built game data, the UI root and the shipped text
// tables, with the login and nickname modules, in front of the local game server on a loopback port.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../../client/records/RecordsFixture.h"
#include "../../../services/net/LocalGameServer.h"
#include "client/ClientSeams.h"
#include "client/ModWords.h"
#include "foundation/security/DESUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "screens/menus/Wiring.h"
#include "services/login/ModLogin.h"
#include "services/nickname/ModNickName.h"
#include "ui/UIEvents.h"
#include "ui/Wiring.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"
#include "tests/ui/layers/MenuLayerView.h"
#include "ui/localization/Localization.h"

namespace MenuTests {

using namespace GameClient;
using namespace GameUI;

class AccountFixture : public RecordTests::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        AtlasManager::Clear();
        UIWiring::Install();
        MenusWiring::Install();
        VantorUI::UIEvents::RewardsGranted.Subscribe("test", [this](const RewardList& r) { granted.push_back(r); });
        // The configuration as the client fixture gives it, and a short word list for names.
        GameClient::ClientSeams::LoadText.Install([this](const std::string& path) -> std::optional<std::string> {
            if (path == "ClientConfig") return Vantor::Security::DESUtil::DefaultEncrypt(configJson);
            if (path == "DFA") return std::string("admin\nmoderator\n");
            return std::nullopt;
        });
        StartRecords([](Engine::GameObject* go) {
            go->AddComponent<ModNickName>();
            go->AddComponent<ModLogin>();
            go->AddComponent<ModWords>();
        });
        Vantor::Localization::Localization::SetLanguage(Vantor::Localization::LanguageEnum::en_US);
        for (const char* t : {"UI_Prefab_Text", "UI_Script_Text"}) LocalizedDict::Ins().Load(t);
        ASSERT_NE(UIRoot::Create(), nullptr);
        link.Start();
        link.RunFrames(1);
    }
    void TearDown() override {
        link.Stop();
        RecordsFixture::TearDown();
        AtlasManager::Clear();
    }

    // "Board/child/path": the object at that path in the board of that name in the top group of the
    // menu layer (the board itself for its bare name), or null.
    static Engine::GameObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string board = path.substr(0, slash);
        auto group = ModMenu::Ins()->TopGroup();
        if (!group) return nullptr;
        for (const auto& item : group->items) {
            Engine::GameObject* g = item.Instance.get();
            if (!item.Prefab || item.Prefab->name() != board || !g) continue;
            if (slash == std::string::npos || slash + 1 == path.size()) return g;
            Engine::Transform* t = g->transform()->Find(path.substr(slash + 1));
            return t ? t->gameObject() : nullptr;
        }
        return nullptr;
    }
    static bool Click(const std::string& path) { return Engine::EventSystem::Click(Find(path)); }
    static Engine::InputField* Field(const std::string& path) {
        Engine::GameObject* g = Find(path);
        Engine::InputField* field = g ? g->GetComponent<Engine::InputField>() : nullptr;
        if (!field) throw std::runtime_error("no input field at " + path);
        return field;
    }
    static std::vector<std::string> TopGroupItems() { return UITestView::TopGroupItems(); }
    static std::string Toast() { return UITestView::Toast(); }
    static std::string Text(const char* key) { return LocalizedUtil::ToLocalized(key); }
    // The calls of that module and action the server got so far.
    int Calls(const std::string& module, const std::string& action) const {
        int n = 0;
        for (const auto& b : link.server.Batches())
            for (const auto& a : b.actions) n += a.M == module && a.A == action;
        return n;
    }

    LinkTest::LocalGameServer link;
    std::vector<RewardList> granted;
};

}  // namespace MenuTests
