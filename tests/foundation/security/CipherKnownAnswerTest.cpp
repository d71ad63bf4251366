// Answers computed once with tests/foundation/data/security/make_vectors.sh (openssl command line).
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "foundation/security/AESUtil.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/KeyAssets.h"
#include "foundation/security/MD5Util.h"

using namespace Vantor::Security;

namespace {

// The accented letter takes two UTF-8 bytes, which brings the text to exactly 32. That is a whole
// number of blocks for both ciphers: AES adds nothing, while DES adds a full padding block.
const std::string kJson = "{\"Coin\":1200,\"Name\":\"Pilote \xc3\xa9\"}";

// The cipher is stored as Base64 text, the other fields as raw characters.
struct Answer {
    std::string key, iv, plain, cipher;
};

TEST(CipherKnownAnswerTest, AesMatchesOpenSslWithZeroPadding) {
    // The number of key characters picks the AES variant: 16, 24 or 32 bytes for 128, 192 or 256
    // bits. The IV is one block of 16 bytes for all of them.
    const std::string k256 = "0123456789abcdef0123456789abcdef";
    const std::string iv = "fedcba9876543210";
    const std::vector<Answer> answers = {
        {k256, iv, "abcdefghijklmnop", "AnZmvKbcxMKcMa1ibpUUlQ=="},  // 16 bytes: no padding block
        {k256, iv, "abcdefghijklmnopq", "AnZmvKbcxMKcMa1ibpUUldZYKKdOXDHaSxSQp95b9yI="},
        {k256, iv, kJson, "c2wIaTMsiv4cu2OkIw52G/HB2OfWusxDgGh6hTqrj0o="},
        {"0123456789abcdef", iv, "hello", "HtsO5gRwNQBua8vlXwDMMQ=="},
        {"0123456789abcdef01234567", iv, "hello", "Czo75OtDCxrOA6y2cPrRYw=="},
    };
    // Zero padding fills up the last block only, so 16 bytes stay 16, 17 grow to 32 and the 5 of
    // "hello" grow to 16.
    for (const auto& a : answers) {
        SCOPED_TRACE(a.plain);
        EXPECT_EQ(AESUtil::Encrypt(a.plain, a.key, a.iv), a.cipher);
        EXPECT_EQ(AESUtil::Decrypt(a.cipher, a.key, a.iv), a.plain);
        // The byte forms carry the Base64 text, not the raw ciphertext.
        EXPECT_EQ(AESUtil::Encrypt(ToBytes(a.plain), a.key, a.iv), ToBytes(a.cipher));
        // Decrypting bytes likewise expects Base64 text, so the output of the byte form can be
        // passed straight back in.
        EXPECT_EQ(AESUtil::Decrypt(ToBytes(a.cipher), a.key, a.iv), ToBytes(a.plain));
    }
}

TEST(CipherKnownAnswerTest, DesMatchesOpenSslLegacyProvider) {
    // DES works in blocks of 8 and always pads: "hello" fills one block with 3 padding bytes, and
    // 8 bytes of text become 16.
    const std::vector<Answer> answers = {
        {"12345678", "abcdefgh", "12345678", "UUNQKpO/V5PqIT6UtCEilA=="},  // 8 bytes: a whole padding block
        {"12345678", "abcdefgh", "hello", "ejEcumGIUj4="},
        {"12345678", "abcdefgh", kJson, "SxVX2jwb9AGoDrRT7I76G3AJAoCrD/iI9DX5cpA5lW7uKAYr4KSHOw=="},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.plain);
        EXPECT_EQ(DESUtil::Encrypt(a.plain, a.key, a.iv), a.cipher);
        EXPECT_EQ(DESUtil::Decrypt(a.cipher, a.key, a.iv), a.plain);
        // Unlike the AES byte form, this one returns the ciphertext itself, so the expected Base64
        // is decoded before comparing.
        EXPECT_EQ(DESUtil::Encrypt(ToBytes(a.plain), a.key, a.iv), Base64::Decode(a.cipher));  // raw ciphertext
    }
}

