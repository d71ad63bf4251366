// The platform client against the local platform service: the request form, every kind of reply
// (each answered once), the addresses it may call and the ones it builds, the sessions on a fake
// clock, the heart-beat and the remote configuration.
#include "PlatformFixture.h"

using namespace PlatformTests;
using VantorTools::PlatformReply;

namespace {

using Fixture = PlatformFixture;

// Every case is answered by the reply scripted just before its call. Call runs two more frames
// after the first answer, so a callback fired twice shows up as calls == 2.
TEST_F(Fixture, ACallIsPostedCompressedToItsLowerCasePathAndEachReplyKindAnswersOnce) {
    struct Case {
        const char* what;
        PlatformReply reply;
        std::optional<std::string> netErr, err;
        const char* ret;  // the result's JSON, "none" for an absent token, nullptr when none came
    };
    // An answer fills at most one of the two error texts: netErr when the transport or the HTTP
    // status failed, err when a reply came but refused or could not be read. In both cases there
    // is no result. A reply such as {"E":5,"P":2} counts as a success with the result 2, because
    // only a text in E refuses.
    const Case cases[] = {
        {"a result", PlatformReply::Result(R"({"a":1})"), {}, {}, R"({"a":1})"},
        {"a refusal", PlatformReply::Refuse("nope"), {}, "nope", nullptr},
        {"E wins over P", PlatformReply::NotObject(R"({"P":{"a":1},"E":"bad"})"), {}, "bad", nullptr},
        {"an E that is no text is no refusal", PlatformReply::NotObject(R"({"E":5,"P":2})"), {}, {}, "2"},
        {"no P", PlatformReply::NotObject("{}"), {}, {}, "none"},
        {"an array", PlatformReply::NotObject("[1,2]"), {}, "Response format error!", nullptr},
        {"no JSON", PlatformReply::NotObject("<html>"), {}, "Response format error!", nullptr},
        {"an HTTP error", PlatformReply::HttpError(), "500 Internal Server Error", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service.Script("Order.GetPayResult", c.reply);
        JRef<JObject> p = JObject::New();
        p->Set("uid", std::string("u1"));
        const Reply r = Call("Order.GetPayResult", p);
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.netErr, c.netErr);
        EXPECT_EQ(r.err, c.err);
        // Three outcomes are folded into one text: a null reference gives "", a token that is none
        // gives "none", and anything else gives its JSON. This keeps a success without P ("none")
        // apart from a failure, whose null c.ret is compared as "".
        const std::string ret = !r.ret ? "" : r.ret->IsNone() ? "none" : r.ret->ToString();
        EXPECT_EQ(ret, c.ret ? c.ret : "");
    }
    const auto calls = service.CallsOf("Order.GetPayResult");
    // Eight cases must leave exactly eight requests, so neither the 500 reply nor the unreadable
    // ones made the client post again.
    ASSERT_EQ(calls.size(), std::size(cases));
    EXPECT_EQ(calls[0].contentType, "application/json");
    EXPECT_EQ(calls[0].contentEncoding, "deflate");
    EXPECT_EQ(calls[0].params, R"({"uid":"u1"})");

    // A connection closed without a reply is a transport failure too.
    service.Script("Report.Alive", PlatformReply::Drop());
    const Reply dropped = Call("Report.Alive");
    EXPECT_EQ(dropped.calls, 1);
    EXPECT_TRUE(dropped.netErr && !dropped.netErr->empty());
}

TEST_F(Fixture, OnlyHttpsOrLoopbackHttpIsCalledAndARefusedAddressFailsWithoutSending) {
    for (const char* ok : {"https://lumo.example", "http://127.0.0.1:9", "http://localhost/x", "http://[::1]:80"})
        EXPECT_FALSE(LumoCenter::AddressProblem(ok)) << ok;
    for (const char* bad : {"", "http://lumo.example", "http://127.0.0.1.evil.example", "http://localhost.evil",
                            "ftp://127.0.0.1", "https://"})
        EXPECT_TRUE(LumoCenter::AddressProblem(bad)) << bad;

    // This replaces the address SetUp took from the local service. The refusal still reaches the
    // caller through the callback, as a netErr, so callers need no second error path.
    LumoCenter::BASE_URL = "http://lumo.example";
    const Reply r = Call("Report.Alive");
    EXPECT_EQ(r.calls, 1);
    ASSERT_TRUE(r.netErr);
    EXPECT_NE(r.netErr->find("plain HTTP"), std::string::npos);
    EXPECT_TRUE(service.Calls().empty());
    EXPECT_FALSE(LumoCenter::SendLogs()) << "the journal keeps its events for a service it may call";
}

// Before Start there is no configuration, and the feedback address carries the uid alone. After
// Start the appId and udid are put in front of it.
TEST_F(Fixture, AddressesPercentEncodeEveryValue) {
    LumoCenter::BASE_URL = "https://lumo.example";
    LumoCenter::CurUid = "a&b c";
    EXPECT_EQ(LumoCenter::FeedBackURL(), "https://lumo.example/feedback?uid=a%26b%20c");
    Start();
    // Set again after Start, so that the expected addresses do not depend on what Init does with
    // the uid.
    LumoCenter::CurUid = "a&b c";
    // The client was started with "app-1", yet the addresses below carry app%3D1: the id is read
    // from the shared configuration when an address is built, not kept from Init.
    config->appId = "app=1";
    EXPECT_EQ(LumoCenter::FeedBackURL(), "https://lumo.example/feedback?appId=app%3D1&udid=dev%201&uid=a%26b%20c");
    EXPECT_EQ(LumoCenter::GetShareUrl(),
              "https://lumo.example/share?appId=app%3D1&udid=dev%201&pkgType=desktop&pkgVersion=7");
    // The argument order differs from the order in the address: the third argument becomes token,
    // while the first two follow it as quorinAppId and quorinToken.
    EXPECT_EQ(LumoCenter::GetBindUrl("q#1", "t/2", "g?3"),
              "https://lumo.example/bind?appId=app%3D1&uid=a%26b%20c&token=g%3F3&quorinAppId=q%231&quorinToken=t%2F2");
    EXPECT_EQ(LumoCenter::CheckUpdateURL(), "https://lumo.example/api/update/check");
}

TEST_F(Fixture, SessionsGoOnWithin30SecondsCloseAtTheLastStampAfterAndStartAnewWhenTheClockGoesBack) {
    Start();
    ASSERT_EQ(JournalTypes(), (std::vector<std::string>{"open"}));
    const std::string first = LumoCenter::sessionID;
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);

