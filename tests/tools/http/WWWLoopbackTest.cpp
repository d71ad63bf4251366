// The engine's HTTP client against the loopback server.
#include "engine/net/WWW.h"
#include "tools/http/HttpServer.h"
#include "tools/http/LoopbackListeners.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

using namespace Engine;
using VantorTools::HttpRequest;
using VantorTools::HttpResponse;
using VantorTools::HttpServer;

namespace {

// Pumps until the request is done; the wall-clock guard only keeps a broken build from hanging.
void PumpUntil(const std::function<bool()>& condition) {
    // Requests advance only while this thread calls Poll. When the time runs out the function
    // simply returns, so the tests check the state they waited for afterwards.
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition() && std::chrono::steady_clock::now() < guard) HttpPump::Poll();
}
void PumpUntilDone(const WWW& www) { PumpUntil([&] { return www.isDone(); }); }

// Holds the server's handler until the test lets it go.
struct Gate {
    std::promise<void> open;
    // Shared, because several handlers can wait at the same gate, as when two requests for /gate
    // run at once.
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<bool> reached{false};
    std::once_flag once;
    void Open() {
        // A promise can be fulfilled only once and a second set_value throws. Both a test and the
        // destructor of Peer call Open, so later calls must do nothing.
        std::call_once(once, [this] { open.set_value(); });
    }
    void PassThrough() {
        // Set before the wait, so a test can tell that the server has the request and is holding
        // the reply.
        reached = true;
        opened.wait_for(std::chrono::seconds(30));
    }
};

// Records the last request and answers by path.
struct Peer {
    std::mutex mutex;
    HttpRequest last;
    Gate gate;
    // Declared last and so destroyed first: the handler uses the mutex, the last request and the
    // gate, which must outlive the server.
    HttpServer server{[this](const HttpRequest& r) { return Answer(r); }};

    Peer() { EXPECT_TRUE(server.Start()); }
    // This runs before the members are destroyed, so a handler still waiting at the gate is let go
    // before the server is taken down.
    ~Peer() { gate.Open(); }
    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }
    HttpRequest Last() {
        // Returns a copy made under the lock, since the handler may replace the request at any
        // time.
        std::lock_guard lock(mutex);
        return last;
    }

    HttpResponse Answer(const HttpRequest& r) {
        {
            // The request is stored before the answer is made, so a test that has its reply finds
            // the matching request in Last(). The lock ends with this block; held any longer, a
            // request waiting at the gate would block all others and Last() as well.
            std::lock_guard lock(mutex);
            last = r;
        }
        if (r.path == "/echo") {
            HttpResponse echo = HttpResponse::Text(200, r.body, "application/octet-stream");
            echo.headers.emplace_back("X-Method", r.method);
            return echo;
        }
        // The separator shows an empty field too: a name of "3" without a note gives "3|".
        if (r.path == "/fields") return HttpResponse::Text(200, r.Field("name") + "|" + r.Field("note"));
        if (r.path == "/slow") {
            HttpResponse late = HttpResponse::Text(200, "late");
            // Well past the 0.3-second limit of the test that asks for it, so the reply cannot win
            // that race.
            late.delay = std::chrono::seconds(20);
            return late;
        }
        if (r.path == "/gate") {
            gate.PassThrough();
            return HttpResponse::Text(200, "through the gate");
        }
        if (r.path == "/fail") return HttpResponse::Text(500, "server says no");
        if (r.path == "/big") return HttpResponse::Text(200, std::string(std::stoul(r.Field("n")), 'b'));
        if (r.path == "/to-file") {
            HttpResponse moved = HttpResponse::Text(302, "");
            moved.headers.emplace_back("Location", "file:///etc/hostname");
            return moved;
        }
        return HttpResponse::Text(404, "nothing here");
    }
};

