#include "tools/http/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <vector>

namespace VantorTools {

namespace {

using Clock = std::chrono::steady_clock;

thread_local const HttpServer* tServingFor = nullptr;

bool IsTokenChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != '\0';
}

bool IsToken(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!IsTokenChar(c)) return false;
    return true;
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

void SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data.remove_prefix(static_cast<size_t>(n));
    }
}

// Reads what is there into `buffer`; false when the peer closed, the socket failed, the server was
// stopped (its read side is shut down) or the deadline passed.
bool ReadMore(int fd, std::string& buffer, Clock::time_point deadline) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return false;
        if (ready == 0) continue;
        char chunk[8192];
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
        return true;
    }
}

}  // namespace

namespace HttpRequestWire {

bool FindHeadEnd(std::string_view buffer, std::size_t& headEnd, std::size_t& bodyStart) {
    const size_t crlf = buffer.find("\r\n\r\n");
    const size_t lf = buffer.find("\n\n");
    if (crlf != std::string_view::npos && (lf == std::string_view::npos || crlf < lf)) {
        headEnd = crlf;
        bodyStart = crlf + 4;
        return true;
    }
    if (lf != std::string_view::npos) {
        headEnd = lf;
        bodyStart = lf + 2;
        return true;
    }
    return false;
}

std::optional<Failure> ParseHead(std::string_view head, HttpRequest& request) {
    // Lines end in CRLF; a bare LF is taken too, as most servers do.
    auto nextLine = [&head]() {
        size_t lf = head.find('\n');
        std::string_view line = head.substr(0, lf);
        head = lf == std::string_view::npos ? std::string_view{} : head.substr(lf + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    };
    std::string_view line = nextLine();
    size_t sp1 = line.find(' ');
    size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos)
        return Failure{400, "Malformed request line"};
    std::string_view method = line.substr(0, sp1);
    std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string_view version = line.substr(sp2 + 1);
    if (!IsToken(method)) return Failure{400, "Malformed request method"};
    if (target.empty() || target.front() != '/') return Failure{400, "Malformed request target"};
    for (char c : target)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return Failure{400, "Malformed request target"};
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        if (version.starts_with("HTTP/")) return Failure{505, "Only HTTP/1.0 and HTTP/1.1 are served"};
        return Failure{400, "Malformed request line"};
    }
    request.method = method;
    request.target = target;
    request.version = version;
    size_t q = target.find('?');
    request.path = target.substr(0, q);
    if (q != std::string_view::npos) request.query = target.substr(q + 1);

    while (!head.empty()) {
        line = nextLine();
        if (line.empty()) break;
        if (line.front() == ' ' || line.front() == '\t') return Failure{400, "Folded header lines are not accepted"};
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon)))
            return Failure{400, "Malformed header line"};
        std::string_view value = TrimSpaces(line.substr(colon + 1));
        for (char c : value)
            if (c == '\0' || c == '\r') return Failure{400, "Malformed header line"};
        request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return std::nullopt;
}

std::optional<Failure> BodyLength(const HttpRequest& request, size_t cap, size_t& length) {
    length = 0;
    if (!request.Header("Transfer-Encoding").empty())
        return Failure{501, "Transfer-Encoding is not supported; send Content-Length"};
    std::optional<size_t> seen;
    for (const auto& [name, value] : request.headers) {
        if (!Engine::EqualsIgnoreCase(name, "Content-Length")) continue;
        if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string::npos)
            return Failure{400, "Malformed Content-Length"};
        size_t n = std::stoull(value);
        if (seen && *seen != n) return Failure{400, "Conflicting Content-Length headers"};
        seen = n;
    }
    length = seen.value_or(0);
    if (length > cap) return Failure{413, "Request body too large"};
    return std::nullopt;
}

void SetBody(HttpRequest& request, std::string body) {
    request.body = std::move(body);
    std::string type = request.Header("Content-Type");
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    if (type.starts_with("application/x-www-form-urlencoded"))
        request.form = Engine::FormEncoding::Decode(request.body);
    request.queryFields = Engine::FormEncoding::Decode(request.query);
}

}  // namespace HttpRequestWire

std::string HttpRequest::Field(std::string_view name) const {
    for (const auto& [n, v] : form)
        if (n == name) return v;
    return Engine::FormEncoding::Find(queryFields, name);
}

