/*
 * Checks a preferences layer that hashes each key and encrypts each value before handing both to
 * the plain PlayerPrefs store. Values are kept as text, so a getter of one type can read what a
 * setter of another wrote, and returns the caller's default if the text does not parse.
 * PlayerPrefs is shared static state, so the fixture points it at a temporary folder and resets it
 * after each test.
 */
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/security/AESUtil.h"
#include "foundation/security/KeyAssets.h"
#include "foundation/security/PlayerPrefsAES.h"

using Engine::PlayerPrefs;
using Vantor::Security::PlayerPrefsAES;

namespace {

class PlayerPrefsAESTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The corrupt entries below log errors on purpose; the console is silenced until TearDown.
        Engine::Debug::SetConsoleEnabled(false);
        PlayerPrefs::SetFolderForTests(dir.path().string());
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // Members are destroyed after TearDown, so the store is reset while its folder still exists.
    VantorTest::TempDir dir;
};

TEST_F(PlayerPrefsAESTest, NeitherKeyNorValueIsStoredReadably) {
    PlayerPrefsAES::SetString("isReadUserAgreement", "secret text");
    // The same on every run and device: the MD5 of the key in lower-case hex.
    EXPECT_EQ(PlayerPrefsAES::StoredKey("isReadUserAgreement"), "d7b161a476a2f51ee16d30e24d3d8e0e");
    EXPECT_FALSE(PlayerPrefs::HasKey("isReadUserAgreement"));
    const std::string raw = PlayerPrefs::GetString(PlayerPrefsAES::StoredKey("isReadUserAgreement"));
    EXPECT_EQ(raw.find("secret"), std::string::npos);
    // Decrypting by hand ties the stored format to the default key and IV; changing either would
    // make existing saves unreadable.
    EXPECT_EQ(Vantor::Security::AESUtil::Decrypt(raw, Vantor::Security::AESKey::DefaultKey(),
                                                 Vantor::Security::AESKey::DefaultIV()),
              "secret text");
    EXPECT_EQ(PlayerPrefsAES::GetString("isReadUserAgreement", "x"), "secret text");

    // The next run reads what this one saved.
    ASSERT_TRUE(PlayerPrefs::Save());
    // Setting the same folder again stands in for a restart, so Save has to come first.
    PlayerPrefs::SetFolderForTests(dir.path().string());
    EXPECT_EQ(PlayerPrefsAES::GetString("isReadUserAgreement", "x"), "secret text");
}

TEST_F(PlayerPrefsAESTest, ValuesReadBackAsAnyTypeTheirTextParsesAs) {
    PlayerPrefsAES::SetInt("n", 5);
    EXPECT_EQ(PlayerPrefsAES::GetLong("n", 0), 5);
    EXPECT_EQ(PlayerPrefsAES::GetFloat("n", 0), 5.0f);
    EXPECT_TRUE(PlayerPrefsAES::GetBool("n", true));  // "5" is no boolean: the default
    EXPECT_FALSE(PlayerPrefsAES::GetBool("n", false));

    PlayerPrefsAES::SetLong("big", 1LL << 40);
    EXPECT_EQ(PlayerPrefsAES::GetLong("big", 0), 1LL << 40);
    // 1 << 40 is 1099511627776, far above the int limit of 2147483647; the result is the default,
    // not a truncated number.
    EXPECT_EQ(PlayerPrefsAES::GetInt("big", -1), -1);  // out of range for an int

    PlayerPrefsAES::SetFloat("f", 0.8f);
    EXPECT_EQ(PlayerPrefsAES::GetString("f", ""), "0.8");
    EXPECT_EQ(PlayerPrefsAES::GetFloat("f", 0), 0.8f);
    // "0.8" is not cut to 0: text that is no whole number gives the default 7.
    EXPECT_EQ(PlayerPrefsAES::GetInt("f", 7), 7);
    PlayerPrefsAES::SetDouble("d", 0.1);
    // Exact equality holds only if the stored text carries enough digits to restore the same
    // double.
    EXPECT_EQ(PlayerPrefsAES::GetDouble("d", 0), 0.1);

    PlayerPrefsAES::SetBool("b", false);
    EXPECT_EQ(PlayerPrefsAES::GetString("b", ""), "False");
    EXPECT_FALSE(PlayerPrefsAES::GetBool("b", true));
    // Reading a boolean ignores case and surrounding spaces.
    PlayerPrefsAES::SetString("b", " tRUE ");
    EXPECT_TRUE(PlayerPrefsAES::GetBool("b", false));

    EXPECT_EQ(PlayerPrefsAES::GetInt("missing", 3), 3);
    EXPECT_TRUE(PlayerPrefsAES::GetBool("missing", true));
}

TEST_F(PlayerPrefsAESTest, EmptyAndCorruptEntriesReadAsTheDefault) {
    PlayerPrefsAES::SetString("empty", "");
    EXPECT_TRUE(PlayerPrefs::HasKey(PlayerPrefsAES::StoredKey("empty")));
    // The entry exists but reads as the default, so a caller of GetString cannot tell an empty
    // value from a missing one.
    EXPECT_EQ(PlayerPrefsAES::GetString("empty", "opt"), "opt");

    // Three kinds of damage: text outside the base64 alphabet, then valid base64 of 3 and of 8
    // bytes, both shorter than one 16-byte AES block.
    for (const char* bad : {"not base64 at all!", "AAAA", "QUJDREVGR0g="}) {
        PlayerPrefs::SetString(PlayerPrefsAES::StoredKey("save"), bad);
        Engine::LogCapture log;
        EXPECT_EQ(PlayerPrefsAES::GetString("save", "opt"), "opt") << bad;
        EXPECT_EQ(PlayerPrefsAES::GetInt("save", 9), 9) << bad;
        // The message names the readable key, since the hashed one would tell a reader of the log
        // nothing.
        EXPECT_TRUE(log.Contains("\"save\" is corrupt", Engine::LogLevel::Error)) << bad;
    }
}

}  // namespace
