/*
 * Checks how module records are saved and read back: in the plain and the encrypted local store,
 * through the server in online mode, after failures and from altered text. A test sets the config
 * before `Build` and the stored texts before `StartUp`, because that is when records are read. The
 * fake user module hands out `record` when saved and notes each text it is given in `infos`. Local
 * keys join an id and the module name, as in "u42User".
 */
#include <gtest/gtest.h>

#include "ClientFixture.h"
#include "client/SavedTextStore.h"
#include "engine/platform/AtomicFile.h"
#include "foundation/security/MD5Util.h"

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
    // A reference, so it follows the counter through the reset to zero and the frames below.
    const int& saves = user->saves;
    user->saves = 0;
    user->SaveData();
    user->SaveData();
    user->SaveData();
    EXPECT_EQ(saves, 0);
    // The three requests only marked the module as changed; the one write for all of them happens
    // here.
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
    // Written through the encrypted store, so the start-up has to decode it to hand the module the
    // plain record.
    AesPlayerPrefs::SetString("u1User", "{\"Chapter\":3}");
    ASSERT_FALSE(StartUp());
    EXPECT_EQ(user->infos, (std::vector<std::string>{"{\"Chapter\":3}"}));

    user->record = "{\"Chapter\":4}";
    user->SaveDataNow();
    EXPECT_FALSE(PlayerPrefs::HasKey("u1User"));
    const std::string stored = AesPlayerPrefs::StoredText("u1User").value_or("");
    // Checked before the search below, which would also pass on an empty text.
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("Chapter"), std::string::npos);
    EXPECT_EQ(AesPlayerPrefs::GetString("u1User", ""), "{\"Chapter\":4}");
}

TEST_F(ClientFixture, OnlineModeLoadsTheLocalCopyWhenTheServerHasNoneAndSendsItAtOnce) {
    configJson = kOnlineConfig;
    Build();
    // Two ids are in play: the device id forms the local key "devUser", while the login id "acc"
    // goes to the server with the save.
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
    // The object has no entry for User, so that module falls back to its local copy. Item has an
    // entry, though an empty one, and nothing is sent for it.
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
    // A text that came from the server is not sent back to it.
    EXPECT_EQ(sent, 0);

    // Neither the server nor the local store has a record now. The module is given an empty text,
    // and this fresh start must not be sent as if it were a change.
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
    ClientEvents::Notice.Subscribe("test", [&](const std::string& text) {
        ++tips;
        EXPECT_EQ(text, "GAMECLIENT_CLIENTMODULE_SAVEDATANOW");
    });
    ClientSeams::SystemSaveData.Install([&](const std::string&, const std::string&, const std::string&,
                                      std::function<void(bool)> done) {
        ++calls;
        // Answers within the call, with the value `serverUp` has at that moment, so setting the
        // flag later lets the next try succeed.
        done(serverUp);
    });
    user->SaveData();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(user->IsDirty());  // still to be saved
    Engine::Runtime::RunFrames(30);  // half a second: within the first wait
    EXPECT_EQ(calls, 1);
    // The tries fall at about 0, 1 and 3 s. By now 4.5 s have passed and the next, longer wait is
    // still running, so the count is 3; the three failures together raised one notice.
    Engine::Runtime::RunFrames(60 * 4);  // waits of 1 s, then 2 s
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(tips, 1);
    serverUp = true;
    Engine::Runtime::RunFrames(60 * 5);
    // The waiting try comes due within these five seconds. Its success clears the mark and the
    // failure count, so no fifth call follows.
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
    // The new object has to cancel this request; sending it would put Chapter 1 over the server's
    // Chapter 5.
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
    // The text moves to a key of its own, so saving the fresh record under "u7User" later does not
    // overwrite it.
    EXPECT_EQ(PlayerPrefs::GetString(ClientModule::UnreadableKey("u7User")), "{broken");
    EXPECT_FALSE(PlayerPrefs::HasKey("u7User"));
}