bool HttpRequest::HasField(std::string_view name) const {
    for (const auto* fields : {&form, &queryFields})
        for (const auto& field : *fields)
            if (field.first == name) return true;
    return false;
}

HttpResponse HttpResponse::Text(int status, std::string body, std::string contentType) {
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    r.headers.emplace_back("Content-Type", std::move(contentType));
    return r;
}

HttpServer::HttpServer(Handler handler, HttpServerOptions options)
    : handler_(std::move(handler)), options_(options) {}

HttpServer::~HttpServer() {
    Stop();
    listeners_.Close();
    for (int* fd : {&wakeRead_, &wakeWrite_})
        if (*fd >= 0) close(*fd), *fd = -1;
}

std::string HttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

bool HttpServer::Start(std::string* error) {
    if (running_ || acceptor_.joinable()) {
        if (error) *error = "already started";
        return false;
    }
    if (!ListenOnLoopback(options_.port, SOCK_CLOEXEC | SOCK_NONBLOCK, 64, listeners_, error)) return false;
    port_ = listeners_.port;
    for (int* fd : {&wakeRead_, &wakeWrite_})
        if (*fd >= 0) close(*fd), *fd = -1;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) < 0) {
        if (error) *error = std::string("pipe: ") + std::strerror(errno);
        listeners_.Close();
        return false;
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    stopping_ = false;
    running_ = true;
    acceptor_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void HttpServer::Stop() {
    stopping_ = true;
    if (wakeWrite_ >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t ignored = write(wakeWrite_, &byte, 1);
    }
    {
        std::lock_guard lock(mutex_);
        changed_.notify_all();
    }
    if (tServingFor == this) return;  // a handler asked: the accept thread finishes the job
    Join();
}

void HttpServer::Wait() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !running_; });
    }
    if (tServingFor != this) Join();
}

void HttpServer::Join() {
    std::lock_guard lock(joinMutex_);
    if (acceptor_.joinable() && acceptor_.get_id() != std::this_thread::get_id()) acceptor_.join();
}

bool HttpServer::WaitOrStop(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, delay, [this] { return stopping_.load(); });
}

void HttpServer::ReapFinished(bool all) {
    std::list<std::unique_ptr<Connection>> done;
    {
        std::lock_guard lock(mutex_);
        for (auto it = connections_.begin(); it != connections_.end();) {
            if (all || (*it)->finished) {
                auto next = std::next(it);
                done.splice(done.end(), connections_, it);
                it = next;
            } else {
                ++it;
            }
        }
    }
    for (auto& c : done) {
        if (c->thread.joinable()) c->thread.join();
        close(c->fd);
    }
}

void HttpServer::AcceptLoop() {
    auto lastActivity = Clock::now();
    while (!stopping_) {
        // The wake pipe first, then the listeners.
        std::vector<pollfd> fds{{wakeRead_, POLLIN, 0}};
        for (int l : listeners_.fds) fds.push_back({l, POLLIN, 0});
        int ready = poll(fds.data(), fds.size(), 50);
        if (ready < 0 && errno != EINTR) break;
        if (fds[0].revents & POLLIN) {
            char sink[64];
            while (read(wakeRead_, sink, sizeof sink) > 0) {
            }
        }
        size_t open = 0;
        {
            std::lock_guard lock(mutex_);
            open = connections_.size();
        }
        ReapFinished(false);
        {
            std::lock_guard lock(mutex_);
            if (connections_.size() != open || !connections_.empty()) lastActivity = Clock::now();
        }
        if (stopping_) break;
        if (options_.idleTimeout.count() > 0 && Clock::now() - lastActivity >= options_.idleTimeout) break;
        for (size_t i = 1; i < fds.size(); ++i)
            if (fds[i].revents & POLLIN) Accept(fds[i].fd, lastActivity);
    }

    stopping_ = true;
    listeners_.Close();
    {
        std::lock_guard lock(mutex_);
        // Wakes connections blocked in a read; a reply being written still goes out.
        for (auto& c : connections_) shutdown(c->fd, SHUT_RD);
        changed_.notify_all();
    }
    ReapFinished(true);
    std::lock_guard lock(mutex_);
    running_ = false;
    changed_.notify_all();
}

