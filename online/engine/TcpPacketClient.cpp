/*
 * Runs one TCP connection at a time on three threads: one resolves and connects, then starts one
 * that receives and one that sends. Send frames the bytes into a pooled stream and queues it; the
 * send thread drains the queue and gives the streams back. closeLock_ guards the current
 * connection and hooks_, queueLock_ the queue, and threadsLock_ the thread handles. The threads
 * share ownership of the connection, so closing only shuts the socket down and the descriptor goes
 * with the last owner.
 */
#include "online/engine/TcpPacketClient.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

namespace ClientEngine {

namespace {

std::atomic<int> liveThreads{0};

// Counts a session thread from its first to its last instruction, and names it.
struct ThreadScope {
    // Linux takes thread names of at most 15 characters; a longer one is refused and the thread
    // keeps its old name.
    explicit ThreadScope(const char* name) {
        ++liveThreads;
        pthread_setname_np(pthread_self(), name);
    }
    ~ThreadScope() { --liveThreads; }
};

// The storage has room for either family; connect needs the true length and socket the family, so
// both travel with it.
struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = AF_INET;
};

// "localhost" and names under it are the loopback whatever the resolver says: a machine without
// the name in its hosts file would ask DNS, which may answer slowly, wrongly or not at all.
bool IsLocalhostName(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A fully qualified name may end in a dot: "localhost." counts as "localhost".
    if (!name.empty() && name.back() == '.') name.pop_back();
    // The leading dot is part of the match: "a.localhost" passes, "mylocalhost" does not.
    const std::string suffix = ".localhost";
    return name == "localhost" ||
           (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0);
}

std::vector<Address> Resolve(const std::string& host, int port);

// A dotted or colon address as it stands; a localhost name as both loopbacks, ::1 first as resolvers
// order it; otherwise every IPv6 and IPv4 address of the name, in the resolver's order (a peer may
// listen on one loopback only, so each is tried in turn).
std::vector<Address> Resolve(const std::string& host, int port) {
    if (IsLocalhostName(host)) {
        // The recursion ends at once, as neither literal is a localhost name.
        std::vector<Address> both = Resolve("::1", port);
        for (Address& a : Resolve("127.0.0.1", port)) both.push_back(a);
        return both;
    }
    Address a;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&a.storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&a.storage);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        a.length = sizeof(sockaddr_in);
        a.family = AF_INET;
        return {a};
    }
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        a.length = sizeof(sockaddr_in6);
        a.family = AF_INET6;
        return {a};
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the resolver would list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    std::vector<Address> found;
    // A failed lookup leaves found empty, so it ends in the same HostNotFound error as a name
    // without usable addresses.
    for (const addrinfo* i = rc == 0 ? list : nullptr; i; i = i->ai_next) {
        if ((i->ai_family != AF_INET6 && i->ai_family != AF_INET) || i->ai_addrlen > sizeof a.storage) continue;
        Address next;
        std::memcpy(&next.storage, i->ai_addr, i->ai_addrlen);
        next.length = static_cast<socklen_t>(i->ai_addrlen);
        next.family = i->ai_family;
        if (next.family == AF_INET)
            reinterpret_cast<sockaddr_in*>(&next.storage)->sin_port = htons(static_cast<uint16_t>(port));
        else
            reinterpret_cast<sockaddr_in6*>(&next.storage)->sin6_port = htons(static_cast<uint16_t>(port));
        found.push_back(next);
    }
    if (list) freeaddrinfo(list);
    if (found.empty()) throw SocketException(TcpPacketClient::HostNotFound, "No such host is known: " + host);
    return found;
}

SocketException LastSocketError(const std::string& what) {
    // errno is saved first, since building the text may change it.
    const int code = errno;
    return SocketException(code, what + ": " + std::strerror(code));
}

}  // namespace

// Runs when the last holder lets go. Until then the descriptor number cannot be reused, so a loop
// still in recv or send cannot touch another socket.
TcpPacketClient::Connection::~Connection() {
    if (fd >= 0) ::close(fd);
}

