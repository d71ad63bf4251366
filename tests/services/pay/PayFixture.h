#pragma once
// A client with the record modules over the built game data and the payment, gift-pack and ads
// modules, its bridge in front of the desktop host (the store: it reports every order it charges
// to the service) and the platform client in front of the local platform service.
#include "../../client/records/RecordsFixture.h"
#include "../Frames.h"

#include <chrono>
#include <thread>

#include "client/ModEventManager.h"
#include "engine/android/DesktopHost.h"
#include "client/ClientEvents.h"
#include "services/ServicesEvents.h"
#include "services/ServicesSeams.h"
#include "services/ads/ModAds.h"
#include "services/native/ModNative.h"
#include "services/net/HttpManager.h"
#include "services/pay/ModIAP.h"
#include "services/pay/ModSpree.h"
#include "services/platform/LumoCenter.h"
#include "services/platform/PlatformStart.h"
#include "tools/platformservice/PlatformService.h"

namespace PayTests {

using namespace GameClient;
using Vantor::Data::Json::JArray;
using Vantor::Data::Json::JObject;
using Vantor::Data::Json::JRef;
using Vantor::Data::Json::JToken;
using Vantor::LumoCenter::LumoCenter;
using VantorTools::PlatformReply;
using RecordTests::SeenEvent;

// One System_OrderPaied as sent: pay code, price, amount.
struct Paid {
    std::string code;
    double price = 0, amount = 0;
    bool operator==(const Paid&) const = default;
};

class PayFixture : public RecordTests::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(host);
        host->OnOrder = [this](const std::string& request) { service.PayFromRequest(request); };
        ServicesSeams::Reset();  // the services' facts too
        ClientEvents::Reset();
        ServicesEvents::Alert.Subscribe("test", [this](const std::string& title, const std::string& content,
                                                       const std::string&, std::function<void()>) {
            dialogs.push_back(title.empty() ? content : title + "|" + content);
        });
        ServicesEvents::Asking.Subscribe("test", [this] { ++waiting; });
        ServicesEvents::Answered.Subscribe("test", [this] { --waiting; });
        ClientEvents::Notice.Subscribe("test", [this](const std::string& t) { tips.push_back(t); });
        LumoCenter::Reset();
        ASSERT_TRUE(service.Start());
        LumoCenter::BASE_URL = service.BaseUrl();
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        LumoCenter::Reset();
        LumoCenter::BASE_URL.clear();
        ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(nullptr);
        ServicesSeams::Reset();
        ClientEvents::Reset();
        service.Stop();
        RecordsFixture::TearDown();
    }

    // The client under "u1" with these native configuration values (JSON), its bridge started and
    // the platform client told the account; the journal stays quiet.
    void StartClient(const std::string& nativeConfig = "") {
        Engine::PlayerPrefs::SetString("SDKLoginUid", "u1");
        BuildRecords([](Engine::GameObject* go) {
            go->AddComponent<ModNative>();
            go->AddComponent<ModSpree>();
            go->AddComponent<ModAds>();
            go->AddComponent<ModIAP>();
        });
        if (!nativeConfig.empty()) Client::Config()->UpdateNativeConfig(JObject::Parse(nativeConfig));
        ASSERT_FALSE(StartUp());
        Client::Native()->Init(nullptr);
        RunFrames(3);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
        LumoCenter::Init(std::make_shared<ClientLumoConfig>());
        LumoCenter::SetAccount("u1", "Ann");
        Client::EventMgr()->AddSysListener(EventEnum::System_OrderPaied,
                                           EventListener([this](EventEnum, const EventArgs& a) {
                                               paid.push_back({std::any_cast<std::string>(a.at(0)),
                                                               std::any_cast<double>(a.at(1)),
                                                               std::any_cast<double>(a.at(2))});
                                           }));
        WatchEvents();
    }

    // Payments started, the products linked to their rows.
    void StartPayments() {
        IAP().InitIAP();
        ASSERT_TRUE(Wait([] { return !Client::IAP<ModIAP>()->Products.empty(); }));
        RunFrames(3);
    }

    static bool Wait(const std::function<bool()>& done) { return ServiceTests::FramesUntil(done); }
    static void RunFrames(int n) { ServiceTests::Frames(n); }
    // Frames until the service has had `n` calls of `name` and every request was answered.
    bool WaitCalls(const std::string& name, std::size_t n) {
        const bool ok = Wait([&] {
            return service.CallsOf(name).size() >= n && Vantor::Http::HttpManager::ins()->_reqests.empty();
        });
        RunFrames(3);  // the bridge's answers run a frame later
        return ok;
    }

    static ModIAP& IAP() { return *Client::IAP<ModIAP>(); }
    static ModSpree& Spree() { return *Client::Spree<ModSpree>(); }
    static int Diamonds() { return static_cast<int>(Client::Item()->Diamond()->Amount()); }
    static int Coins() { return static_cast<int>(Client::Item()->Coin()->Amount()); }
    std::vector<SeenEvent> EventsOf(EventEnum e) const {
        std::vector<SeenEvent> out;
        for (const auto& s : events)
            if (s.type == e) out.push_back(s);
        return out;
    }

    std::shared_ptr<Engine::DesktopHost> host = std::make_shared<Engine::DesktopHost>();
    VantorTools::PlatformService service{VantorTools::PlatformServiceOptions{.idleTimeout = std::chrono::seconds(60)}};
    std::vector<std::string> dialogs, tips;
    std::vector<Paid> paid;
    int waiting = 0;
};

}  // namespace PayTests
