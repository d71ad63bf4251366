/*
 * Encodes commands into packets and decodes packets into commands on top of the TCP client, and
 * decides when a silent link is dead. An outgoing command is written into a pooled stream whose
 * bytes the base class copies and queues; an incoming body is decoded on the receive thread and
 * handed to OnReceived. The heartbeat fields are reached from several threads, so heartbeatLock_
 * guards them.
 */
#include "online/engine/CommandClient.h"

#include "online/engine/Rpc.h"
#include "online/wire/SerializableTypeRegister.h"

#include <chrono>

namespace ClientEngine {

namespace {
int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

CommandClient::CommandClient(std::string logName)
    : TcpPacketClient(logName),
      handle_(CommandModel::CommandHandle::AllCommands(), Log.get()),
      encodePool_(1, [] { return std::make_unique<Protocol::MemoryStream>(); }) {}

// Stopping has to happen here and not only in the base destructor: the threads call this class's
// hooks and use handle_ and encodePool_, which no longer exist once the base destructor runs.
CommandClient::~CommandClient() { TcpPacketClient::Stop(); }

void CommandClient::Send(const CommandModel::ICommand& command) {
    Protocol::MemoryStream* body = encodePool_.Pop();
    try {
        body->Clear();
        command.WriteToStream(*body, Types ? *Types : Protocol::SerializableTypeRegister::Default());
        // The base copies the bytes into a stream of its own, so body can return to the pool right
        // after this call.
        TcpPacketClient::Send(body->View().data(), 0, body->Length());
    } catch (...) {
        encodePool_.Push(body);
        throw;
    }
    encodePool_.Push(body);
}

void CommandClient::OnConnected() {
    TcpPacketClient::OnConnected();
    {
        std::lock_guard lock(heartbeatLock_);
        timer_ = 0.0f;
        answered_ = true;
    }
    if (OnOpened) OnOpened();
}

void CommandClient::OnConnectFail(std::exception_ptr error) {
    TcpPacketClient::OnConnectFail(error);
    if (OnConnectFailed) OnConnectFailed(error);
}

void CommandClient::OnClosed(CloseCause cause) {
    TcpPacketClient::OnClosed(cause);
    if (ICommandLink::OnClosed) ICommandLink::OnClosed(cause);
}

void CommandClient::OnPacket(Protocol::MemoryStream& packet) {
    try {
        CommandModel::ReceiveContext context{Types ? *Types : Protocol::SerializableTypeRegister::Default(), Session,
                                             &handle_};
        auto command = handle_.OnReceiveCommand(context, packet);
        if (command->ShowDebugLog()) Log->Debug("Recieve Command " + command->Key());
        if (!OnReceived) throw std::logic_error("No receiver of commands");
        OnReceived(std::move(command));
    } catch (const UnreadableReplyException& e) {
        Log->Error("", e);
        Close(CloseCause::ReceiveException);
    } catch (const std::exception& e) {
        // That packet only: the length prefix keeps the framing, the connection stays.
        Log->Error("", e);
    }
}

void CommandClient::OnError(std::exception_ptr error) {
    // Only a length no packet can have gets here: nothing after it can be framed.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log->Error("", e);
    } catch (...) {
    }
    Close(CloseCause::ReceiveException);
}

void CommandClient::Update(float deltaTime) {
    if (!Connected()) return;
    bool ping = false, timeOut = false;
    {
        std::lock_guard lock(heartbeatLock_);
        // timer_ runs from the connect or the last pong, not from the ping. With the defaults a
        // ping goes out just past 2 s and answered_ turns false, which holds back further pings. A
        // pong sets timer_ to 0; without one the link closes just past 15 s, about 13 s after that
        // ping.
        timer_ += deltaTime;
        ping = answered_ && timer_ > HeartbeatInterval;
        timeOut = timer_ > DisconnectTimeout;
    }
    // Sent only after the lock is released, because SendPing takes heartbeatLock_ itself.
    if (ping) SendPing();
    if (timeOut) {
        Log->Info("TimeOut Close");
        Close(CloseCause::ClosedByClientTimeout);
    }
}

void CommandClient::SendPing() {
    if (!Connected()) throw std::runtime_error("Can't send ping while no server connected");
    Send(ping_);
    std::lock_guard lock(heartbeatLock_);
    answered_ = false;
    pingSendTime_ = NowMilliseconds();
}

int CommandClient::OnRevicePong() {
    std::lock_guard lock(heartbeatLock_);
    answered_ = true;
    lastPing_ = static_cast<int>(NowMilliseconds() - pingSendTime_);
    timer_ = 0.0f;
    return lastPing_;
}

int CommandClient::Ping() const {
    std::lock_guard lock(heartbeatLock_);
    return lastPing_;
}

}  // namespace ClientEngine
