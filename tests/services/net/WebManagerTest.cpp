// The request queue and its poller against the local game server.
#include "LinkFixture.h"

#include "foundation/security/AESUtil.h"

using namespace GameClient;
using namespace LinkTest;
using VantorTools::GameServerReply;

namespace {

using Queue = LinkFixture;

// Follows two items from the wait list to the send list and through one post. Each callback must
// get the element belonging to its own item: the time for the first, the save's result for the
// second.
TEST_F(Queue, ItemsOfOneFrameLeaveInOnePostAndEachGetsItsOwnElement) {
    Probe time, save;
    WebManager::AddItem(Item("Activity", "GetTime", "[]", time));
    WebManager::AddItem(Item("System", "SaveData", R"(["1001","User","{}"])", save));
    // One frame is enough to move everything waiting into the send list, which keeps the items
    // until their reply has been dealt with.
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(WebManager::waitList.empty());
    EXPECT_EQ(WebManager::sendList.size(), 2u);
    RunUntil([&] { return time.calls && save.calls; });

    ASSERT_EQ(server.BatchCount(), 1u);
    const auto batch = server.Batches()[0];
    EXPECT_EQ(batch.uid, "1001");
    // The pack is compared character by character, so both the key order A, P, M and the order in
    // which the items were queued are part of what is checked.
    EXPECT_EQ(
        batch.rawPack,
        R"([{"A":"GetTime","P":[],"M":"Activity"},{"A":"SaveData","P":["1001","User","{}"],"M":"System"}])");
    EXPECT_EQ(time.calls, 1);
    EXPECT_TRUE(time.success);
    EXPECT_EQ(time.type, WebCallBackType::Success);
    EXPECT_NE(time.content.find("\"Time\""), std::string::npos);
    // An item's content is its whole reply element, code included, and not just the result.
    EXPECT_EQ(save.content, R"({"code":0,"result":true})");
    EXPECT_EQ(server.SavedData("1001", "User"), "{}");
    EXPECT_TRUE(WebManager::sendList.empty());
}

// Needs no server or queue. A plain text keeps its quotes and escapes, so a"b becomes "a\"b", and
// an item built with null parameters writes an empty array for P.
TEST(WebItemText, ReplyElementsKeepTheirJsonFormPlainValuesIncluded) {
    using Vantor::Data::Json::JToken;
    EXPECT_EQ(JsonText(JToken::From(std::string("a\"b"))), R"("a\"b")");
    EXPECT_EQ(JsonText(JToken::Parse(R"({"code":0,"result":[1,"x"]})")), R"({"code":0,"result":[1,"x"]})");
    EXPECT_EQ(WebItem("System", "SaveData", nullptr).ToJson(), R"({"A":"SaveData","P":[],"M":"System"})");
}

TEST_F(Queue, ItemsQueuedWhileABatchIsUnansweredWaitForItsReplyAndNothingIsSentTwice) {
    server.SetReplyMode(GameServerReply::Slow);
    // The frames run while waiting take a few milliseconds, far less than the 300 ms delay, so the
    // first batch is still unanswered when the checks are made.
    server.SetSlowDelay(std::chrono::milliseconds(300));
    Probe first, second;
    WebManager::AddItem(Item("Activity", "GetTime", "[]", first));
    Engine::Runtime::RunFrame();
    // The first item left in the frame above, so this one is too late for that batch and has to
    // stay in the wait list.
    WebManager::AddItem(Item("Spree", "GetPlace", "[0,0,0,0,0]", second));
    RunUntil([&] { return server.BatchCount() == 1; });
    RunFrames(3);
    EXPECT_EQ(server.BatchCount(), 1u);
    EXPECT_TRUE(WebManager::IsWaitingReply());
    EXPECT_EQ(WebManager::waitList.size(), 1u);

    server.SetReplyMode(GameServerReply::Normal);
    RunUntil([&] { return second.calls > 0; });
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(first.success && second.success);
    const auto batches = server.Batches();
    // Two batches with one action each show that the second item was held back and that the first
    // was not sent again along with it.
    ASSERT_EQ(batches.size(), 2u);
    ASSERT_EQ(batches[0].actions.size(), 1u);
    EXPECT_EQ(batches[0].actions[0].A, "GetTime");
    ASSERT_EQ(batches[1].actions.size(), 1u);
    EXPECT_EQ(batches[1].actions[0].A, "GetPlace");
}

// Every way a reply can fail; items without an element of their own get NoConnect, and the log
// says which failure it was.
TEST_F(Queue, FailedRepliesCompleteEveryItemOnceWithNoConnect) {
    struct Case {
        GameServerReply mode;
        bool firstGetsElement;
        const char* logged;
    };
    // In the last row the reply has an element for the first item only, so one batch ends with a
    // success and a NoConnect. It has no log text to check, hence the null.
    const Case cases[] = {
        {GameServerReply::Short, false, "a reply too short to be one"},
        {GameServerReply::NotArray, false, "a reply that is not JSON"},
        {GameServerReply::Empty, false, "an empty reply"},
        {GameServerReply::HttpError, false, "HTTP status 5"},
        {GameServerReply::Drop, false, "the connection failed ("},
        {GameServerReply::MissingElements, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        server.SetReplyMode(c.mode);
        // A new capture for each round keeps a message logged by an earlier case from satisfying
        // this one.
        Engine::LogCapture log;
        Probe first, second;
        WebManager::AddItem(Item("Activity", "GetTime", "[]", first));
        WebManager::AddItem(Item("Activity", "GetTime", "[]", second));
        RunUntil([&] { return first.calls && second.calls; });
        // The extra frames would bring out a second completion of an item that has already failed.
        RunFrames(2);
        EXPECT_EQ(first.calls, 1);
        EXPECT_EQ(second.calls, 1);
        EXPECT_EQ(first.success, c.firstGetsElement);
        EXPECT_EQ(first.type, c.firstGetsElement ? WebCallBackType::Success : WebCallBackType::NoConnect);
        EXPECT_FALSE(second.success);
        EXPECT_EQ(second.type, WebCallBackType::NoConnect);
        EXPECT_TRUE(WebManager::sendList.empty());
        if (c.logged) {
            // A failed batch is logged as one warning that names its items in order, followed by
            // the reason. For the HTTP case the text stops after the 5, so any status beginning
            // with 5 matches.
            EXPECT_TRUE(log.Contains(std::string("Activity/GetTime, Activity/GetTime failed: ") + c.logged,
                                     Engine::LogLevel::Warning));
            EXPECT_TRUE(log.Contains("; answered NoConnect", Engine::LogLevel::Warning));
        }
    }
}

TEST_F(Queue, ShortBodiesAndEmptyBodiesCarryTheirLocalisedErrorTexts) {
    Vantor::Foundation::FoundationSeams::ToLocalized.Install([](std::string_view key) {
        return "<" + std::string(key) + ">";
    });
    struct Case {
        GameServerReply mode;
        const char* error;
    };
    for (const Case& c : {Case{GameServerReply::Short, "<WEBREQUESTMANAGER_1>"},
                          Case{GameServerReply::Empty, "<WEBREQUESTMANAGER>"}}) {
        server.SetReplyMode(c.mode);
        std::optional<std::string> error;
        bool done = false;
        Engine::WWWForm form;
        form.AddField("uid", "1001");
        form.AddField("pack", "[]");
        // The request goes straight to the poller, past the queue, because the error text is read
        // from the request itself and a Probe records only what an item carries.
        poller->SendRequest(server.BaseUrl() + VantorTools::GameServer::kApiPath, form, [&](WebRequest& r) {
            error = r.errMsg;
            done = true;
        });
        RunUntil([&] { return done; });
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(Queue, ARequestWithoutAnswerTimesOutInUnscaledTimeEvenWhilePausedAndTheQueueGoesOn) {
    // A fast clock: 5 s of unscaled time pass in a few frames, long before the slow reply.
    Engine::Time::SetClock(std::make_unique<Engine::FixedStepClock>(0.5));
    // At time scale 0 scaled time stands still, so a limit measured in scaled time would never be
    // reached.
    Engine::Time::SetTimeScale(0);
    server.SetReplyMode(GameServerReply::Slow);
    Engine::LogCapture log;
    Probe late;
    WebManager::AddItem(Item("Activity", "GetTime", "[]", late));
    Engine::Runtime::RunFrame();
    const float sent = Engine::Time::unscaledTime();
    // At 0.5 s a frame, nine frames stay just under the limit of 5 s and the tenth reaches it.
    RunFrames(9);  // 4.5 s
    EXPECT_EQ(late.calls, 0);
    RunUntil([&] { return late.calls > 0; });
    EXPECT_GE(Engine::Time::unscaledTime() - sent, 5.0f);  // the transfer may start in the frame it was queued
    EXPECT_FALSE(late.success);
    EXPECT_EQ(late.type, WebCallBackType::TimeOut);
    EXPECT_TRUE(log.Contains("Activity/GetTime failed: no reply within 5 s; answered TimeOut", Engine::LogLevel::Warning));
    // The request that timed out must be gone from the poller, and its late reply must not
    // complete the item again, which the count at the end confirms.
    EXPECT_EQ(poller->requestList.size(), 0u);

    // Real time has to return first: with the fast clock the next request would get only about ten
    // frames for its answer before timing out too.
    Engine::Time::SetClock(std::make_unique<Engine::WallClock>());
    server.SetReplyMode(GameServerReply::Normal);
    Probe next;
    WebManager::AddItem(Item("Activity", "GetTime", "[]", next));
    RunUntil([&] { return next.calls > 0; });
    EXPECT_EQ(late.calls, 1);
    EXPECT_TRUE(next.success);
}

TEST_F(Queue, OneCallbackThrowingLeavesTheOthersOfItsBatchCompleted) {
    Engine::LogCapture log;
    int thrower = 0;
    Probe after;
    // The throwing item is queued ahead of the other one, so its exception comes up while the rest
    // of the batch is still to be completed. It must end up in the log as an error and not stop
    // the loop.
    WebManager::AddItem(std::make_shared<WebItem>("Activity", "GetTime", nullptr, [&](WebItem&) {
        ++thrower;
        throw std::runtime_error("broken caller");
    }));
    WebManager::AddItem(Item("Activity", "GetTime", "[]", after));
    RunUntil([&] { return after.calls > 0; });
    RunFrames(2);
    EXPECT_EQ(thrower, 1);
    EXPECT_EQ(after.calls, 1);
    EXPECT_TRUE(after.success);
    EXPECT_TRUE(log.Contains("broken caller", Engine::LogLevel::Error));
}

TEST_F(Queue, WithoutAnAddressItemsCompleteWithNoConnectAndNothingIsSent) {
    // The fixture has set the address by now, so it is cleared here. The item then completes
    // within a single frame, since there is no reply to wait for.
    Interface::FullApiUrl.clear();
    Probe probe;
    WebManager::AddItem(Item("Activity", "GetTime", "[]", probe));
    Engine::Runtime::RunFrame();
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.type, WebCallBackType::NoConnect);
    EXPECT_TRUE(WebManager::sendList.empty());
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(Queue, ItemsOfARequestDroppedByThePollerFailInsteadOfHangingTheQueue) {
    server.SetReplyMode(GameServerReply::Slow);
    Probe dropped, next;
    WebManager::AddItem(Item("Activity", "GetTime", "[]", dropped));
    Engine::Runtime::RunFrame();
    // The poller forgets the request while the queue still has the item in its send list. The next
    // frame has to complete the item, or the queue would wait for a reply that cannot come.
    poller->Clear();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(dropped.calls, 1);
    EXPECT_EQ(dropped.type, WebCallBackType::NoConnect);

    server.SetReplyMode(GameServerReply::Normal);
    WebManager::AddItem(Item("Activity", "GetTime", "[]", next));
    RunUntil([&] { return next.calls > 0; });
    EXPECT_TRUE(next.success);
    // The count is still 1 after another round trip, so the dropped item was not completed a
    // second time.
    EXPECT_EQ(dropped.calls, 1);
}

TEST_F(Queue, EncryptedPacksAndRepliesRoundTripAndAWrongReplyKeyIsNoReply) {
    // Encryption is switched on separately at each end, and both must agree for the pack and the
    // reply to be readable.
    server.SetEncrypt(true);
    web->isEncrypt = true;
    Probe save;
    WebManager::AddItem(Item("System", "SaveData", R"(["1001","Bike","{\"id\":3}"])", save));
    RunUntil([&] { return save.calls > 0; });
    EXPECT_TRUE(save.success);
    EXPECT_EQ(save.content, R"({"code":0,"result":true})");
    const auto batch = server.Batches().back();
    EXPECT_NE(batch.rawPack.front(), '[');  // Base64, not JSON
    // Decrypting the raw text with the queue's own key and IV must give exactly the pack the
    // server worked with.
    EXPECT_EQ(Vantor::Security::AESUtil::Decrypt(batch.rawPack, WebManager::AESKey(), WebManager::AESIV()),
              batch.pack);
    EXPECT_EQ(server.SavedData("1001", "Bike"), R"({"id":3})");

    // The new key has 16 characters, a valid AES length, so it is the mismatch and not the size
    // that makes the reply unreadable.
    GameServerSettings::Current().ReplyKey = "AnotherKey#16chr";
    Probe wrong;
    WebManager::AddItem(Item("Activity", "GetTime", "[]", wrong));
    RunUntil([&] { return wrong.calls > 0; });
    EXPECT_EQ(wrong.type, WebCallBackType::NoConnect);

    // A pack key of the wrong size fails the batch instead of leaving it unanswered.
    GameServerSettings::Current().AESKey = "short";
    Engine::LogCapture log;
    Probe unsent;
    WebManager::AddItem(Item("Activity", "GetTime", "[]", unsent));
    // One frame is enough here: the pack fails while it is being built, so the item completes
    // without any request.
    Engine::Runtime::RunFrame();
    EXPECT_EQ(unsent.calls, 1);
    EXPECT_EQ(unsent.type, WebCallBackType::NoConnect);
    EXPECT_TRUE(log.Contains("cannot be built", Engine::LogLevel::Error));
}

// Each value that must stay out of the log enters by its own way: the password as a login
// parameter, the level in the data being saved, the coins in the System/Login reply and the uid in
// the Login/Login reply.
TEST_F(Queue, TheLogLeavesOutPasswordsSavedDataAndLoginReplies) {
    web->isShowLog = true;
    server.AddAccount("rider", "s3cret-pw", "7001");
    server.SetSavedData("1001", "User", "{\"coins\":98765}");
    Engine::LogCapture log;
    Probe login, save, system;
    WebManager::AddItem(Item("Login", "Login", R"(["rider","s3cret-pw"])", login));
    WebManager::AddItem(Item("System", "SaveData", R"(["1001","Hero","{\"lv\":4242}"])", save));
    WebManager::AddItem(Item("System", "Login", R"(["1001","2000"])", system));
    RunUntil([&] { return login.calls && save.calls && system.calls; });

    // The callback still gets the full reply; only what is logged is cut down.
    EXPECT_EQ(login.content, R"({"code":0,"result":"7001"})");
    // These two show that logging was on and that the account name is kept, so the missing values
    // below are not just the result of an empty log.
    EXPECT_TRUE(log.Contains("Req: "));
    EXPECT_TRUE(log.Contains("rider"));
    for (const char* secret : {"s3cret-pw", "4242", "98765", "7001"}) {
        SCOPED_TRACE(secret);
        EXPECT_FALSE(log.Contains(secret));
    }
}

}  // namespace
