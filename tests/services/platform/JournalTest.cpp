// The platform client's event journal against the local platform service: batches of 50 from the
// oldest file, events of an upload in flight kept in the pending file and put after the older ones,
// a pending file left by a killed run, a transport failure against a refusal, and the rotation of
// the current file.
#include "PlatformFixture.h"

using namespace PlatformTests;
using VantorTools::PlatformReply;

namespace {

using Journal = PlatformFixture;

std::vector<int> Numbers(const std::string& batchJson) {
    std::vector<int> n;
    const JRef<JArray> batch = JArray::Parse(batchJson);
    for (const auto& e : *batch) n.push_back((*e)["n"]->OptInt(-1));
    return n;
}

void WriteFile(const std::string& path, const std::string& text) { Vantor::LumoCenter::LumoFiles::Write(path, text); }

TEST_F(Journal, AFileOf120EventsGoesIn50Then50Then20AndIsRewrittenWithTheRestAfterEachReply) {
    std::filesystem::create_directories(EventFolder());
    WriteFile(EventFile(kStart - 50), Events(120));
    Start();  // the full file is not the current one: the open event goes to a new file
    Upload();
    EXPECT_EQ(FileEvents(EventFile(kStart - 50))->Count(), 70);
    Upload();
    EXPECT_EQ(FileEvents(EventFile(kStart - 50))->Count(), 20);
    Upload();
    EXPECT_FALSE(std::filesystem::exists(EventFile(kStart - 50)));
    const auto batches = service.Batches();
    ASSERT_EQ(batches.size(), 3u);
    std::vector<int> sent;
    for (const auto& b : batches) {
        const auto n = Numbers(b);
        sent.insert(sent.end(), n.begin(), n.end());
    }
    EXPECT_EQ(Numbers(batches[0]).size(), 50u);
    EXPECT_EQ(Numbers(batches[1]).size(), 50u);
    EXPECT_EQ(Numbers(batches[2]).size(), 20u);
    std::vector<int> expected(120);
    for (int i = 0; i < 120; ++i) expected[i] = i;
    EXPECT_EQ(sent, expected) << "none lost, none twice";
    // Without an open event the batch carries no application values.
    EXPECT_EQ(service.CallsOf("Report.Upload")[0].params.find("appId"), std::string::npos);

    Upload();  // the current file with the open event, and the application values with it
    const std::string last = service.CallsOf("Report.Upload").back().params;
    EXPECT_NE(last.find(R"("appId":"app-1","pkgType":"desktop","pkgVersion":"7","udid":"dev 1","info":{"model":"test"})"),
              std::string::npos)
        << last;
    EXPECT_TRUE(LumoCenter::GetLogFileIdList().empty());
    EXPECT_EQ(LumoCenter::logList->Count(), 0);
}

TEST_F(Journal, EventsOfAnUploadInFlightWaitInThePendingFileAndFollowTheOlderOnes) {
    Start();
    for (int i = 0; i < 3; ++i) LumoCenter::AddLog(JObject::Parse(R"({"type":"old"})"));
    // The upload fails, late; meanwhile two events come.
    service.Script("Report.Upload", PlatformReply::HttpError().After(std::chrono::milliseconds(300)));
    ASSERT_TRUE(LumoCenter::SendLogs());
    EXPECT_FALSE(LumoCenter::SendLogs()) << "one upload at a time";
    LumoCenter::AddLog(JObject::Parse(R"({"type":"new"})"));
    LumoCenter::AddLog(JObject::Parse(R"({"type":"new"})"));
    const std::string pending = LumoCenter::PathOf(LumoCenter::PATH_LUMO_EVENT_PENDING);
    EXPECT_EQ(FileEvents(pending)->Count(), 2);
    EXPECT_EQ(LumoCenter::logList->Count(), 4) << "the file being sent is not written meanwhile";
    ASSERT_TRUE(RunUntil([] { return !LumoCenter::isSendingLog; }));
    // The sent file stays whole, and the pending events follow its events.
    EXPECT_EQ(JournalTypes(), (std::vector<std::string>{"open", "old", "old", "old", "new", "new"}));
    EXPECT_FALSE(std::filesystem::exists(pending));

    Upload();
    ASSERT_EQ(service.Batches().size(), 1u);
    EXPECT_EQ(JArray::Parse(service.Batches()[0])->Count(), 6);
    EXPECT_TRUE(JournalTypes().empty());

    // A refusal drops the batch all the same.
    LumoCenter::AddLog(JObject::Parse(R"({"type":"e"})"));
    service.Script("Report.Upload", PlatformReply::Refuse("bad batch"));
    Engine::LogCapture log;
    Upload();
    EXPECT_TRUE(JournalTypes().empty());
    EXPECT_TRUE(log.Contains("[LumoCenter] Report error: bad batch", Engine::LogLevel::Error));
}

TEST_F(Journal, APendingFileLeftByAKilledRunIsMergedAtTheNextStart) {
    std::filesystem::create_directories(EventFolder());
    WriteFile(EventFile(kStart - 100), Events(3));
    WriteFile(LumoCenter::PathOf(LumoCenter::PATH_LUMO_EVENT_PENDING), Events(2, 3));
    Start();
    EXPECT_FALSE(std::filesystem::exists(LumoCenter::PathOf(LumoCenter::PATH_LUMO_EVENT_PENDING)));
    const JRef<JArray> events = FileEvents(EventFile(kStart - 100));
    ASSERT_EQ(events->Count(), 6);
    for (int i = 0; i < 5; ++i) EXPECT_EQ((*(*events)[i])["n"]->OptInt(-1), i);
    EXPECT_EQ((*(*events)[5])["type"]->OptString(""), "open");
}

TEST_F(Journal, The51stEventGoesToANewFileNamedByTheTimeAndOldFilesGoAtARotation) {
    std::filesystem::create_directories(EventFolder());
    const std::int64_t old = kStart - LumoCenter::LOG_MAX_AGE;
    const std::int64_t young = kStart - LumoCenter::LOG_MAX_AGE + 1;
    WriteFile(EventFile(old), Events(1));
    WriteFile(EventFile(young), Events(1));
    WriteFile(EventFile(kStart), Events(49));
    Start();  // the open event is the 50th of the newest file
    EXPECT_EQ(FileEvents(EventFile(kStart))->Count(), 50);
    LumoCenter::AddLog(JObject::Parse(R"({"type":"e"})"));
    EXPECT_EQ(LumoCenter::curLogFile, EventFile(kStart + 1)) << "the name of this second was taken";
    EXPECT_FALSE(std::filesystem::exists(EventFile(old))) << "two weeks old, in seconds";
    EXPECT_TRUE(std::filesystem::exists(EventFile(young)));
    for (int i = 0; i < 49; ++i) LumoCenter::AddLog(JObject::Parse(R"({"type":"e"})"));
    LumoCenter::AddLog(JObject::Parse(R"({"type":"e"})"));
    EXPECT_EQ(LumoCenter::curLogFile, EventFile(kStart + 2)) << "two rotations in one second";
    EXPECT_EQ(LumoCenter::GetLogFileIdList(), (std::vector<std::int64_t>{young, kStart, kStart + 1, kStart + 2}));
}

TEST_F(Journal, ABatchWithAnOpenEventWaitsForAnApplicationId) {
    config->appId.clear();
    Start();
    Engine::LogCapture log;
    EXPECT_FALSE(LumoCenter::SendLogs());
    EXPECT_TRUE(log.Contains("[LumoCenter] Report failed: AppID is null", Engine::LogLevel::Error));
    EXPECT_FALSE(LumoCenter::isSendingLog);
    config->appId = "app-1";
    Upload();
    EXPECT_EQ(service.Batches().size(), 1u);
}

}  // namespace
