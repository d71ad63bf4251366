#pragma once
// The game event bus: what the race, the records and the screens tell the tasks, tutorials,
// analytics and boards. System listeners survive a client reset, normal listeners do not.
#include <any>
#include <map>
#include <vector>

#include "client/ClientModule.h"
#include "engine/core/Event.h"
#include "client/EventEnum.h"

namespace GameClient {

// An event's payload: the values its sender defines.
using EventArgs = std::vector<std::any>;
using EventListener = Engine::Delegate<EventEnum, const EventArgs&>;
using EventChain = Engine::Event<EventEnum, const EventArgs&>;

// Distance reports of the player's bike: (distance, seconds).
using Game_Drifting = Engine::Event<float, float>;
using Game_Drift = Engine::Event<float, float>;
using Game_Boosting = Engine::Event<float, float>;
using Game_Boost = Engine::Event<float, float>;

class ModEventManager : public ClientModule {
    VANTOR_COMPONENT(ModEventManager, ClientModule, "GameClient.ModEventManager")
public:
    // Delivers at once: system listeners of the event, system listeners of AllEvent, then the normal
    // ones in the same order. None and AllEvent themselves are never delivered. A listener that throws
    // is logged and cuts short only its own chain.
    void SendEvent(EventEnum eventType, const EventArgs& args = {});

    void AddListener(EventEnum eventType, EventListener callback);
    void RemoveListener(EventEnum eventType, const EventListener& callback);
    void AddSysListener(EventEnum eventType, EventListener callback);
    void RemoveSysListener(EventEnum eventType, const EventListener& callback);

    // Clears the normal listeners.
    void ResetData() override;

    Game_Drifting GameDrifting;
    Game_Drift GameDrift;
    Game_Boosting GameBoosting;
    Game_Boost GameBoost;

private:
    using ListenerMap = std::map<EventEnum, EventChain>;
    static void InvokeListener(const ListenerMap& map, EventEnum key, EventEnum e, const EventArgs& args);

    ListenerMap systemListener;
    ListenerMap normalListener;
};

}  // namespace GameClient