TEST_F(ClientFixture, UndecodableEncryptedValueIsKeptAsideAndTheModuleStartsFresh) {
    configJson = kEncryptedConfig;
    Build();
    PlayerPrefs::SetString("SDKLoginUid", "u8");
    // Put in through the plain store under the encrypted store's key, because writing it through
    // the encrypted store would make it decodable.
    PlayerPrefs::SetString(AesPlayerPrefs::StoredKey("u8User"), "not base64 at all!");
    Engine::LogCapture log;
    ASSERT_FALSE(StartUp());
    EXPECT_EQ(user->infos, (std::vector<std::string>{""}));
    EXPECT_TRUE(log.Contains("cannot be decoded", Engine::LogLevel::Error));
    // The raw text was itself stored encrypted under the new key, so reading it back decodes to
    // exactly what was found.
    EXPECT_EQ(AesPlayerPrefs::GetString(ClientModule::UnreadableKey("u8User"), ""), "not base64 at all!");
    EXPECT_FALSE(AesPlayerPrefs::StoredText("u8User"));
}

TEST_F(ClientFixture, ALocalSaveThatFailsKeepsTheChangeAndIsTriedAgain) {
    struct Case {
        const char* name;
        std::function<void(ClientTests::FakeUser&)> breakIt;
    };
    const Case cases[] = {
        {"full disk", [](ClientTests::FakeUser&) { Engine::FailNextAtomicWriteAfterForTests(3); }},
        {"record that throws", [](ClientTests::FakeUser& u) { u.failToJson = true; }},
    };
    int tips = 0;
    ClientEvents::Notice.Subscribe("test", [&](const std::string& text) {
        ++tips;
        EXPECT_EQ(text, "GAMECLIENT_CLIENTMODULE_SAVEDATANOW");
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Runtime::Reset();
        Build();
        PlayerPrefs::SetString("SDKLoginUid", "u3");
        user->record = "{\"Chapter\":1}";
        ASSERT_FALSE(StartUp());
        // Puts Chapter 1 on disk first, so the later check can tell a retried save from an old
        // value.
        user->SaveDataNow();
        tips = 0;
        Engine::LogCapture log;
        user->record = "{\"Chapter\":2}";
        c.breakIt(*user);
        user->SaveDataNow();
        EXPECT_TRUE(user->IsDirty());
        EXPECT_EQ(user->SaveFailures(), 1);
        EXPECT_EQ(tips, 1);
        EXPECT_TRUE(log.Contains("User could not be saved", Engine::LogLevel::Error));
        // The failed write was a single event, but this flag stays set until it is cleared, and
        // the retry needs it off.
        user->failToJson = false;
        Engine::Runtime::RunFrames(90);  // the first wait is 1 s
        EXPECT_FALSE(user->IsDirty());
        EXPECT_EQ(user->SaveFailures(), 0);
        // Dropping the values in memory and opening the folder again makes the check read the
        // file.
        PlayerPrefs::ResetForTests();
        PlayerPrefs::SetFolderForTests(dir.string());
        EXPECT_EQ(PlayerPrefs::GetString("u3User"), "{\"Chapter\":2}");  // on disk
    }
}

TEST_F(ClientFixture, ASavedTextThatDoesNotMatchItsDigestIsReadFromTheLastGoodCopyOrKeptAside) {
    for (const bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "plain");
        Engine::Runtime::Reset();
        configJson = encrypted ? kEncryptedConfig : ClientTests::kSingleConfig;
        Build();
        PlayerPrefs::SetString("SDKLoginUid", "u5");
        ASSERT_FALSE(StartUp());
        user->record = "{\"Coin\":100}";
        user->SaveDataNow();
        auto read = [&](const std::string& key) {
            return encrypted ? AesPlayerPrefs::GetString(key, "") : PlayerPrefs::GetString(key, "");
        };
        auto write = [&](const std::string& key, const std::string& text) {
            encrypted ? AesPlayerPrefs::SetString(key, text) : PlayerPrefs::SetString(key, text);
        };
        // The digest is taken from the plain text in both modes and lies under its own key beside
        // the record.
        EXPECT_EQ(read(ClientModule::DigestKey("u5User")), Vantor::Security::MD5Util::GetMD5("{\"Coin\":100}"));

        // Damage that still reads as a record: one digit changed. The store's last good copy
        // still holds the text as saved, and it is read from there.
        write("u5User", "{\"Coin\":900}");
        // The digest still belongs to the text with 100, and records are compared with it at
        // start-up, so the client is built anew.
        Engine::Runtime::Reset();
        Build();
        {
            Engine::LogCapture log;
            ASSERT_FALSE(StartUp());
            EXPECT_EQ(user->infos, (std::vector<std::string>{"{\"Coin\":100}"}));
            EXPECT_TRUE(log.Contains("read from the last good copy", Engine::LogLevel::Warning));
            // The good text was also written back under its own key, not just handed to the
            // module.
            EXPECT_EQ(read("u5User"), "{\"Coin\":100}");
        }

        // Without the copy: kept aside, and the module starts fresh.
        write("u5User", "{\"Coin\":900}");
        // Removes the last good copy, which leaves the altered text with nothing to be replaced
        // by.
        std::filesystem::remove(PlayerPrefs::FilePath() + ".bak");
        Engine::Runtime::Reset();
        Build();
        Engine::LogCapture log;
        ASSERT_FALSE(StartUp());
        EXPECT_EQ(user->infos, (std::vector<std::string>{""}));
        EXPECT_TRUE(log.Contains("does not match its digest", Engine::LogLevel::Error));
        EXPECT_EQ(read(ClientModule::UnreadableKey("u5User")).empty(), false);
        EXPECT_EQ(read("u5User"), "");
        // The digest goes along with the text. If it stayed, a text stored later under this key
        // would be measured against the old one.
        EXPECT_EQ(read(ClientModule::DigestKey("u5User")), "");

        // A text saved before digests were kept is read as it is.
        write("u5User", "{\"Coin\":7}");
        // No digest is left from the step before, so there is nothing to compare and the text is
        // accepted.
        Engine::Runtime::Reset();
        Build();
        ASSERT_FALSE(StartUp());
        EXPECT_EQ(user->infos, (std::vector<std::string>{"{\"Coin\":7}"}));
    }
}

