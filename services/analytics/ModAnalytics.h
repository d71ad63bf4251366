#pragma once
// The analytics module (client module "Analytics"): it watches every event of the game's event bus
// once the client has started and turns the interesting ones into reports through AnalyticsMgr; it
// also starts the platform service client, hands it the account and marks finished races valid.
#include <any>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "client/ModEventManager.h"
#include "engine/core/Event.h"
#include "services/analytics/AnalyticsMgr.h"

namespace GameClient {

class ModAnalytics : public ClientModule {
    VANTOR_COMPONENT(ModAnalytics, ClientModule, "GameClient.ModAnalytics")
public:
    // The module of the running client, or none.
    static ModAnalytics* Current();

    // Once the host has answered "init": asks for tracking (granted at once) and starts the platform
    // service client.
    void Init();
    // After entering the game.
    void SetAccount(const std::string& id, const std::string& name);
    // After every finished race.
    void SetValid();
    // Raised by SetValid, after the platform service client has heard it.
    Engine::Event<> OnValid;

    void OnEvent(const std::string& eventID) { AnalyticsMgr::Event(eventID, {}); }
    // Alternating keys and values as pairs; an odd length logs "Param should be pair!" and drops the
    // last key.
    static AnalyticsParameters Param(const std::vector<std::any>& p);

    // Maps one event of the bus; a mapping that fails is logged and reported as
    // "Syetem_AnalyticsException", never passed on to the bus.
    void Analytics(EventEnum eventType, const EventArgs& p);

    void Update() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnAllEvent(EventEnum eventType, const EventArgs& p);
    void Listen();
    void Map(EventEnum eventType, const EventArgs& p);

    Engine::Ref<ModEventManager> bus_;
};

}  // namespace GameClient