    // The session file is stamped every 5 s while the app runs.
    now += 10;
    // The 10 s step is longer than the 5 s between stamps, so a single frame is enough to write a
    // new one.
    RunFrames(1);
    const std::int64_t stamp = now;
    EXPECT_EQ((*Vantor::LumoCenter::LumoFiles::ReadObject(LumoCenter::PathOf(LumoCenter::PATH_SESSION)))["last"]->OptLong(0),
              stamp);

    // Exactly 30 s after the stamp still belongs to the session, so Init adds no event and keeps
    // the id.
    now = stamp + 30;
    LumoCenter::Init(config);  // the app resumed
    EXPECT_EQ(JournalTypes(), (std::vector<std::string>{"open"}));
    EXPECT_EQ(LumoCenter::sessionID, first);

    // One second more ends the session. The Init at stamp + 30 did not renew the stamp; had it
    // done so, only 1 s would have passed here and the session would go on.
    now = stamp + 31;
    LumoCenter::Init(config);
    EXPECT_EQ(JournalTypes(), (std::vector<std::string>{"open", "close", "open"}));
    const JRef<JArray> events = LumoCenter::logList;
    EXPECT_EQ((*(*events)[1])["time"]->OptLong(0), stamp) << "the close is dated at the last stamp";
    EXPECT_EQ((*(*events)[1])["sid"]->OptString(""), first);
    EXPECT_NE(LumoCenter::sessionID, first);

    // The clock now stands before the last stamp, so the age of the session would be negative.
    // Init opens a new session and writes no close for the old one.
    now = stamp - 100;
    LumoCenter::Init(config);
    EXPECT_EQ(JournalTypes(), (std::vector<std::string>{"open", "close", "open", "open"})) << "no close";
}

TEST_F(Fixture, AnotherAccountClosesTheSessionAndOpensOneUnderTheOldUidBeforeItsLogin) {
    Start();
    LumoCenter::SetAccount("u1", "Ann");
    EXPECT_EQ(JournalTypes(), (std::vector<std::string>{"open", "login"}));
    LumoCenter::SetAccount("u1", "Ann");
    // The same uid and name again add nothing, so a caller may repeat SetAccount without filling
    // the journal.
    EXPECT_EQ(JournalTypes().size(), 2u);
    LumoCenter::SetAccount("u2", "Bob");
    EXPECT_EQ(JournalTypes(), (std::vector<std::string>{"open", "login", "close", "open", "login"}));
    const JArray& events = *LumoCenter::logList;
    // Index 3 is the open event written during the switch and still carries u1; the new uid first
    // appears on the login at index 4. That login already belongs to the new session, as its sid
    // shows.
    EXPECT_EQ((*events[3])["uid"]->OptString(""), "u1");
    EXPECT_EQ((*events[4])["uid"]->OptString(""), "u2");
    EXPECT_EQ((*events[4])["name"]->OptString(""), "Bob");
    EXPECT_EQ((*events[4])["sid"]->OptString(""), LumoCenter::sessionID);
}

