#pragma once
// One listener on the running client's event bus. Listening again replaces the earlier listening
// (never two), and it stops by itself when it goes; a bus that went first is left alone.
#include <functional>

#include "client/ModEventManager.h"

namespace GameClient {

class BusListener {
public:
    explicit BusListener(std::function<void(EventEnum, const EventArgs&)> callback);
    ~BusListener() { Stop(); }
    BusListener(const BusListener&) = delete;
    BusListener& operator=(const BusListener&) = delete;

    // Listens for `e` (nothing when the client has no event bus).
    void Listen(EventEnum e);
    void Stop();
    bool Listening() const { return bus_.get() != nullptr; }

private:
    EventListener handler_;
    EventEnum event_ = EventEnum::None;
    Engine::Ref<ModEventManager> bus_;
};

}  // namespace GameClient
