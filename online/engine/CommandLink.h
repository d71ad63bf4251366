#pragma once
// What a session needs of its connection: connect, close, send commands, and hear of the
// connection, received commands and the close. `CommandClient` is the TCP form; `OfflineLink` is
// the connection of a race without a server: it never connects and sends nothing.
#include "online/engine/Command.h"
#include "online/wire/RoomEnums.h"

#include <exception>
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
    // The answer to the last keep-alive: the round trip in milliseconds.
    virtual int OnRevicePong() { return 0; }
    // Closes without the hooks and waits for the connection's threads; before the owner goes.
    virtual void Stop() {}

    // Set by the owning session before it connects; each may be called on any thread.
    // The connection stands; runs before anything is read, and what it sends goes first.
    std::function<void()> OnOpened;
    std::function<void(std::exception_ptr)> OnConnectFailed;
    std::function<void(std::shared_ptr<CommandModel::ICommand>)> OnReceived;
    std::function<void(CloseCause)> OnClosed;
    // The session received commands run against (decoding checks their kind against it).
    CommandModel::ICommandSession* Session = nullptr;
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
