// Simple HTTP requests against a loopback server.
#include "services/net/HttpManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tools/http/HttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Vantor::Http;

namespace {

class Http : public ::testing::Test {
protected:
    VantorTools::HttpServer server{[](const VantorTools::HttpRequest& r) {
        if (r.path == "/slow") {
            auto reply = VantorTools::HttpResponse::Text(200, "late");
            // Without an "ms" field the reply is held for 10 seconds, long enough for the tests of
            // the time limits to finish first.
            reply.delay = std::chrono::milliseconds(r.Field("ms").empty() ? 10000 : std::stoi(r.Field("ms")));
            return reply;
        }
        if (r.path == "/missing") return VantorTools::HttpResponse::Text(404, "none");
        // The method and the field are echoed, so the body shows that the name arrived, from the
        // query of a GET or the form of a POST.
        return VantorTools::HttpResponse::Text(200, r.method + " " + r.Field("name"));
    }};

    // What one request's callbacks saw.
    struct Seen {
        // The callbacks made below hold a pointer to this object, so it has to outlive the request
        // and must not be moved in the meantime.
        int answers = 0;
        std::optional<std::string> error;
        std::string body;
        std::vector<float> progress;
        OnHttpResponse Answer() {
            return [this](const std::optional<std::string>& e, Engine::WWW& www) {
                ++answers;
                error = e;
                body = www.text();
            };
        }
        OnProgress Progress() {
            return [this](float p) { progress.push_back(p); };
        }
    };

    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        server.Stop();
    }
    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    void RunUntil(const std::function<bool()>& done) {
        // The guard uses the real clock, because some tests replace the engine's clock with one
        // that jumps a second each frame. Requests advance only through RunFrame(), and the short
        // sleep gives the server time to reply.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < guard) {
            Engine::Runtime::RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
};

TEST_F(Http, GetAndPostAnswerOnceWithTheBodyAndALastProgressReport) {
    Seen get, post, missing;
    HttpManager::SimpleGet(Url("/hello?name=world"), get.Answer(), get.Progress());
    Engine::WWWForm form;
    form.AddField("name", "rider");
    HttpManager::SimplePost(Url("/form"), form, post.Answer());
    HttpManager::Get(Url("/missing"), missing.Answer());
    RunUntil([&] { return get.answers && post.answers && missing.answers; });
    // One more frame gives a second answer the chance to appear before the counts are checked, and
    // the list of requests must be empty by then.
    Engine::Runtime::RunFrame();

    EXPECT_EQ(get.answers, 1);
    EXPECT_FALSE(get.error);
    EXPECT_EQ(get.body, "GET world");
    ASSERT_FALSE(get.progress.empty());
    EXPECT_EQ(get.progress.back(), 1.0f);
    EXPECT_FALSE(post.error);
    EXPECT_EQ(post.body, "POST rider");
    // An HTTP error status reaches the handler as an error text.
    EXPECT_EQ(missing.error, "404 Not Found");
    EXPECT_TRUE(HttpManager::ins()->_reqests.empty());
}

TEST_F(Http, TimeLimitsRunInRealTimeEvenWhilePaused) {
    // Each frame is a second of the clock; the slow reply is held far longer in real time.
    Engine::Time::SetClock(std::make_unique<Engine::FixedStepClock>(1.0));
    // With the time scale at 0 scaled time stands still, so a limit that counted it would never
    // run out.
    Engine::Time::SetTimeScale(0);
    Seen simple, limited;
    HttpManager::SimpleGet(Url("/slow"), simple.Answer());
    HttpManager::Get(Url("/slow"), limited.Answer(), nullptr, 3);
    // 19 frames make 19 seconds on the fixed clock: past the limit of 3 but not yet past that of
    // SimpleGet(). Three more frames bring it to 22, by when the simple request must have timed
    // out too.
    for (int i = 0; i < 19; ++i) Engine::Runtime::RunFrame();
    EXPECT_EQ(simple.answers, 0);
    EXPECT_EQ(limited.answers, 1);
    EXPECT_EQ(limited.error, HttpManager::TIMEOUT_ERROR);
    for (int i = 0; i < 3; ++i) Engine::Runtime::RunFrame();
    EXPECT_EQ(simple.answers, 1);
    EXPECT_EQ(simple.error, "TimeOut");
    // The request that timed out earlier must not be answered again.
    EXPECT_EQ(limited.answers, 1);
}

TEST_F(Http, NoLimitWaitsForTheReply) {
    Engine::Time::SetClock(std::make_unique<Engine::FixedStepClock>(1.0));
    Seen seen;
    HttpManager::Get(Url("/slow?ms=200"), seen.Answer());
    RunUntil([&] { return seen.answers > 0; });
    // While the reply is held for 200 ms of real time, the frames push the engine's clock beyond
    // the default limit. Get() without a limit must not apply that default.
    EXPECT_GT(Engine::Time::realtimeSinceStartup(), HttpManager::DEFAUT_TIMEOUT);
    EXPECT_FALSE(seen.error);
    EXPECT_EQ(seen.body, "late");
}

TEST_F(Http, AThrowingHandlerIsLoggedAndAnsweredOnlyOnce) {
    Engine::LogCapture log;
    int calls = 0;
    Seen other;
    HttpManager::Get(Url("/a"), [&](const std::optional<std::string>&, Engine::WWW&) {
        ++calls;
        throw std::runtime_error("handler broke");
    });
    // The second request shows that an exception from one handler does not keep others from being
    // answered.
    HttpManager::Get(Url("/b"), other.Answer());
    RunUntil([&] { return calls && other.answers; });
    // The extra frames would call the throwing handler again if its request were still in the
    // list.
    for (int i = 0; i < 3; ++i) Engine::Runtime::RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other.answers, 1);
    EXPECT_TRUE(log.Contains("handler broke", Engine::LogLevel::Error));
}

TEST_F(Http, TheFirstUseMakesAnInstanceThatSurvivesSceneLoads) {
    HttpManager* first = HttpManager::ins();
    // An ASSERT, since the lines below use the pointer.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "HttpManager(Auto)");
    EXPECT_EQ(first->gameObject()->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(HttpManager::ins(), first);
}

}  // namespace
