#pragma once
// The TCP form of a session's connection: commands encoded into pooled streams and framed onto
// the packet session, received packets decoded into fresh commands on the receive thread and
// handed to the owner (which runs them on the main thread), and the keep-alive: a ping every 2 s
// of scaled time while the last one is answered, and a close after 15 s without an answer.
#include "online/engine/CommandHandle.h"
#include "online/engine/CommandLink.h"
#include "online/engine/TcpPacketClient.h"
#include "online/wire/ServerCommands.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace ClientEngine {

class CommandClient final : public TcpPacketClient, public ICommandLink {
public:
    explicit CommandClient(std::string logName = "CommandClient");
    ~CommandClient() override;

    float DisconnectTimeout = 15.0f;
    float HeartbeatInterval = 2.0f;
    // The wire types this link writes and reads; null: the process's register.
    const Protocol::SerializableTypeRegister* Types = nullptr;

    bool Connected() const override { return TcpPacketClient::Connected(); }
    void Connect(const std::string& host, int port) override { TcpPacketClient::Connect(host, port); }
    void Close(CloseCause cause) override { TcpPacketClient::Close(cause); }
    // Copied before it returns: one command object may be sent again at once.
    void Send(const CommandModel::ICommand& command) override;
    void Update(float deltaTime) override;
    int OnRevicePong() override;
    void Stop() override { TcpPacketClient::Stop(); }
    // Fails when no server is connected.
    void SendPing();
    // The last round trip in milliseconds.
    int Ping() const;
    const CommandModel::CommandHandle& Handle() const { return handle_; }

protected:
    void OnConnected() override;
    void OnConnectFail(std::exception_ptr error) override;
    void OnClosed(CloseCause cause) override;
    void OnPacket(Protocol::MemoryStream& packet) override;
    void OnError(std::exception_ptr error) override;

private:
    CommandModel::CommandHandle handle_;
    Protocol::Pool<Protocol::MemoryStream> encodePool_;
    ClientEngine::Ping ping_;
    mutable std::mutex heartbeatLock_;
    float timer_ = 0.0f;
    bool answered_ = true;
    int64_t pingSendTime_ = 0;
    int lastPing_ = 0;
};

}  // namespace ClientEngine
