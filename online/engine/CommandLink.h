#pragma once
// What a session needs of its connection: connect, close, send commands, and hear of received
// commands and of the close. The TCP packet sessions implement it; `OfflineLink` is the
// connection of a build or a race without a server: it never connects and sends nothing.
#include "online/engine/Command.h"
#include "online/wire/RoomEnums.h"

#include <functional>
#include <memory>
#include <string>

namespace ClientEngine {

class ICommandLink {
public:
    virtual ~ICommandLink() = default;
    virtual bool Connected() const = 0;
    virtual void Connect(const std::string& host, int port) = 0;
    virtual void Close(CloseCause cause) = 0;
    virtual void Send(const CommandModel::ICommand& command) = 0;
    // The keep-alive, once per frame with the scaled frame time.
    virtual void Update(float deltaTime) {}

    // Set by the owning session. Either may be called on any thread.
    std::function<void(std::shared_ptr<CommandModel::ICommand>)> OnReceived;
    std::function<void(CloseCause)> OnClosed;
};

class OfflineLink final : public ICommandLink {
public:
    bool Connected() const override { return false; }
    // Logs that no server can be reached.
    void Connect(const std::string& host, int port) override;
    void Close(CloseCause) override {}
    void Send(const CommandModel::ICommand&) override {}
};

}  // namespace ClientEngine
