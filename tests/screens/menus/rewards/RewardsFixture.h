#pragma once
// The menus' boards over the real records, tasks, sign-in and guides of the built game data, with
// the UI root, the shipped text tables and the ads module in front of the desktop host (whose
// videos the tests script). The stand-in boards of this folder's data lie in front of the game's
// resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../progression/ProgressionFixture.h"
#include "../../../ui/focus/Remote.h"
#include "../../../ui/layers/MenuLayerView.h"
#include "client/ClientEvents.h"
#include "engine/android/DesktopHost.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "foundation/util/DeviceLevel.h"
#include "services/ServicesEvents.h"
#include "services/ServicesSeams.h"
#include "services/ads/ModAds.h"
#include "services/native/ModNative.h"
#include "services/pay/ModIAP.h"
#include "screens/menus/Wiring.h"
#include "ui/UISeams.h"
#include "ui/Wiring.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/focus/FocusManager.h"
#include "ui/focus/JoystickInput.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace MenuTests {

using namespace GameClient;
using namespace GameUI;

// A stand-in board that keeps the id it is told to show.
class SeeProbe : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(SeeProbe, Engine::MonoBehaviour, "MenuTests.SeeProbe")
public:
    static inline int seen = 0;
    void SetSeeId(int id) { seen = id; }
    static void Reflect(Engine::TypeBuilder<SeeProbe>& t) { t.Method("SetSeeId", &SeeProbe::SetSeeId); }
};

class RewardsFixture : public ProgressionTests::ProgressionFixture {
protected:
    void SetUp() override {
        std::vector<std::string> roots = Engine::Resources::DefaultRoots();
        roots.insert(roots.begin(), VANTOR_TEST_DATA);
        Engine::Resources::SetRoots(roots);
        ProgressionFixture::SetUp();
        ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(host);
        ServicesSeams::Reset();
        ClientEvents::Reset();
        ClientEvents::Notice.Subscribe("test", [this](const std::string& t) { notices.push_back(t); });
        AtlasManager::Clear();
        UIWiring::Install();
        DeviceLevel::SetScore(90);
        SeeProbe::seen = 0;
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        ProgressionFixture::TearDown();
        ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(nullptr);
        ServicesSeams::Reset();
        ClientEvents::Reset();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        AtlasManager::Clear();
    }

    // The client with the progression modules and the ads, the UI root and the English texts.
    void Start() {
        Wire();
        StartRecords([](Engine::GameObject* go) {
            AddModules(go);
            go->AddComponent<ModNative>();
            go->AddComponent<ModAds>();
            go->AddComponent<ModIAP>();
        });
        MenusWiring::Install();
        Client::Native()->Init(nullptr);
        RunFrames(3);  // the host's configuration comes back first
        Client::Config()->TVMode = tv;
        Vantor::Localization::Localization::SetLanguage(Vantor::Localization::LanguageEnum::en_US);
        for (const char* t : {"UI_Prefab_Text", "Client_Script_Text", "UI_Script_Text"}) LocalizedDict::Ins().Load(t);
        ASSERT_NE(UIRoot::Create(), nullptr);
        if (tv) FocusTests::MakeRemote();
        RunFrames(3);
    }

    static Engine::GameObject* Find(const std::string& path) { return Engine::GameObject::Find(path); }
    static bool Click(Engine::GameObject* g) { return g && Engine::EventSystem::Click(g); }
    static VantorUI::UIGroupPtr TopGroup() { return ModMenu::Ins()->TopGroup(); }
    static std::vector<std::string> TopGroupItems() { return UITestView::TopGroupItems(); }
    static std::string Toast() { return UITestView::Toast(); }
    static void RunSeconds(float s) {
        const int frames = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::Runtime::RunFrame();
    }
    static int Coins() { return static_cast<int>(Client::Item()->Coin()->Amount()); }
    static int Diamonds() { return static_cast<int>(Client::Item()->Diamond()->Amount()); }

    std::shared_ptr<Engine::DesktopHost> host = std::make_shared<Engine::DesktopHost>();
    std::vector<std::string> notices;
    bool tv = false;  // set before Start: the focus manager decides TV mode once as it starts
};

}  // namespace MenuTests
