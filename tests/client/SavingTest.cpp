#include <gtest/gtest.h>

#include "ClientFixture.h"
#include "client/SavedTextStore.h"

using namespace GameClient;
using ClientTests::ClientFixture;
using Engine::PlayerPrefs;

namespace {

const char* kOnlineConfig = R"({"SingleMode":false,"PackEncrypt":false})";
const char* kEncryptedConfig = R"({"SingleMode":true,"PackEncrypt":true})";

}  // namespace

TEST_F(ClientFixture, SeveralSaveRequestsInAFrameWriteOnceInTheNextFrame) {
    Build();
    PlayerPrefs::SetString("SDKLoginUid", "u42");
    ASSERT_FALSE(StartUp());
    const int& saves = user->saves;
    user->saves = 0;
    user->SaveData();
    user->SaveData();
    user->SaveData();
    EXPECT_EQ(saves, 0);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(user->IsDirty());
    EXPECT_EQ(PlayerPrefs::GetString("u42User"), "{\"Chapter\":1}");
    Engine::Runtime::RunFrames(3);
    EXPECT_EQ(saves, 1);
}

TEST_F(ClientFixture, EncryptedSavesAreNeitherReadableNorUnderThePlainKey) {
    configJson = kEncryptedConfig;
    Build();
    PlayerPrefs::SetString("SDKLoginUid", "u1");
    AesPlayerPrefs::SetString("u1User", "{\"Chapter\":3}");
    ASSERT_FALSE(StartUp());
    EXPECT_EQ(user->infos, (std::vector<std::string>{"{\"Chapter\":3}"}));

    user->record = "{\"Chapter\":4}";
    user->SaveDataNow();
    EXPECT_FALSE(PlayerPrefs::HasKey("u1User"));
    const std::string stored = AesPlayerPrefs::StoredText("u1User").value_or("");
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("Chapter"), std::string::npos);
    EXPECT_EQ(AesPlayerPrefs::GetString("u1User", ""), "{\"Chapter\":4}");
}

TEST_F(ClientFixture, OnlineModeLoadsTheLocalCopyWhenTheServerHasNoneAndSendsItAtOnce) {
    configJson = kOnlineConfig;
    Build();
    ClientSeams::DeviceId.Install([] { return std::string("dev"); });
    ClientSeams::LoginUserId.Install([] { return std::string("acc"); });
    PlayerPrefs::SetString("devUser", "{\"Chapter\":9}");
    std::vector<std::vector<std::string>> sent;
    ClientSeams::SystemSaveData.Install([&](const std::string& uid, const std::string& mod, const std::string& data,
                                      std::function<void(bool)> done) {
        sent.push_back({uid, mod, data});
        done(true);
    });
    user->record = "{\"Chapter\":9}";
    client->SetInfoJson(Vantor::Data::Json::JObject::Parse(R"({"Item":"","Other":"x"})"));
    ASSERT_FALSE(StartUp());
    EXPECT_EQ(user->infos, (std::vector<std::string>{"{\"Chapter\":9}"}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<std::string>{"acc", "User", "{\"Chapter\":9}"}));
}

TEST_F(ClientFixture, OnlineModeWithoutServerTextOrLocalCopyStartsEmptyAndSavesNothing) {
    configJson = kOnlineConfig;
    Build();
    int sent = 0;
    ClientSeams::SystemSaveData.Install([&](const std::string&, const std::string&, const std::string&,
                                      std::function<void(bool)> done) {
        ++sent;
        done(true);
    });
    client->SetInfoJson(Vantor::Data::Json::JObject::Parse(R"({"User":"{\"Chapter\":2}"})"));
    ASSERT_FALSE(StartUp());
    EXPECT_EQ(user->infos, (std::vector<std::string>{"{\"Chapter\":2}"}));
    EXPECT_EQ(sent, 0);

    client->SetInfoJson(Vantor::Data::Json::JObject::New());
    Engine::Runtime::RunFrames(30);
    EXPECT_EQ(user->infos.back(), "");
    EXPECT_EQ(sent, 0);
}

TEST_F(ClientFixture, FailedServerSaveKeepsTheChangeAndRetriesWithGrowingWaits) {
    configJson = kOnlineConfig;
    Build();
    ASSERT_FALSE(StartUp());
    int calls = 0;
    int tips = 0;
    bool serverUp = false;
    ClientSeams::ShowTip.Install([&](const std::string& text) {
        ++tips;
        EXPECT_EQ(text, "GAMECLIENT_CLIENTMODULE_SAVEDATANOW");
    });
    ClientSeams::SystemSaveData.Install([&](const std::string&, const std::string&, const std::string&,
                                      std::function<void(bool)> done) {
        ++calls;
        done(serverUp);
    });
    user->SaveData();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(user->IsDirty());  // still to be saved
    Engine::Runtime::RunFrames(30);  // half a second: within the first wait
    EXPECT_EQ(calls, 1);
    Engine::Runtime::RunFrames(60 * 4);  // waits of 1 s, then 2 s
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(tips, 1);
    serverUp = true;
    Engine::Runtime::RunFrames(60 * 5);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(user->IsDirty());
    EXPECT_EQ(user->SaveFailures(), 0);
}

TEST_F(ClientFixture, NewInfoObjectOnAnInitialisedClientReadsTheRecordsAgainBeforeAnySave) {
    configJson = kOnlineConfig;
    Build();
    int sent = 0;
    ClientSeams::SystemSaveData.Install([&](const std::string&, const std::string&, const std::string&,
                                      std::function<void(bool)> done) {
        ++sent;
        done(true);
    });
    client->SetInfoJson(Vantor::Data::Json::JObject::Parse(R"({"User":"{\"Chapter\":1}"})"));
    ASSERT_FALSE(StartUp());
    user->SaveData();  // pending when the new info object arrives
    client->SetInfoJson(Vantor::Data::Json::JObject::Parse(R"({"User":"{\"Chapter\":5}"})"));
    EXPECT_EQ(ClientTests::Journal().front(), "User.ResetInfo");  // resets run last module first
    Engine::Runtime::RunFrames(30);
    EXPECT_EQ(user->infos.back(), "{\"Chapter\":5}");
    EXPECT_EQ(sent, 0);
}

TEST_F(ClientFixture, UnreadableSavedTextIsKeptAsideAndTheModuleStartsFresh) {
    Build();
    PlayerPrefs::SetString("SDKLoginUid", "u7");
    PlayerPrefs::SetString("u7User", "{broken");
    ASSERT_FALSE(StartUp());
    EXPECT_EQ(user->infos, (std::vector<std::string>{""}));
    EXPECT_EQ(PlayerPrefs::GetString(ClientModule::UnreadableKey("u7User")), "{broken");
    EXPECT_FALSE(PlayerPrefs::HasKey("u7User"));
}

TEST_F(ClientFixture, UndecodableEncryptedValueIsKeptAsideAndTheModuleStartsFresh) {
    configJson = kEncryptedConfig;
    Build();
    PlayerPrefs::SetString("SDKLoginUid", "u8");
    PlayerPrefs::SetString(AesPlayerPrefs::StoredKey("u8User"), "not base64 at all!");
    Engine::LogCapture log;
    ASSERT_FALSE(StartUp());
    EXPECT_EQ(user->infos, (std::vector<std::string>{""}));
    EXPECT_TRUE(log.Contains("cannot be decoded", Engine::LogLevel::Error));
    EXPECT_EQ(AesPlayerPrefs::GetString(ClientModule::UnreadableKey("u8User"), ""), "not base64 at all!");
    EXPECT_FALSE(AesPlayerPrefs::StoredText("u8User"));
}
