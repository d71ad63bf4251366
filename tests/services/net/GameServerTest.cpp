// The local game server on its own: the wire it speaks and the switches tests rely on.
#include "tools/gameserver/GameServer.h"

#include "engine/net/WWW.h"
#include "foundation/json/Json.h"
#include "foundation/json/BlockPool.h"
#include "foundation/security/AESUtil.h"
#include "services/net/GameServerSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace VantorTools;
using Vantor::Data::Json::JArray;

namespace {

struct Posted {
    long status;
    std::string body;
};

Posted Post(const GameServer& server, const std::string& uid, const std::string& pack,
            const std::string& path = GameServer::kApiPath) {
    Engine::WWWForm form;
    form.AddField("uid", uid);
    form.AddField("pack", pack);
    Engine::WWW www(server.BaseUrl() + path, form, 10);
    // Waiting here makes each call complete before the next is sent, so the tests can rely on the
    // order of their requests.
    Engine::HttpPump::WaitUntilDone(www);
    return {www.responseCode(), www.text()};
}

TEST(GameServer, KeepsSavedDataPerUserAndModule) {
    GameServer server;
    ASSERT_TRUE(server.Start());
    // Both saves travel in one pack. The saved value is itself JSON, but it is sent as a string,
    // which is why its quotes are escaped.
    Post(server, "a",
         R"([{"A":"SaveData","P":["a","User","{\"n\":1}"],"M":"System"},)"
         R"({"A":"SaveData","P":["a","Bike","[3]"],"M":"System"}])");
    Post(server, "b", R"([{"A":"SaveData","P":["b","User","{\"n\":2}"],"M":"System"}])");
    const Posted a = Post(server, "a", R"([{"A":"Login","P":["a","2000"],"M":"System"}])");
    // The saved texts come back as strings and not as nested JSON, and "Bike" stands before "User"
    // although it was saved after it.
    EXPECT_EQ(a.body, R"([{"code":0,"result":{"Bike":"[3]","User":"{\"n\":1}"}}])");
    EXPECT_EQ(server.SavedData("b", "User"), R"({"n":2})");
    // User b never saved this module, so nothing is found; a's value must not show through.
    EXPECT_FALSE(server.SavedData("b", "Bike"));
}

TEST(GameServer, AnswersAccountsAndRefusesWhatItCannotRead) {
    GameServer server;
    ASSERT_TRUE(server.Start());
    server.AddAccount("rider", "pw", "u7");
    // One pack holds a good login, a wrong password, a name already taken and an unknown action.
    // Each gets its own reply in its own place, so a failed action does not stop those after it.
    const Posted logins = Post(server, "d",
                               R"([{"A":"Login","P":["rider","pw"],"M":"Login"},)"
                               R"({"A":"Login","P":["rider","bad"],"M":"Login"},)"
                               R"({"A":"Register","P":["rider","x"],"M":"Login"},)"
                               R"({"A":"Nope","P":[],"M":"System"}])");
    const auto reply = JArray::Parse(logins.body);
    ASSERT_EQ(reply->Count(), 4);
    EXPECT_EQ((*reply)[0]->ToString(), R"({"code":0,"result":"u7"})");
    for (int i : {1, 2, 3}) EXPECT_NE((*(*reply)[i])["code"]->AsInt(), 0) << i;

    EXPECT_EQ(Post(server, "d", "not json").status, 400);
    // A pack that is no list of actions, or none at all, gets an error and stops nothing.
    for (const char* pack : {"", "{}", "null", "[1]", "[null]"}) EXPECT_EQ(Post(server, "d", pack).status, 400) << pack;
    {
        // Post() adds a pack field every time, so a request without one has to be built by hand.
        Engine::WWWForm noPack;
        noPack.AddField("uid", "d");
        Engine::WWW www(server.BaseUrl() + GameServer::kApiPath, noPack, 10);
        Engine::HttpPump::WaitUntilDone(www);
        EXPECT_EQ(www.responseCode(), 400);
    }
    // After all the refused packs the server must still be up and answer a good request with 200.
    EXPECT_TRUE(server.Running());
    EXPECT_EQ(Post(server, "d", R"([{"A":"GetTime","P":[],"M":"Activity"}])").status, 200);
    EXPECT_EQ(Post(server, "d", "[]", "/elsewhere").status, 404);
    // The switch works on a running server. From here on the same plain pack that was answered
    // above is refused.
    server.SetEncrypt(true);
    EXPECT_EQ(Post(server, "d", R"([{"A":"GetTime","P":[],"M":"Activity"}])").status, 400);  // plain pack
    const std::string pack = Vantor::Security::AESUtil::Encrypt(R"([{"A":"GetTime","P":[],"M":"Activity"}])",
                                                                GameClient::GameServerSettings::DefaultAESKey,
                                                                GameClient::GameServerSettings::DefaultAESIV);
    const Posted encrypted = Post(server, "d", pack);
    EXPECT_EQ(encrypted.status, 200);
    // The reply is encrypted with a different key and IV from the request, so the two pairs cannot
    // be swapped.
    const std::string plain =
        Vantor::Security::AESUtil::Decrypt(encrypted.body, GameClient::GameServerSettings::DefaultReplyKey,
                                           GameClient::GameServerSettings::DefaultReplyIV);
    EXPECT_NE(plain.find("\"Time\""), std::string::npos);
}

