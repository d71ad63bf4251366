#pragma once
// One TCP connection carrying length-framed packets both ways. It connects on a thread of its own
// ("ConnectThread"), then reads on "RecieveThread" and writes on "SendThread" until it is closed;
// the hooks tell of the connection, its failure and its close. One object serves many
// connections in turn; a closed one may connect again.
#include "online/wire/LockedPool.h"
#include "online/wire/Logging.h"
#include "online/wire/MemoryStream.h"
#include "online/wire/RoomEnums.h"
#include "online/wire/TcpPacketHandler.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace ClientEngine {

// A failed name resolution or connect; `Code` 11001 when the host name has no address.
class SocketException : public std::runtime_error {
public:
    SocketException(int code, const std::string& message) : std::runtime_error(message), Code(code) {}
    int Code;
};

class TcpPacketClient {
public:
    static constexpr size_t ReceiveBufferSize = 4096;
    static constexpr int HostNotFound = 11001;

    explicit TcpPacketClient(std::string logName);
    // Closes without running the hooks and waits for the session's threads.
    virtual ~TcpPacketClient();
    TcpPacketClient(const TcpPacketClient&) = delete;
    TcpPacketClient& operator=(const TcpPacketClient&) = delete;

    std::shared_ptr<Logging::ILog> Log;

    // Returns at once; the connection is made on "ConnectThread". Only on a closed session.
    void Connect(const std::string& host, int port);
    bool Connected() const;
    // The bytes framed and copied into the send queue; dropped with "Not connected" when closed.
    void Send(const uint8_t* bytes, size_t offset, size_t count);
    // Runs `OnClosed` once per connection, with the first cause, on the calling thread.
    void Close(CloseCause cause);
    // Closes without the hooks and waits for every thread of the session; the owner calls it
    // before anything the hooks reach goes away.
    void Stop();

    // Session threads alive in the process: none outlives its session.
    static int LiveThreads();

protected:
    // The hooks, on the threads named above. `OnConnected` runs before the workers exist, so what
    // it sends goes out first.
    virtual void OnConnected() { Log->Debug("OnConnected"); }
    virtual void OnConnectFail(std::exception_ptr error);
    // Overrides call this form first.
    virtual void OnClosed(CloseCause cause);
    // One complete packet body, on the receive thread.
    virtual void OnPacket(Protocol::MemoryStream& packet) {}
    // A packet the handler could not frame (a length no packet can have); the connection closes.
    virtual void OnError(std::exception_ptr error) {}

private:
    // One socket with the workers that use it; the descriptor closes when the last user lets go.
    struct Connection {
        int fd = -1;
        std::atomic<bool> open{false};
        ~Connection();
    };
    void ConnectSteps(std::string host, int port);
    void ReceiveLoop(std::shared_ptr<Connection> connection, std::unique_ptr<TcpPacketHandler> handler);
    void SendLoop(std::shared_ptr<Connection> connection);
    // The TCP part of a close; under the close lock.
    void CloseSocket();
    void JoinThreads();
    void ClearQueue();

    std::string logName_;
    uint8_t receiveBuffer_[ReceiveBufferSize];
    // Frames outgoing bodies for every connection; framing and the copy are one locked step.
    TcpPacketHandler framer_;
    // Serialises closes; guards `connection_` and `hooks_`.
    std::recursive_mutex closeLock_;
    std::shared_ptr<Connection> connection_;
    // Read without a lock by any thread (the other session's hooks ask it).
    std::atomic<bool> connected_{false};
    bool hooks_ = true;
    Protocol::Pool<Protocol::MemoryStream> sendPool_;
    std::mutex queueLock_;
    std::deque<Protocol::MemoryStream*> sendQueue_;
    std::mutex threadsLock_;
    std::thread connectThread_, receiveThread_, sendThread_;
};

}  // namespace ClientEngine