TEST_F(Fixture, UploadRepliesSetTheHeartBeatAndTheConfigurationAndAReplyWithoutHbTimeStopsIt) {
    std::vector<std::string> configs;
    LumoCenter::OnConfigInited.Add([&](JRef<JObject> c) { configs.push_back(c->ToString()); });
    // Replies will now carry neither a heart-beat interval nor a configuration.
    service.SetHeartbeat(std::nullopt);
    service.SetConfig("");
    Start();
    EXPECT_EQ(configs, (std::vector<std::string>{"{}"}));
    // The first frame checks at once.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The service records the batch before the client has handled the reply, so the wait also
    // needs isSendingLog to be false. Without that the second announcement might not have come
    // yet.
    ASSERT_TRUE(RunUntil([&] { return service.Batches().size() == 1 && !LumoCenter::isSendingLog; }));
    EXPECT_EQ(configs, (std::vector<std::string>{"{}", "{}"})) << "announced without a configuration too";
    RunFrames(120);
    EXPECT_TRUE(service.CallsOf("Report.Alive").empty()) << "no heart-beat before an interval came";

    service.SetHeartbeat(1);
    service.SetConfig(R"({"IAPPrice":{"x":"1"}})");
    // The first upload emptied the journal, so a new event is needed for another one, and the
    // clock moves on to bring the client's next check.
    LumoCenter::AddLog(JObject::Parse(R"({"type":"e"})"));
    now += 6;
    ASSERT_TRUE(RunUntil([] { return LumoCenter::hbInterval == 1; }));
    EXPECT_EQ(configs.back(), R"({"IAPPrice":{"x":"1"}})");
    EXPECT_EQ(Vantor::LumoCenter::LumoFiles::Read(LumoCenter::PathOf(LumoCenter::PATH_CONFIG)), configs.back());
    // The test's clock stands still during this wait; frames alone bring the heart-beat.
    ASSERT_TRUE(RunUntil([&] { return !service.CallsOf("Report.Alive").empty(); }));
    EXPECT_EQ(service.CallsOf("Report.Alive")[0].params, "{\"sessionId\":\"" + LumoCenter::sessionID + "\"}");

    // The next reply has neither: the heart-beat stops, the configuration stays and is announced again.
    service.SetHeartbeat(std::nullopt);
    service.SetConfig("");
    LumoCenter::AddLog(JObject::Parse(R"({"type":"e"})"));
    now += 6;
    // Counted before the wait, so that the check below sees exactly one announcement from this
    // reply.
    const std::size_t announced = configs.size();
    ASSERT_TRUE(RunUntil([] { return LumoCenter::hbInterval == 0; }));
    EXPECT_EQ(configs.size(), announced + 1);
    EXPECT_EQ(configs.back(), R"({"IAPPrice":{"x":"1"}})");
    // The stop is stored as well, as an interval of 0, in place of the earlier 1.
    EXPECT_EQ(Vantor::LumoCenter::LumoFiles::Read(LumoCenter::PathOf(LumoCenter::PATH_PARAM)), R"({"hbInterval":0})");
}

TEST_F(Fixture, TheStoredStateOfAnEarlierVersionMovesFromThePreferencesIntoTheFiles) {
    using Engine::PlayerPrefs;
    PlayerPrefs::SetInt(LumoCenter::PREF_HB_INTERVAL, 45);
    PlayerPrefs::SetString(LumoCenter::PREF_CONFIG, R"({"k":1})");
    PlayerPrefs::SetString(LumoCenter::PREF_SE_ALIVE, std::to_string(kStart - 10));
    // The text before the comma becomes the session id. The stamp set above is 10 s old, within
    // the 30 s limit, so the session goes on.
    PlayerPrefs::SetString(LumoCenter::PREF_SE_NOW, "abc," + std::to_string(kStart - 100));
    PlayerPrefs::SetString(LumoCenter::PREF_SE_LOG, R"([{"type":"login"}])");
    Start();
    for (const char* key : {LumoCenter::PREF_HB_INTERVAL, LumoCenter::PREF_CONFIG, LumoCenter::PREF_SE_NOW,
                            LumoCenter::PREF_SE_LOG})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(LumoCenter::hbInterval, 45);
    EXPECT_EQ(LumoCenter::Config->ToString(), R"({"k":1})");
    EXPECT_EQ(LumoCenter::sessionID, "abc") << "the old session was stamped 10 s ago and goes on";
    // A session that goes on writes no open event, so the moved login is the only one.
    EXPECT_EQ(JournalTypes(), (std::vector<std::string>{"login"}));
}

}  // namespace