TEST(CipherKnownAnswerTest, Md5IsLowerCaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(MD5Util::GetMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5Util::GetMD5(ToBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // The literal already holds the two UTF-8 bytes of the accented letter, and the digest covers
    // them as they stand.
    std::string digest = MD5Util::GetMD5("Pilote \xc3\xa9");
    EXPECT_EQ(digest, "ea5672d14c36fd4e088a145a14ae3cbb");
    EXPECT_TRUE(MD5Util::EqualIgnoreCase(digest, "EA5672D14C36FD4E088A145A14AE3CBB"));
    // Only the last digit differs, so a comparison that stopped early would wrongly pass.
    EXPECT_FALSE(MD5Util::EqualIgnoreCase(digest, "ea5672d14c36fd4e088a145a14ae3cbc"));

    VantorTest::TempDir dir;
    VantorTest::WriteFile(dir / "f", "abc");
    EXPECT_EQ(MD5Util::GetMD5ForFile((dir / "f").string()), "900150983cd24fb0d6963f7d28e17f72");
    // A missing file throws instead of giving the digest of empty content.
    EXPECT_THROW(MD5Util::GetMD5ForFile((dir / "missing").string()), std::runtime_error);
}

TEST(CipherTest, BadInputThrowsCryptographicException) {
    const std::string key = "0123456789abcdef";
    const std::string iv = "fedcba9876543210";
    // Key and IV must have an exact length; neither is padded or cut to fit.
    EXPECT_THROW(AESUtil::Encrypt("x", "short", iv), CryptographicException);
    EXPECT_THROW(AESUtil::Encrypt("x", key, "short"), CryptographicException);
    EXPECT_THROW(AESUtil::Decrypt("not base64!", key, iv), CryptographicException);
    EXPECT_THROW(AESUtil::Decrypt("AAAA", key, iv), CryptographicException);  // 3 bytes: not a whole block
    EXPECT_THROW(DESUtil::Encrypt("x", "1234567", "abcdefgh"), CryptographicException);
    // The right key but a wrong IV leaves the padding unreadable.
    EXPECT_THROW(DESUtil::Decrypt("ejEcumGIUj4=", "12345678", "hgfedcba"), CryptographicException);
    // The byte form takes raw ciphertext, and 3 bytes are not a whole 8-byte block.
    EXPECT_THROW(DESUtil::Decrypt(Bytes{1, 2, 3}, "12345678", "abcdefgh"), CryptographicException);
    // A padding sign may only stand at the end of Base64 text, not before another character.
    EXPECT_THROW(DESUtil::Decrypt("AA=A", "12345678", "abcdefgh"), CryptographicException);
}

TEST(CipherTest, AesDropsTrailingZerosAndRoundTripsText) {
    const std::string key = "0123456789abcdef";
    const std::string iv = "fedcba9876543210";
    for (const std::string& text : std::vector<std::string>{"", "a", "Grand Prix 2 \xe2\x80\x94 fin", std::string(100, 'z')}) {
        EXPECT_EQ(AESUtil::Decrypt(AESUtil::Encrypt(text, key, iv), key, iv), text);
    }
    // Zero bytes are already a whole number of blocks, so no block is added and the result is
    // empty.
    EXPECT_EQ(AESUtil::Encrypt("", key, iv), "");
    // The explicit length of 4 keeps the two zero bytes, which the string constructor would
    // otherwise stop at. Once encrypted they look the same as padding, so decryption strips them
    // too.
    EXPECT_EQ(AESUtil::Decrypt(AESUtil::Encrypt(std::string("ab\0\0", 4), key, iv), key, iv), "ab");
}

TEST(CipherTest, NonAsciiKeyCharactersBecomeQuestionMarks) {
    // There is one question mark per UTF-16 unit: the accented letter is one unit, the emoji is a
    // surrogate pair and gives two. The literal is split because the b would otherwise be read as
    // another digit of the hex escape.
    EXPECT_EQ(DESUtil::AsciiBytes("a\xc3\xa9" "b\xf0\x9f\x98\x80"), ToBytes("a?b??"));
    // The key is 9 bytes in UTF-8 but 8 characters, so it has a valid DES length only after the
    // conversion.
    EXPECT_EQ(DESUtil::Encrypt("hello", "1234567\xc3\xa9", "abcdefgh"), DESUtil::Encrypt("hello", "1234567?", "abcdefgh"));
}

TEST(CipherFileTest, AesFilesHoldBase64AndDesFilesRawCiphertext) {
    VantorTest::TempDir dir;
    const std::string a = (dir / "a").string();
    const std::string d = (dir / "d").string();
    const Bytes data = ToBytes(kJson);
    AESFileUtil::WriteAllBytes(a, data, "0123456789abcdef", "fedcba9876543210");
    EXPECT_EQ(VantorTest::ReadFile(a), "875ZEEMJCOY8a4FbTnCt9OZdZ2nNSbx83La2rTeKeSE=");
    EXPECT_EQ(AESFileUtil::ReadAllBytes(a, "0123456789abcdef", "fedcba9876543210"), data);
    AESFileUtil::WriteAllText(a, "lap", "0123456789abcdef", "fedcba9876543210");  // replaces the file
    EXPECT_EQ(AESFileUtil::ReadAllText(a, "0123456789abcdef", "fedcba9876543210"), "lap");

    DESFileUtil::WriteAllBytes(d, data, "12345678", "abcdefgh");
    // The file holds bytes that are not text, so the expected Base64 is decoded first.
    EXPECT_EQ(ToBytes(VantorTest::ReadFile(d)), Base64::Decode("SxVX2jwb9AGoDrRT7I76G3AJAoCrD/iI9DX5cpA5lW7uKAYr4KSHOw=="));
    EXPECT_EQ(DESFileUtil::ReadAllBytes(d, "12345678", "abcdefgh"), data);
    // The text form differs from the byte form: it writes the Base64 string that the string
    // overload of Encrypt returns. A file must therefore be read back with the same form that
    // wrote it.
    DESFileUtil::WriteAllText(d, "lap", "12345678", "abcdefgh");
    EXPECT_EQ(VantorTest::ReadFile(d), DESUtil::Encrypt("lap", "12345678", "abcdefgh"));
    EXPECT_EQ(DESFileUtil::ReadAllText(d, "12345678", "abcdefgh"), "lap");
    EXPECT_THROW(DESFileUtil::ReadAllText((dir / "missing").string(), "12345678", "abcdefgh"), std::runtime_error);
}

TEST(KeyAssetTest, ShippedKeysHaveTheirFormsAndUnknownAssetsFail) {
    // Empties the cache so that the keys are loaded from their assets here, not left over from an
    // earlier test.
    ClearKeyAssetCache();
    const std::string aesKey = AESKey::DefaultKey();
    // These are the three key lengths AES accepts; the IV lengths below are one block of each
    // cipher, 16 and 8.
    EXPECT_TRUE(aesKey.size() == 16 || aesKey.size() == 24 || aesKey.size() == 32);
    EXPECT_EQ(AESKey::DefaultIV().size(), 16u);
    EXPECT_EQ(DESKey::DefaultKey().size(), 8u);
    EXPECT_EQ(DESKey::DefaultIV().size(), 8u);
    EXPECT_EQ(DESUtil::DefaultDecrypt(DESUtil::DefaultEncrypt(kJson)), kJson);
    EXPECT_EQ(DESUtil::DefaultDecrypt(DESUtil::DefaultEncrypt(ToBytes(kJson))), ToBytes(kJson));
    EXPECT_EQ(AESUtil::Decrypt(AESUtil::Encrypt(kJson, aesKey, AESKey::DefaultIV()), aesKey, AESKey::DefaultIV()), kJson);
    // An unknown asset name throws instead of returning an empty key.
    EXPECT_THROW(AESKey::Key("NoSuchKey"), std::runtime_error);
    EXPECT_THROW(DESKey::IV("NoSuchKey"), std::runtime_error);
}

}  // namespace

#include "foundation/security/WWWFormAESExtention.h"

namespace {

// Stands in for a web form. The helpers accept it without a common base class, so a matching
// AddField is what they need from a form.
struct RecordingForm {
    std::vector<std::pair<std::string, std::string>> fields;
    void AddField(const std::string& name, const std::string& value) { fields.emplace_back(name, value); }
};

TEST(WWWFormAESExtentionTest, FieldsGoOutEncryptedWithTheDefaultKey) {
    RecordingForm form;
    WWWFormAESExtention::AddFieldAES(form, "uid", "10001");
    // This variant encrypts the field name as well, whereas AddFieldAES leaves it readable and
    // encrypts only the value.
    WWWFormAESExtention::AddFieldAESAll(form, "uid", "10001");
    const std::string key = AESKey::DefaultKey();
    const std::string iv = AESKey::DefaultIV();
    ASSERT_EQ(form.fields.size(), 2u);
    EXPECT_EQ(form.fields[0].first, "uid");
    EXPECT_EQ(AESUtil::Decrypt(form.fields[0].second, key, iv), "10001");
    EXPECT_EQ(AESUtil::Decrypt(form.fields[1].first, key, iv), "uid");
    // The same text under the same key and IV gives the same ciphertext, so both calls produce an
    // identical value.
    EXPECT_EQ(form.fields[1].second, form.fields[0].second);
}

}  // namespace