TEST(GameServer, KeepsOnlyItsLastBatchesAndNoMemoryPerRequest) {
    GameServerOptions options;
    options.batchHistory = 3;
    GameServer server(options);
    ASSERT_TRUE(server.Start());
    // The saved value is 20,000 characters long, so that memory held back for each request would
    // soon show in the number of pool chunks.
    const std::string pack = R"([{"A":"SaveData","P":["a","User",")" + std::string(20000, 'x') + R"("],"M":"System"}])";
    for (int i = 0; i < 5; ++i) Post(server, "u" + std::to_string(i), pack);
    EXPECT_EQ(server.BatchCount(), 5u);
    const auto kept = server.Batches();
    ASSERT_EQ(kept.size(), 3u);
    // Of the five batches u0 to u4 the history of three keeps the newest, oldest first, while
    // BatchCount() still counts all five.
    EXPECT_EQ(kept.front().uid, "u2");
    EXPECT_EQ(kept.back().uid, "u4");

    // One thread per connection parses each request: what they take from the JSON pools goes back
    // when they end, so the server does not grow with the requests it has answered.
    auto settled = [] {  // once the last connection threads have ended
        std::size_t last = Vantor::Data::Json::detail::PoolChunkCount();
        // The count must stay the same for 20 readings in a row, 10 ms apart. One change starts
        // the count again, so this takes at least about 200 ms.
        for (int quiet = 0; quiet < 20;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::size_t now = Vantor::Data::Json::detail::PoolChunkCount();
            quiet = now == last ? quiet + 1 : 0;
            last = now;
        }
        return last;
    };
    // The first 20 requests let the pools reach their working size. The next 100 may then add two
    // chunks at most, which leaves room for threads that overlap but not for growth with each
    // request.
    for (int i = 0; i < 20; ++i) Post(server, "w", pack);
    const std::size_t warm = settled();
    for (int i = 0; i < 100; ++i) Post(server, "w", pack);
    EXPECT_LE(settled(), warm + 2);
}

TEST(GameServer, StopsByItselfWhenIdle) {
    GameServer server(GameServerOptions{.idleTimeout = std::chrono::milliseconds(100)});
    ASSERT_TRUE(server.Start());
    // Nothing calls Stop() here. Wait() returns only because the idle limit of 100 ms ends the
    // server.
    server.Wait();
    EXPECT_FALSE(server.Running());
}

}  // namespace
