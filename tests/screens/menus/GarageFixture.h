#pragma once
// The garage's boards on the menu scene's stage ("Garage") over the real records of the built game
// data, with the payment, gift-pack, depth-camera gift and ads modules, the UI root and the shipped
// text tables. Sounds asked for are noted by clip
// path; the services' shop and free-currency facts are noted as they come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../client/records/RecordsFixture.h"
#include "client/ClientEvents.h"
#include "client/ClientSeams.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "foundation/FoundationSeams.h"
#include "foundation/audio/SfxManager.h"
#include "services/ServicesEvents.h"
#include "services/ServicesSeams.h"
#include "services/ads/ModAds.h"
#include "services/pay/ModIAP.h"
#include "services/pay/ModSpree.h"
#include "services/sensorgift/ModSensorSpree.h"
#include "screens/menus/garage/GarageBoard.h"
#include "screens/menus/show/ModelShow.h"
#include "screens/menus/Wiring.h"
#include "ui/Wiring.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"
#include "ui/stack/UIStack.h"

namespace MenuTests {

using namespace GameClient;
using namespace GameUI;

class GarageFixture : public RecordTests::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        AtlasManager::Clear();
        Engine::SceneManager::SetBuildScenes({"Boot", "Garage"});
        // The menus' wiring sets the stage up as the menu scene loads.
        UIWiring::Install();
        MenusWiring::Install();
        Engine::SceneManager::LoadScene("Garage");
        Engine::Runtime::RunFrame();
        ServicesSeams::Reset();
        ClientEvents::Reset();
        UIWiring::Install();
        ClientSeams::AllMainGuidesFinished.Install([this] { return guidesDone; });
        Vantor::Foundation::FoundationSeams::LoadClip.Install([this](std::string_view path) {
            sounds.emplace_back(path);
            return Engine::AudioClip::Load(path);
        });
        ServicesEvents::SupplyWanted.Subscribe("test", [this](IAPType t) { shops.push_back(t); });
        ServicesEvents::FreeCurrencyOffered.Subscribe("test", [this](int id) { offers.push_back(id); });
        StartRecords([](Engine::GameObject* go) {
            go->AddComponent<ModSpree>();
            go->AddComponent<ModAds>();
            go->AddComponent<ModIAP>();
            go->AddComponent<ModSensorSpree>();
        });
        Client::Config()->TVMode = tv;  // read once, as the focus manager of the UI root starts
        Vantor::Localization::Localization::SetLanguage(Vantor::Localization::LanguageEnum::en_US);
        for (const char* t : {"UI_Prefab_Text", "Client_Script_Text", "UI_Script_Text"}) LocalizedDict::Ins().Load(t);
        Engine::GameObject::Create("Sfx")->AddComponent<SfxManager>();
        ASSERT_NE(UIRoot::Create(), nullptr);
        Engine::Runtime::RunFrame();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        ServicesSeams::Reset();
        ClientEvents::Reset();
        RecordsFixture::TearDown();
        AtlasManager::Clear();
    }

    static ModBike& Bikes() { return *Client::Bike(); }
    static ModItem& Items() { return *Client::Item(); }
    static int Amount(const ItemDataPtr& item) {
        return item ? static_cast<int>(Client::Item()->GetItem(item->ID)->Amount()) : 0;
    }
    static void SetAmount(const ItemDataPtr& item, int n) { Client::Item()->GetItem(item->ID)->SetAmount(n); }

    static VantorUI::UIGroupPtr TopGroup() { return ModMenu::Ins()->TopGroup(); }
    static std::vector<std::string> TopGroupItems() {
        std::vector<std::string> out;
        if (auto g = TopGroup())
            for (const auto& item : g->items) out.push_back(item.Prefab ? item.Prefab->name() : "");
        return out;
    }
    // The toast shown last, or "".
    static std::string Toast() {
        std::string text;
        for (Engine::Transform* t : ModTip::Ins()->transform()->children())
            if (auto* tip = t->gameObject()->GetComponent<CommonTip>(); tip && t->gameObject()->activeSelf())
                text = tip->Content->text();
        return text;
    }
    int Count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds) n += s.find(sound) != std::string::npos;
        return n;
    }
    static void RunSeconds(float s) {
        const int frames = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::Runtime::RunFrame();
    }
    // Steps the garage through the stage's slide (0.2 s out, 0.2 s in).
    static void Slide(GarageBoard& g, bool next) {
        next ? g.OnBtnNextClick() : g.OnBtnPreClick();
        RunSeconds(0.45f);
    }
    static bool Click(Engine::GameObject* g) { return Engine::EventSystem::Click(g); }
    static std::string Localized(const char* key) { return LocalizedUtil::ToLocalized(key); }

    bool guidesDone = true;
    bool tv = false;  // set by a fixture's constructor
    std::vector<std::string> sounds;
    std::vector<IAPType> shops;
    std::vector<int> offers;
};

}  // namespace MenuTests
