#pragma once
// A small HTTP/1.1 server on the loopback interface for the local test peers. One request per
// connection (the reply carries "Connection: close"), one thread per connection, so a handler that
// takes its time or a reply held back by `delay` never holds up other clients. Clients that are slow
// to send their request cannot lock others out either: each read has a deadline, and when every
// connection slot is taken a new client takes the slot of the one that has waited longest for its
// own request to come in.
#include "engine/net/FormEncoding.h"
#include "engine/net/HttpCommon.h"
#include "tools/http/LoopbackListeners.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace VantorTools {

struct HttpRequest {
    std::string method;
    std::string target;  // as sent: path and query
    std::string path;    // target before "?", percent escapes decoded
    std::string query;   // target after "?", as sent
    std::string version;  // "HTTP/1.1" or "HTTP/1.0"
    Engine::HttpHeaders headers;
    std::string body;
    // Fields of an application/x-www-form-urlencoded body, and of the query.
    Engine::FormFields form;
    Engine::FormFields queryFields;

    std::string Header(std::string_view name) const { return Engine::FindHeader(headers, name); }
    // A body field, else a query field, else "".
    std::string Field(std::string_view name) const;
    bool HasField(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    Engine::HttpHeaders headers;  // Content-Length and Connection are the server's own
    std::string body;
    // Held back this long before it is sent (a slow server); Stop() cuts the wait and drops the reply.
    std::chrono::milliseconds delay{0};
    // Close the connection without any reply.
    bool drop = false;

    static HttpResponse Text(int status, std::string body, std::string contentType = "text/plain; charset=utf-8");
};

struct HttpServerOptions {
    std::uint16_t port = 0;  // 0: any free port, see Port()
    // The server stops by itself after this long with no connection open; 0 means never.
    std::chrono::milliseconds idleTimeout{0};
    std::size_t maxHeaderBytes = 16 * 1024;        // request line and headers; more gives 431
    std::size_t maxBodyBytes = 8 * 1024 * 1024;     // a larger Content-Length gives 413
    std::chrono::milliseconds readTimeout{10000};   // a request must have come in full by then
    // A client that sends nothing for this long is dropped, so that idle connections cannot hold
    // every connection slot.
    std::chrono::milliseconds quietTimeout{3000};
    // More at once take the slot of the longest still sending its request, or, when every one is
    // being answered, are answered 503.
    std::size_t maxConnections = 64;
};

// The steps that turn received bytes into a request, in the order the server runs them (public so
// that they can be tried on their own).
namespace HttpRequestWire {
// Why a request could not be read.
struct Failure {
    int status;  // 0: drop the connection without reply
    std::string message;
};
// Where the head ends in `buffer` (the blank line, CRLF or bare LF) and the body starts; false while
// the blank line has not come.
bool FindHeadEnd(std::string_view buffer, std::size_t& headEnd, std::size_t& bodyStart);
// The request line and headers: `head` runs up to and including the last header line's LF.
std::optional<Failure> ParseHead(std::string_view head, HttpRequest& request);
// The declared body length; a failure for a body over `cap`, or an unreadable or conflicting length.
std::optional<Failure> BodyLength(const HttpRequest& request, std::size_t cap, std::size_t& length);
// Sets the body and decodes the form fields of a form body and of the query.
void SetBody(HttpRequest& request, std::string body);
}  // namespace HttpRequestWire

class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit HttpServer(Handler handler, HttpServerOptions options = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds 127.0.0.1 (and ::1 where the machine has it) and starts serving; false (with the reason in `error`) when it cannot.
    bool Start(std::string* error = nullptr);
    // The bound port (the chosen one when the options asked for 0).
    std::uint16_t Port() const { return port_; }
    std::string BaseUrl() const;

    // Stops accepting, cuts delayed replies short and waits for the connections to end. May be
    // called from a handler: it then only asks the server to stop.
    void Stop();
    // Blocks until the server has stopped (by Stop() or its idle limit).
    void Wait();
    bool Running() const { return running_; }
    // Requests that reached the handler.
    std::size_t RequestCount() const { return requests_; }

private:
    struct Connection {
        int fd = -1;
        std::thread thread;
        std::atomic<bool> finished{false};
        // Still receiving its request (it may give its slot to a new client).
        std::atomic<bool> reading{true};
        std::chrono::steady_clock::time_point opened;
        bool evicted = false;  // under the server's mutex
    };

    // Frees a slot for a new client at the limit: the reading connection open longest is cut off.
    // False when every connection is past its request. Callers hold the mutex.
    bool MakeRoom();

    void AcceptLoop();
    // Takes one waiting client of `listener` (the listeners do not block: a client gone before it is
    // taken leaves nothing to wait for).
    void Accept(int listener, std::chrono::steady_clock::time_point& lastActivity);
    void Serve(Connection& connection);
    void Reply(int fd, const HttpResponse& response, bool headOnly);
    bool WaitOrStop(std::chrono::milliseconds delay);
    void ReapFinished(bool all);
    void Join();

    Handler handler_;
    HttpServerOptions options_;
    LoopbackListeners listeners_;
    int wakeRead_ = -1, wakeWrite_ = -1;
    std::uint16_t port_ = 0;
    std::thread acceptor_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> requests_{0};

    std::mutex mutex_;
    std::condition_variable changed_;
    std::list<std::unique_ptr<Connection>> connections_;
    std::mutex joinMutex_;
};

}  // namespace VantorTools
