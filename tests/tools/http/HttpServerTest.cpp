/*
 * Drives a loopback HTTP server with hand-written bytes over plain sockets, so that a test decides
 * exactly what arrives and when the client stops sending. Exchange carries one request per
 * connection and collects the reply until the server closes; SendRaw boils that down to a number,
 * with 0 and -1 keeping a silent close apart from a port nobody listens on. The tests start their
 * own servers with small lambdas as handlers, and ask for the port only after Start. They cover
 * refused input, stopping, handler errors, port conflicts and clients that hold connections
 * without sending.
 */
#include "tools/http/HttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace VantorTools;

namespace {

// Sends `raw` over a fresh connection (closing our write side when asked) and returns all the
// server sent back; nullopt when nothing listens.
std::optional<std::string> Exchange(std::uint16_t port, const std::string& raw, bool closeWrite = true) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // A receive that gets nothing for 15 seconds fails, so a server that neither answers nor
    // closes cannot hang the test run.
    timeval limit{15, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return std::nullopt;
    }
    // The server may refuse and close before it has read everything, as with the 20000-byte header
    // below. Without MSG_NOSIGNAL such a send could raise SIGPIPE and end the whole test process.
    send(fd, raw.data(), raw.size(), MSG_NOSIGNAL);
    // Closing only the write side tells the server that no more bytes will come, while the reply
    // can still be read. The truncated requests below depend on this: otherwise the server could
    // go on waiting for the rest.
    if (closeWrite) shutdown(fd, SHUT_WR);
    std::string reply;
    char chunk[4096];
    // The loop ends at 0 when the server closes and at -1 on an error or the time limit; either
    // way, what arrived before is returned.
    ssize_t n;
    while ((n = recv(fd, chunk, sizeof chunk, 0)) > 0) reply.append(chunk, static_cast<size_t>(n));
    close(fd);
    return reply;
}

// The reply's status code, 0 when the server closed without replying, -1 when nothing listens.
int SendRaw(std::uint16_t port, const std::string& raw, bool closeWrite = true) {
    std::optional<std::string> reply = Exchange(port, raw, closeWrite);
    if (!reply) return -1;
    // "HTTP/1.1 " is 9 characters and the code takes 3 more, hence the minimum of 12. "HTTP/1.1
    // 404 Not Found" gives 404; a reply that starts in another way counts as 0.
    if (!reply->starts_with("HTTP/1.1 ") || reply->size() < 12) return 0;
    return std::stoi(reply->substr(9, 3));
}

}  // namespace

TEST(HttpServer, MalformedRequestsGetAnErrorAndNeverReachTheHandler) {
    std::vector<HttpRequest> seen;
    std::mutex seenMutex;
    HttpServerOptions options;
    // Low enough for the 2048-byte body below to be over the limit and get 413.
    options.maxBodyBytes = 1024;
    HttpServer server(
        [&](const HttpRequest& r) {
            std::lock_guard lock(seenMutex);
            seen.push_back(r);
            return HttpResponse::Text(200, "ok");
        },
        options);
    ASSERT_TRUE(server.Start());

    struct Case {
        std::string raw;
        int status;
    };
    // The binary case passes its length, 18, because a string built from the literal alone would
    // end at the leading zero byte. The 431 case never finishes its header, so it must be refused
    // for its size and not as an incomplete request.
    const Case cases[] = {
        {"GARBAGE\r\n\r\n", 400},
        {"GET /\r\n\r\n", 400},
        {"GET  / HTTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/2.0\r\n\r\n", 505},
        {"GET nopath HTTP/1.1\r\n\r\n", 400},
        {"G(T / HTTP/1.1\r\n\r\n", 400},
        {std::string("\x00\x01\xff / HTTP/1.1\r\n\r\n", 18), 400},
        {"GET / HTTP/1.1\r\nNoColon\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nA: 1\r\n folded\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nX: " + std::string(20000, 'a'), 431},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nContent-Length: 2048\r\n\r\n" + std::string(2048, 'b'), 413},
        {"POST / HTTP/1.1\r\nContent-Length: -5\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", 400},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501},
        {"GET / HTTP/1.1\r\nHost: x", 400},                          // closed before the blank line
        {"POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc", 0},     // closed mid-body
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SendRaw(server.Port(), c.raw), c.status) << c.raw.substr(0, 60);
    EXPECT_TRUE(seen.empty());

    // Still serving, and a well-formed request with bare LF line ends is read in full.
    std::string body = "a=1+2&b=%26";
    // Also lenient on purpose: HTTP/1.0 and a content type in mixed case. Field finds a and b in
    // the body and q in the query string, decoded in both places: "1+2" becomes "1 2" and "%26"
    // becomes "&".
    EXPECT_EQ(SendRaw(server.Port(), "POST /p?q=%3D HTTP/1.0\nContent-Type: Application/X-WWW-Form-Urlencoded\n"
                                     "Content-Length: " + std::to_string(body.size()) + "\n\n" + body),
              200);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/p");
    EXPECT_EQ(seen[0].Field("a"), "1 2");
    EXPECT_EQ(seen[0].Field("b"), "&");
    EXPECT_EQ(seen[0].Field("q"), "=");
    EXPECT_FALSE(seen[0].HasField("c"));
    // The refused requests above are not counted, only the one that reached the handler.
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(HttpServer, StopsWhenIdleAndStopCutsDelayedRepliesShort) {
    HttpServerOptions options;
    options.idleTimeout = std::chrono::milliseconds(200);
    HttpServer idle([](const HttpRequest&) { return HttpResponse::Text(200, "ok"); }, options);
    ASSERT_TRUE(idle.Start());
    std::uint16_t port = idle.Port();
    EXPECT_NE(port, 0);
    EXPECT_EQ(SendRaw(port, "GET / HTTP/1.1\r\n\r\n"), 200);
    // Nobody calls Stop here: Wait returns because 200 ms pass without a request.
    idle.Wait();
    EXPECT_FALSE(idle.Running());
    EXPECT_EQ(SendRaw(port, "GET / HTTP/1.1\r\n\r\n"), -1);  // no longer listening

    HttpServer slow([](const HttpRequest&) {
        HttpResponse r = HttpResponse::Text(200, "late");
        // Far longer than any wait in the test, so the reply cannot go out by itself before Stop
        // is called.
        r.delay = std::chrono::hours(1);
        return r;
    });
    ASSERT_TRUE(slow.Start());
    // SendRaw blocks this thread, so Stop has to come from another. It waits for the request to be
    // counted, or it might stop the server before the request had arrived.
    std::thread stopper([&] {
        while (slow.RequestCount() == 0) std::this_thread::yield();
        slow.Stop();
    });
    // The write side stays open, so the connection ends through Stop and not because the client
    // seemed to have left.
    EXPECT_EQ(SendRaw(slow.Port(), "GET / HTTP/1.1\r\n\r\n", false), 0);
    stopper.join();
    EXPECT_FALSE(slow.Running());
}

