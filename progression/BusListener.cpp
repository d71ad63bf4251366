/*
 * Registers the handler on the bus and remembers which bus and event took it, so that a later
 * Listen or Stop removes exactly that registration.
 */
#include "progression/BusListener.h"

#include "progression/tasks/TaskChecker.h"

namespace GameClient {

BusListener::BusListener(std::function<void(EventEnum, const EventArgs&)> callback) : handler_(std::move(callback)) {}

void BusListener::Listen(EventEnum e) {
    Stop();
    if (ModEventManager* bus = TaskEventBus()) {
        bus->AddListener(e, handler_);
        event_ = e;
        bus_ = bus;
    }
}

void BusListener::Stop() {
    if (ModEventManager* bus = bus_.get()) bus->RemoveListener(event_, handler_);
    bus_.Reset();
}

}  // namespace GameClient
