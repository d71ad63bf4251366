/*
 * Runs WWW requests to their end without an outside server, using a closed loopback port,
 * addresses that must be refused and temporary files. The tests start a request, drive HttpPump by
 * polling it or through WaitUntilDone, and then read the result from the WWW object. A failed
 * request finishes like a good one, only with its error text set, so each case checks that text as
 * well as the end.
 */
#include "engine/net/WWW.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// A loopback port with nothing listening: bound once to learn a free number, then closed.
int UnusedPort() {
    // The port in addr stays 0, which asks the system to pick a free one; getsockname then reads
    // back the number chosen, in network byte order.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Pumps until the request is done; the wall-clock guard only keeps a broken build from hanging.
void PumpUntilDone(const WWW& www) {
    // On a timeout this returns with the request unfinished and reports nothing, so callers must
    // check isDone or the error themselves.
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!www.isDone() && std::chrono::steady_clock::now() < guard) HttpPump::Poll();
}

}  // namespace

TEST(WWW, RefusedConnectionReportsCurlsErrorText) {
    WWW www("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/x");
    int completions = 0;
    www.OnCompleted([&] { ++completions; });
    PumpUntilDone(www);
    ASSERT_TRUE(www.isDone());
    EXPECT_NE(www.error().find("Couldn't connect"), std::string::npos) << www.error();
    // No reply ever arrived, so there is no status code, yet progress still reaches 1 because the
    // request is over.
    EXPECT_EQ(www.responseCode(), 0);
    EXPECT_EQ(www.text(), "");
    EXPECT_EQ(www.progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    // One more poll after the end shows that the handler is not called a second time.
    HttpPump::Poll();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(HttpPump::ActiveCount(), 0u);

    // A handler added after the end runs at once.
    www.OnCompleted([&] { ++completions; });
    EXPECT_EQ(completions, 2);
}

TEST(WWW, RequestsThatCannotBeMadeFinishWithAnErrorInsteadOfSending) {
    struct Case {
        HttpRequestOptions options;
        const char* fragment;
    };
    // Line breaks in a header name, a header value or the method would let one field start another
    // header line, so these must fail before sending. The last two cases fail on the address
    // itself.
    Case cases[] = {
        {{.method = "POST", .url = "http://127.0.0.1:1/", .body = {}, .headers = {{"X-A", "1\r\nX-Injected: 2"}}},
         "Invalid request header"},
        {{.method = "GET", .url = "http://127.0.0.1:1/", .body = {}, .headers = {{"Bad\nName", "1"}}},
         "Invalid request header"},
        {{.method = "GET\r\nX: y", .url = "http://127.0.0.1:1/"}, "Invalid request method"},
        {{.method = "GET", .url = "notascheme://x"}, "Protocol"},
        {{.method = "GET", .url = ""}, "URL"},
    };
    for (auto& c : cases) {
        WWW www(c.options);
        PumpUntilDone(www);
        EXPECT_NE(www.error().find(c.fragment), std::string::npos) << c.options.url << ": " << www.error();
    }
    EXPECT_EQ(HttpPump::ActiveCount(), 0u);
}

TEST(WWW, WaitUntilDoneReadsALocalFileAddressOnlyWhenAllowed) {
    auto path = std::filesystem::temp_directory_path() / ("vantor-www-" + std::to_string(getpid()) + ".bin");
    // The length is given because the text holds a zero byte: 5 letters, the zero, 5 letters, a
    // space and 3 bytes make 15. Without it the string would stop after "local".
    const std::string content("local\0asset \xe8\xbd\xa6", 15);
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // request reads them.
    std::ofstream(path, std::ios::binary) << content;
    auto local = [](std::string url) {
        HttpRequestOptions r;
        r.url = std::move(url);
        r.allowLocalFiles = true;
        return r;
    };
    WWW www(local("file://" + path.string()));
    HttpPump::WaitUntilDone(www);
    EXPECT_EQ(www.error(), "");
    EXPECT_EQ(www.text(), content);

    WWW missing(local("file://" + path.string() + ".none"));
    HttpPump::WaitUntilDone(missing);
    EXPECT_NE(missing.error(), "");

    // A web request (an address from a server, say) never reads a local file or speaks another
    // protocol, not even on its first address.
    for (std::string url : {"file://" + path.string(), "FILE://" + path.string(), std::string("ftp://127.0.0.1:1/x"),
                            std::string("dict://127.0.0.1:1/x"), std::string("gopher://127.0.0.1:1/x")}) {
        // Built from the address alone, so allowLocalFiles keeps its default. The upper-case FILE
        // case shows that the scheme check ignores case.
        WWW refused(url);
        HttpPump::WaitUntilDone(refused);
        EXPECT_NE(refused.error().find("Protocol"), std::string::npos) << url << ": " << refused.error();
        EXPECT_EQ(refused.text(), "") << url;
    }
    std::filesystem::remove(path);
}

TEST(WWW, ALocalFileOverTheReplyLimitFails) {
    auto path = std::filesystem::temp_directory_path() / ("vantor-www-big-" + std::to_string(getpid()) + ".bin");
    std::ofstream(path, std::ios::binary) << std::string(5000, 'x');
    HttpRequestOptions r;
    r.url = "file://" + path.string();
    r.allowLocalFiles = true;
    r.maxReplyBytes = 4096;
    WWW www(r);
    HttpPump::WaitUntilDone(www);
    // 5000 bytes against a limit of 4096 fails as a whole: the text is empty, not the first 4096
    // bytes.
    EXPECT_EQ(www.error(), "Reply larger than 4096 bytes");
    EXPECT_EQ(www.text(), "");
    // The limit is inclusive, so a reply of exactly 5000 bytes fits.
    r.maxReplyBytes = 5000;
    WWW fits(r);
    HttpPump::WaitUntilDone(fits);
    EXPECT_EQ(fits.error(), "");
    EXPECT_EQ(fits.text().size(), 5000u);
    std::filesystem::remove(path);
}