TEST_F(ClientFixture, ModulesSavedTogetherReachTheStoreInOneWriteOrNotAtAll) {
    Build();
    PlayerPrefs::SetString("SDKLoginUid", "u7");
    ASSERT_FALSE(StartUp());
    auto onDisk = [&](const std::string& key) {
        // Forgets what is in memory and loads the folder again, so the result shows what reached
        // the file.
        PlayerPrefs::ResetForTests();
        PlayerPrefs::SetFolderForTests(dir.string());
        return PlayerPrefs::GetString(key, "<none>");
    };
    user->SaveDataNow();
    user->record = "{\"Chapter\":2}";
    user->SaveData();
    item->SaveData();

    // The write is cut short, as a kill or a full disk would: neither change reaches the file.
    Engine::FailNextAtomicWriteAfterForTests(40);
    EXPECT_FALSE(ClientModule::SaveTogether({user, item}));
    // Both stay marked as changed, including the one whose record was fine, because the write
    // counts for the whole group.
    EXPECT_TRUE(user->IsDirty());
    EXPECT_TRUE(item->IsDirty());
    EXPECT_EQ(onDisk("u7User"), "{\"Chapter\":1}");
    // Item had not been saved before, so a partial write would show up as a value here.
    EXPECT_EQ(onDisk("u7Item"), "<none>");

    // Whole: both, with their digests, in the one write.
    user->record = "{\"Chapter\":3}";
    EXPECT_TRUE(ClientModule::SaveTogether({user, item}));
    EXPECT_FALSE(user->IsDirty());
    EXPECT_FALSE(item->IsDirty());
    EXPECT_EQ(onDisk("u7User"), "{\"Chapter\":3}");
    EXPECT_NE(onDisk("u7Item"), "<none>");
    EXPECT_EQ(onDisk(ClientModule::DigestKey("u7User")), Vantor::Security::MD5Util::GetMD5("{\"Chapter\":3}"));

    // A record that cannot be written is left out; the others are stored.
    user->failToJson = true;
    user->record = "{\"Chapter\":4}";
    // The null entry is passed over. The result is false because of the user record alone, which
    // stays marked while its earlier text remains on disk.
    EXPECT_FALSE(ClientModule::SaveTogether({user, item, nullptr}));
    EXPECT_TRUE(user->IsDirty());
    EXPECT_FALSE(item->IsDirty());
    EXPECT_EQ(onDisk("u7User"), "{\"Chapter\":3}");
}