// framer_ only adds heads to outgoing packets, so its callbacks are empty; received bytes go
// through a handler made anew for each connection, which starts without leftovers of the last one.
TcpPacketClient::TcpPacketClient(std::string logName)
    : Log(Logging::LogFactory::ForContext(logName)),
      logName_(std::move(logName)),
      framer_([](Protocol::MemoryStream&) {}, [](std::exception_ptr) {}),
      sendPool_(2, [] { return std::make_unique<Protocol::MemoryStream>(); }) {}

TcpPacketClient::~TcpPacketClient() { Stop(); }

int TcpPacketClient::LiveThreads() { return liveThreads.load(); }

bool TcpPacketClient::Connected() const { return connected_.load(); }

void TcpPacketClient::Connect(const std::string& host, int port) {
    Log->Info("Connect " + host + ":" + std::to_string(port));
    if (Connected()) {
        // One connection at a time: the callers close first.
        Log->Error("Already connected");
        return;
    }
    // The threads of the last connection have ended or end at their next check.
    JoinThreads();
    std::lock_guard lock(threadsLock_);
    connectThread_ = std::thread([this, host, port] {
        ThreadScope scope("ConnectThread");
        ConnectSteps(host, port);
    });
}

void TcpPacketClient::ConnectSteps(std::string host, int port) {
    try {
        auto connection = std::make_shared<Connection>();
        // The first address that takes the connection wins; the last refusal is the one reported.
        std::optional<SocketException> refused;
        for (const Address& address : Resolve(host, port)) {
            const int fd = ::socket(address.family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
            if (fd < 0) {
                refused = LastSocketError("socket");
                continue;
            }
            int rc;
            do {
                rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length);
            } while (rc < 0 && errno == EINTR);
            if (rc == 0) {
                connection->fd = fd;
                break;
            }
            refused = LastSocketError("connect " + host + ":" + std::to_string(port));
            ::close(fd);
        }
        // refused is set here: Resolve returns at least one address or throws, and each failed
        // attempt stores its error.
        if (connection->fd < 0) throw *refused;
        // Queued data gets a second to leave when the socket closes.
        const linger lingerOption{1, 1};
        ::setsockopt(connection->fd, SOL_SOCKET, SO_LINGER, &lingerOption, sizeof lingerOption);
        auto handler = std::make_unique<TcpPacketHandler>([this](Protocol::MemoryStream& packet) { OnPacket(packet); },
                                                          [this](std::exception_ptr error) { OnError(error); });
        {
            // Stop clears hooks_ under the same lock. Either it ran first and this returns, the
            // socket closing with connection, or it runs later and finds connection_ to shut down.
            std::lock_guard lock(closeLock_);
            if (!hooks_) return;  // stopped meanwhile
            // A send that raced the last close may have slipped into the queue: nothing stale goes out.
            ClearQueue();
            connection->open = true;
            connection_ = connection;
            connected_ = true;
        }
        // Called without closeLock_ and before the worker threads exist: what it sends waits in
        // the queue until SendLoop starts.
        OnConnected();
        std::lock_guard lock(threadsLock_);
        receiveThread_ = std::thread([this, connection, h = std::move(handler)]() mutable {
            ThreadScope scope("RecieveThread");
            ReceiveLoop(std::move(connection), std::move(h));
        });
        sendThread_ = std::thread([this, connection] {
            ThreadScope scope("SendThread");
            SendLoop(connection);
        });
    } catch (...) {
        bool hooks;
        {
            std::lock_guard lock(closeLock_);
            hooks = hooks_;
        }
        if (hooks) OnConnectFail(std::current_exception());
    }
}

void TcpPacketClient::ReceiveLoop(std::shared_ptr<Connection> connection, std::unique_ptr<TcpPacketHandler> handler) {
    try {
        // If the connection was closed before this thread got going, open is already false and the
        // loop ends without reading.
        while (connection->open) {
            const ssize_t n = ::recv(connection->fd, receiveBuffer_, ReceiveBufferSize, 0);
            if (n < 0 && errno == EINTR) continue;
            // Zero means the peer closed or CloseSocket shut the socket down. In the latter case
            // connection_ is already null and Close does nothing.
            if (n <= 0) {
                Close(CloseCause::ReceiveException);
                break;
            }
            handler->OnData(receiveBuffer_, 0, static_cast<size_t>(n));
        }
    } catch (...) {
        Close(CloseCause::ReceiveException);
    }
}