TEST(HttpServer, HandlerFailuresAndItsOwnHeadersStayContained) {
    HttpServer server([](const HttpRequest& r) -> HttpResponse {
        if (r.path == "/throw") throw std::runtime_error("boom");
        HttpResponse ok = HttpResponse::Text(200, "ok");
        // A line break in a value would start a header of its own if written as it stands, and the
        // second header contradicts the real body size. Neither may show up in the reply.
        ok.headers.emplace_back("X-Split", "a\r\nInjected: 1");
        ok.headers.emplace_back("Content-Length", "999");
        return ok;
    });
    ASSERT_TRUE(server.Start());
    EXPECT_EQ(SendRaw(server.Port(), "GET /throw HTTP/1.1\r\n\r\n"), 500);
    std::string get = Exchange(server.Port(), "GET / HTTP/1.1\r\n\r\n").value_or("");
    EXPECT_TRUE(get.starts_with("HTTP/1.1 200 OK\r\n")) << get;
    EXPECT_EQ(get.find("Injected"), std::string::npos);
    EXPECT_EQ(get.find("999"), std::string::npos);
    // The length is the server's own count of "ok", 2, and not the handler's 999.
    EXPECT_TRUE(get.ends_with("Content-Length: 2\r\nConnection: close\r\n\r\nok")) << get;
    std::string head = Exchange(server.Port(), "HEAD / HTTP/1.1\r\n\r\n").value_or("");
    // HEAD gets the same length as GET, but nothing follows the blank line.
    EXPECT_TRUE(head.ends_with("Content-Length: 2\r\nConnection: close\r\n\r\n")) << head;
}

TEST(HttpServer, RestartsAfterStopAndReportsABusyPort) {
    HttpServer first([](const HttpRequest&) { return HttpResponse::Text(200, "ok"); });
    ASSERT_TRUE(first.Start());
    HttpServerOptions samePort;
    // The first server still holds this port, so the second one's Start must fail and name the
    // step that did.
    samePort.port = first.Port();
    HttpServer second([](const HttpRequest&) { return HttpResponse::Text(200, "ok"); }, samePort);
    std::string error;
    EXPECT_FALSE(second.Start(&error));
    EXPECT_NE(error.find("bind"), std::string::npos) << error;

    first.Stop();
    ASSERT_TRUE(first.Start());
    EXPECT_EQ(SendRaw(first.Port(), "GET / HTTP/1.1\r\n\r\n"), 200);
}

TEST(HttpServer, IdleOrSlowClientsCannotLockOthersOut) {
    HttpServerOptions options;
    // Shorter than the 5-second receive limit below, so a dropped connection is noticed before the
    // test's own wait runs out.
    options.quietTimeout = std::chrono::milliseconds(1500);
    HttpServer server([](const HttpRequest&) { return HttpResponse::Text(200, "ok"); }, options);
    ASSERT_TRUE(server.Start());
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(server.Port());
    std::vector<int> idle;
    for (std::size_t i = 0; i < options.maxConnections; ++i) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        // Half a request line, and then nothing, from every second one.
        if (i % 2) send(fd, "GET / HT", 8, MSG_NOSIGNAL);
        idle.push_back(fd);
    }
    // Every slot is held by a client that is slow to send: new clients are still served, each in
    // the slot of the one that has waited longest.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(SendRaw(server.Port(), "GET / HTTP/1.1\r\n\r\n"), 200) << i;
    // The rest are dropped once quiet for too long: each sees its connection closed.
    for (int fd : idle) {
        timeval limit{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char reply[256];
        // Three outcomes: some bytes, which must be a 400; 0 for a plain close; -1 when the limit
        // ran out with the connection still open, which fails the check.
        ssize_t n = recv(fd, reply, sizeof reply, 0);
        if (n > 0) EXPECT_EQ(std::string(reply, static_cast<size_t>(n)).substr(0, 12), "HTTP/1.1 400") << "an incomplete request is refused";
        else EXPECT_EQ(n, 0);
        close(fd);
    }
    int status = 0;
    // A slot may take a moment to come free after the clients have gone, so a refused try is
    // repeated, with at most 100 pauses of 20 ms.
    for (int tries = 0; tries < 100 && status != 200; ++tries) {
        status = SendRaw(server.Port(), "GET / HTTP/1.1\r\n\r\n");
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(status, 200);
}