// Answers one request with a body of no declared size: `total` bytes, then the connection closes.
class StreamingPeer {
public:
    explicit StreamingPeer(std::size_t total) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        // The port stays 0, which lets the system pick a free one; getsockname reads back which.
        // The socket is listening before the thread starts, so Url() can be used as soon as the
        // constructor returns.
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 1);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, total] {
            const int fd = accept(listener_, nullptr, nullptr);
            // Reached when the destructor shuts the listener down before any client has connected.
            if (fd < 0) return;
            std::string head;
            char buf[4096];
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(fd, buf, sizeof buf, 0);
                if (n <= 0) break;
                head.append(buf, static_cast<std::size_t>(n));
            }
            // With no Content-Length, the end of the body is marked only by the closing
            // connection, so a client has to count the bytes as they come.
            const std::string start = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
            send(fd, start.data(), start.size(), MSG_NOSIGNAL);
            const std::string chunk(64 * 1024, 's');
            for (std::size_t sent = 0; sent < total;) {
                // The last piece is cut to fit: 300 KiB goes out as four chunks of 64 KiB and one
                // of 44 KiB.
                const ssize_t n = send(fd, chunk.data(), std::min(chunk.size(), total - sent), MSG_NOSIGNAL);
                if (n <= 0) break;  // the client gave up
                sent += static_cast<std::size_t>(n);
            }
            close(fd);
        });
    }
    ~StreamingPeer() {
        // The shutdown wakes a thread still blocked in accept; without it join could wait for
        // ever. The descriptor is closed only after the join, so the thread never uses a closed or
        // reused one.
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/stream"; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace

TEST(WWWLoopback, FormPostGetAndRawBodyRoundTrip) {
    Peer peer;
    WWWForm form;
    // These characters all have a meaning in form encoding. Sent unescaped, the value would be
    // split at "&" and its "+" would arrive as a space.
    form.AddField("name", "a&b=c d+e");
    form.AddField("note", "车手 ünïcode 100%");
    form.AddField("count", 7);
    WWW post(peer.Url("/fields"), form);
    int completions = 0;
    post.OnCompleted([&] { ++completions; });
    PumpUntilDone(post);
    EXPECT_EQ(post.error(), "");
    EXPECT_EQ(post.responseCode(), 200);
    EXPECT_EQ(post.text(), "a&b=c d+e|车手 ünïcode 100%");
    EXPECT_EQ(post.bytes().size(), post.text().size());
    EXPECT_EQ(post.progress(), 1.0f);
    EXPECT_EQ(post.uploadProgress(), 1.0f);
    EXPECT_EQ(post.GetResponseHeader("content-type"), "text/plain; charset=utf-8");
    EXPECT_EQ(completions, 1);
    HttpRequest seen = peer.Last();
    EXPECT_EQ(seen.method, "POST");
    // Compares every field after decoding, including count, which the /fields reply does not show.
    EXPECT_EQ(seen.form, form.fields());
    EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded");
    // The client sends the body straight away and does not first ask for a "100 Continue".
    EXPECT_EQ(seen.Header("Expect"), "");

    // The query escapes are decoded as well: %26 is "&", and the three bytes E8 BD A6 are one
    // UTF-8 character.
    WWW get(peer.Url("/fields?name=q%26&note=%E8%BD%A6"));
    PumpUntilDone(get);
    EXPECT_EQ(get.text(), "q&|车");
    EXPECT_EQ(peer.Last().method, "GET");

    // Zero bytes in the middle and a line feed: the body must travel by its length, since handling
    // it as a C string would cut it after the first byte.
    std::vector<std::uint8_t> raw = {0x78, 0x00, 0xff, 0x0a, 0x00, 0x01};
    WWW binary(peer.Url("/echo"), raw, {{"Content-Type", "application/json"}, {"Content-Encoding", "deflate"}});
    PumpUntilDone(binary);
    EXPECT_EQ(std::vector<std::uint8_t>(binary.bytes().begin(), binary.bytes().end()), raw);
    EXPECT_EQ(binary.GetResponseHeader("X-Method"), "POST");
    EXPECT_EQ(peer.Last().Header("Content-Encoding"), "deflate");
    EXPECT_EQ(peer.Last().Header("Content-Type"), "application/json");
    // The body is declared as JSON, so the server does not take it apart into form fields.
    EXPECT_TRUE(peer.Last().form.empty());
    // Finished requests have left the pump, although their WWW objects are still alive here.
    EXPECT_EQ(HttpPump::ActiveCount(), 0u);
}

TEST(WWWLoopback, ThePeersAnswerOnBothLoopbacks) {
    // "localhost" is ::1 first on many machines, and the services take "[::1]" as a local peer.
    Peer peer;
    const std::string port = std::to_string(peer.server.Port());
    std::vector<std::string> hosts{"127.0.0.1", "localhost"};
    const bool ipv6 = VantorTools::HasIpv6Loopback();
    if (ipv6) hosts.push_back("[::1]");
    for (const std::string& host : hosts) {
        SCOPED_TRACE(host);
        // The first character of the host comes back in the reply, so "[::1]" must give "[|".
        WWW www("http://" + host + ":" + port + "/fields?name=" + host.substr(0, 1));
        PumpUntilDone(www);
        EXPECT_EQ(www.error(), "");
        EXPECT_EQ(www.text(), host.substr(0, 1) + "|");
    }
    // The skip comes after the loop, so the IPv4 hosts have been checked by then.
    if (!ipv6) GTEST_SKIP() << "no IPv6 loopback on this machine: only 127.0.0.1 checked";
}

TEST(WWWLoopback, HttpErrorStatusIsAnErrorTextWithTheBodyKept) {
    Peer peer;
    struct Case {
        const char* path;
        long code;
        const char* error;
        const char* body;
    };
    const Case cases[] = {{"/missing", 404, "404 Not Found", "nothing here"},
                          {"/fail", 500, "500 Internal Server Error", "server says no"}};
    for (const auto& c : cases) {
        WWW www(peer.Url(c.path));
        PumpUntilDone(www);
        EXPECT_EQ(www.responseCode(), c.code);
        EXPECT_EQ(www.error(), c.error);
        EXPECT_EQ(www.text(), c.body);
    }
}

TEST(WWWLoopback, TimeLimitEndsASlowReply) {
    Peer peer;
    // The second argument is the time limit in seconds.
    WWW www(peer.Url("/slow"), 0.3f);
    PumpUntilDone(www);
    ASSERT_TRUE(www.isDone());
    EXPECT_NE(www.error().find("timed out"), std::string::npos) << www.error();
    // No status line had arrived when the time ran out, so there is no code to report.
    EXPECT_EQ(www.responseCode(), 0);
    EXPECT_EQ(HttpPump::ActiveCount(), 0u);
}

TEST(WWWLoopback, PollReturnsWhileTheServerHoldsItsReply) {
    Peer peer;
    WWW www(peer.Url("/gate"));
    // Polling has to go on until the handler is reached, since the request is not sent without it.
    PumpUntil([&] { return peer.gate.reached.load(); });
    ASSERT_TRUE(peer.gate.reached);
    // The handler is still held, so had Poll waited for the reply it would never return here.
    for (int i = 0; i < 100; ++i) HttpPump::Poll();
    EXPECT_FALSE(www.isDone());
    EXPECT_EQ(HttpPump::ActiveCount(), 1u);
    peer.gate.Open();
    PumpUntilDone(www);
    EXPECT_EQ(www.text(), "through the gate");
}

TEST(WWWLoopback, DisposedOrDroppedRequestsAreReleasedAndNeverCallBack) {
    Peer peer;
    int completions = 0;
    WWW disposed(peer.Url("/gate"));
    disposed.OnCompleted([&] { ++completions; });
    auto dropped = std::make_unique<WWW>(peer.Url("/gate"));
    dropped->OnCompleted([&] { ++completions; });
    // Both requests must be held in the server before they are given up; otherwise the test would
    // only cover requests that had never arrived.
    PumpUntil([&] { return peer.server.RequestCount() == 2; });
    ASSERT_EQ(peer.server.RequestCount(), 2u);

    disposed.Dispose();
    dropped.reset();
    EXPECT_TRUE(disposed.isDone());
    EXPECT_EQ(disposed.error(), "Request disposed");
    // A disposed request counts as done, yet a callback added now must not run either.
    disposed.OnCompleted([&] { ++completions; });
    HttpPump::Poll();
    EXPECT_EQ(HttpPump::ActiveCount(), 0u);

    // The server's late replies go nowhere.
    peer.gate.Open();
    // Gives the replies released by the gate a chance to be delivered by mistake before the count
    // is checked.
    for (int i = 0; i < 50; ++i) HttpPump::Poll();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(disposed.text(), "");
}

TEST(WWWLoopback, HandlersMayStartAndDisposeRequestsDuringPoll) {
    Peer peer;
    WWW first(peer.Url("/fields?name=1"));
    WWW second(peer.Url("/gate"));  // still running when the first one ends
    std::unique_ptr<WWW> chained;
    int secondCompletions = 0;
    // The callback runs inside Poll and changes the set of requests that Poll is working on: it
    // takes out one that is still running and adds a new one.
    first.OnCompleted([&] {
        second.Dispose();
        chained = std::make_unique<WWW>(peer.Url("/fields?name=3"));
    });
    second.OnCompleted([&] { ++secondCompletions; });
    // The pointer is null until the first request has completed, so it is tested before isDone.
    PumpUntil([&] { return chained && chained->isDone(); });
    ASSERT_TRUE(chained);
    EXPECT_EQ(chained->text(), "3|");
    EXPECT_EQ(secondCompletions, 0);
    EXPECT_EQ(HttpPump::ActiveCount(), 0u);
}

TEST(WWWLoopback, RepliesOverTheSizeLimitFailClearly) {
    Peer peer;
    // The limit itself is still allowed: 1000 bytes pass a limit of 1000, and 1001 fail.
    auto big = [&](std::size_t n, std::size_t limit) {
        HttpRequestOptions r;
        r.url = peer.Url("/big?n=" + std::to_string(n));
        r.maxReplyBytes = limit;
        return r;
    };
    WWW fits(big(1000, 1000));
    PumpUntilDone(fits);
    EXPECT_EQ(fits.error(), "");
    EXPECT_EQ(fits.text().size(), 1000u);

    WWW over(big(1001, 1000));  // refused on its declared size
    PumpUntilDone(over);
    EXPECT_EQ(over.error(), "Reply larger than 1000 bytes");
    EXPECT_EQ(over.text(), "");

    // The default limit is 16 MiB.
    WWW huge(peer.Url("/big?n=" + std::to_string(16 * 1024 * 1024 + 1)));
    PumpUntilDone(huge);
    EXPECT_EQ(huge.error(), "Reply larger than 16777216 bytes");
    EXPECT_EQ(huge.text(), "");
    EXPECT_EQ(HttpPump::ActiveCount(), 0u);
}

TEST(WWWLoopback, AStreamedReplyIsCutAtTheSizeLimit) {
    // Four times the default limit of 16 MiB and without a declared size, so the client can only
    // notice while receiving. Once it drops the connection, send fails and the peer's thread ends,
    // which lets the destructor join it.
    StreamingPeer endless(64 * 1024 * 1024);
    WWW www(endless.Url());
    PumpUntilDone(www);
    EXPECT_EQ(www.error(), "Reply larger than 16777216 bytes");
    EXPECT_EQ(www.text(), "");

    // The counterpart: a body below the limit that ends with the connection is complete and not an
    // error.
    StreamingPeer small(300 * 1024);
    WWW fits(small.Url());
    PumpUntilDone(fits);
    EXPECT_EQ(fits.error(), "");
    EXPECT_EQ(fits.text().size(), 300u * 1024);
}

TEST(WWWLoopback, ARedirectNeverLeadsToALocalFile) {
    Peer peer;
    WWW www(peer.Url("/to-file"));
    PumpUntilDone(www);
    EXPECT_NE(www.error(), "");
    // The search finds nothing in an empty text or one of spaces only; any other character would
    // mean that something had been read.
    EXPECT_EQ(www.text().find_first_not_of(' '), std::string::npos) << "no file content: " << www.text();
}