void HttpServer::Accept(int listener, Clock::time_point& lastActivity) {
    int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    lastActivity = Clock::now();
    timeval sendLimit{5, 0};  // a client that never reads cannot hold a connection thread
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
    std::lock_guard lock(mutex_);
    if (!MakeRoom()) {
        std::string busy = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        close(fd);
        return;
    }
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    connection->opened = Clock::now();
    Connection& c = *connection;
    connections_.push_back(std::move(connection));
    c.thread = std::thread([this, &c] { Serve(c); });
}

bool HttpServer::MakeRoom() {
    std::size_t active = 0;
    Connection* longest = nullptr;
    for (auto& c : connections_) {
        if (c->evicted) continue;
        ++active;
        if (c->reading && (!longest || c->opened < longest->opened)) longest = c.get();
    }
    if (active < options_.maxConnections) return true;
    // Cut-off connections end within a poll; far more of them than slots means clients come faster.
    if (!longest || connections_.size() >= 2 * options_.maxConnections) return false;
    longest->evicted = true;
    shutdown(longest->fd, SHUT_RD);
    return true;
}

void HttpServer::Reply(int fd, const HttpResponse& response, bool headOnly) {
    const char* reason = Engine::HttpStatusText(response.status);
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + (*reason ? reason : "Status") + "\r\n";
    for (const auto& [name, value] : response.headers) {
        if (Engine::EqualsIgnoreCase(name, "Content-Length") || Engine::EqualsIgnoreCase(name, "Connection")) continue;
        // A handler's value must not be able to split the reply.
        if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
            continue;
        head += name + ": " + value + "\r\n";
    }
    head += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    SendAll(fd, head);
    if (!headOnly) SendAll(fd, response.body);
}

void HttpServer::Serve(Connection& connection) {
    tServingFor = this;
    int fd = connection.fd;
    auto finish = [&](bool replied) {
        // Read what the client still sends before closing, so that it sees the reply rather than
        // a reset caused by unread data. Without a reply there is nothing to protect.
        shutdown(fd, SHUT_WR);
        std::string sink;
        auto drainUntil = Clock::now() + std::chrono::milliseconds(500);
        while (replied && sink.size() < (1u << 20) && ReadMore(fd, sink, drainUntil)) {
        }
        connection.finished = true;
        char byte = 1;
        [[maybe_unused]] ssize_t ignored = write(wakeWrite_, &byte, 1);
    };
    using namespace HttpRequestWire;
    auto failWith = [&](const Failure& f) {
        if (f.status != 0) Reply(fd, HttpResponse::Text(f.status, f.message + "\n"), false);
        finish(f.status != 0);
    };

    const auto deadline = Clock::now() + options_.readTimeout;
    auto readMore = [&](std::string& buffer) {
        return ReadMore(fd, buffer, std::min(deadline, Clock::now() + options_.quietTimeout));
    };
    std::string buffer;
    size_t headEnd = std::string::npos, bodyStart = 0;
    while (!FindHeadEnd(buffer, headEnd, bodyStart)) {
        if (buffer.size() > options_.maxHeaderBytes) return failWith({431, "Request headers too large"});
        if (!readMore(buffer)) return failWith({buffer.empty() ? 0 : 400, "Incomplete request"});
    }
    if (headEnd > options_.maxHeaderBytes) return failWith({431, "Request headers too large"});

    HttpRequest request;
    if (auto f = ParseHead(std::string_view(buffer).substr(0, headEnd + 1), request)) return failWith(*f);
    size_t length = 0;
    if (auto f = BodyLength(request, options_.maxBodyBytes, length)) return failWith(*f);
    if (buffer.size() - bodyStart < length && Engine::EqualsIgnoreCase(request.Header("Expect"), "100-continue"))
        SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
    while (buffer.size() - bodyStart < length)
        if (!readMore(buffer)) return failWith({0, ""});
    SetBody(request, buffer.substr(bodyStart, length));
    connection.reading = false;
    // Only the request lives on into the handler; what was received for it goes now.
    std::string().swap(buffer);

    HttpResponse response;
    ++requests_;
    try {
        response = handler_(request);
    } catch (const std::exception& ex) {
        response = HttpResponse::Text(500, std::string("Handler failed: ") + ex.what() + "\n");
    } catch (...) {
        response = HttpResponse::Text(500, "Handler failed\n");
    }
    if (response.delay.count() > 0 && WaitOrStop(response.delay)) return failWith({0, ""});
    if (response.drop) return failWith({0, ""});
    Reply(fd, response, request.method == "HEAD");
    finish(true);
}

}  // namespace VantorTools