void TcpPacketClient::SendLoop(std::shared_ptr<Connection> connection) {
    while (connection->open) {
        Protocol::MemoryStream* head = nullptr;
        {
            // The lock covers only the removal; sending happens outside it, so a slow socket does
            // not hold up callers of Send.
            std::lock_guard lock(queueLock_);
            if (!sendQueue_.empty()) {
                head = sendQueue_.front();
                sendQueue_.pop_front();
            }
        }
        if (!head) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const auto bytes = head->View();
        size_t sent = 0;
        // send may take only part: of 1000 bytes it may accept 600, and the next round offers the
        // remaining 400.
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
            // could end the process.
            const ssize_t n = ::send(connection->fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                Close(CloseCause::SendException);
                break;
            }
            sent += static_cast<size_t>(n);
        }
        // A popped stream is no longer in sendQueue_, so ClearQueue cannot return it; it goes back
        // here after a failed send too.
        sendPool_.Push(head);
    }
}

void TcpPacketClient::Send(const uint8_t* bytes, size_t offset, size_t count) {
    if (!Connected()) {
        Log->Error("Not connected");
        Close(CloseCause::SendException);
        return;
    }
    Protocol::MemoryStream* stream = nullptr;
    // The framed bytes are copied into a pooled stream, so the caller's buffer is free again on
    // return. From the queue on, the stream belongs to SendLoop or ClearQueue, whichever takes it
    // out.
    framer_.AddPacketHead(bytes, offset, count, [&](std::span<const uint8_t> framed) {
        stream = sendPool_.Pop();
        stream->Clear();
        stream->Write(framed);
    });
    std::lock_guard lock(queueLock_);
    sendQueue_.push_back(stream);
}

void TcpPacketClient::Close(CloseCause cause) {
    std::lock_guard lock(closeLock_);
    // The first close wins: CloseSocket resets connection_, so a later call with another cause
    // runs no hook.
    if (!connection_) return;
    if (hooks_)
        OnClosed(cause);
    else
        CloseSocket();
}

void TcpPacketClient::OnConnectFail(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log->Error("OnConnectFail", e);
    } catch (...) {
        Log->Error("OnConnectFail");
    }
}

void TcpPacketClient::OnClosed(CloseCause cause) {
    // Close already holds this lock on the same thread, so the mutex has to be recursive. An
    // override must call this method, or the socket stays open.
    std::lock_guard lock(closeLock_);
    if (!connection_) return;
    Log->Debug(logName_ + " OnClosed " + std::string(CloseCauseName(cause)));
    CloseSocket();
}

void TcpPacketClient::CloseSocket() {
    // Needs closeLock_ held and connection_ set. exchange lets shutdown happen once, and shutdown
    // wakes a thread blocked in recv, which then sees open as false.
    if (connection_->open.exchange(false)) ::shutdown(connection_->fd, SHUT_RDWR);
    connected_ = false;
    ClearQueue();
    connection_.reset();
}

void TcpPacketClient::ClearQueue() {
    std::lock_guard lock(queueLock_);
    for (auto* stream : sendQueue_) sendPool_.Push(stream);
    sendQueue_.clear();
}

void TcpPacketClient::Stop() {
    {
        std::lock_guard lock(closeLock_);
        // Cleared before the socket is closed, so Close skips OnClosed from here on and a connect
        // still under way gives up at its check.
        hooks_ = false;
        if (connection_) CloseSocket();
    }
    // Joined after closeLock_ is released: the threads take it in Close and would otherwise never
    // finish.
    JoinThreads();
}

void TcpPacketClient::JoinThreads() {
    auto join = [](std::thread& t) {
        if (!t.joinable()) return;
        if (t.get_id() == std::this_thread::get_id())
            t.detach();  // a hook of this very thread: it ends right after
        else
            t.join();
    };
    std::thread connect;
    {
        // Handles are moved out under the lock and joined without it, because the connect thread
        // needs threadsLock_ to store the worker handles. Joining while holding it would deadlock.
        std::lock_guard lock(threadsLock_);
        connect = std::move(connectThread_);
    }
    join(connect);  // the workers are made by it
    std::thread receive, send;
    {
        std::lock_guard lock(threadsLock_);
        receive = std::move(receiveThread_);
        send = std::move(sendThread_);
    }
    join(receive);
    join(send);
}

}  // namespace ClientEngine
