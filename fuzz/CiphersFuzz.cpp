// Any bytes through Base64, AES and DES decoding: only the ciphers' own errors come out, and what is
// encoded or encrypted decodes back to itself.
#include <string>

#include "FuzzSupport.h"
#include "foundation/security/AESUtil.h"
#include "foundation/security/CipherCore.h"
#include "foundation/security/DESUtil.h"

using namespace Vantor::Security;

namespace {
constexpr const char* kAesKey = "0123456789abcdef";
constexpr const char* kAesIV = "fedcba9876543210";
constexpr const char* kDesKey = "12345678";
constexpr const char* kDesIV = "87654321";

template <class F>
void Refused(F&& f) {
    try {
        f();
    } catch (const CryptographicException&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view input = Fuzz::Text(data, size);
    const Bytes bytes(data, data + size);

    Refused([&] {
        const Bytes decoded = Base64::Decode(input);
        if (Base64::Decode(Base64::Encode(decoded)) != decoded) Fuzz::Fail("Base64 round trip");
    });
    Refused([&] { (void)AESUtil::Decrypt(input, kAesKey, kAesIV); });
    Refused([&] { (void)AESUtil::Decrypt(bytes, kAesKey, kAesIV); });
    Refused([&] { (void)DESUtil::Decrypt(input, kDesKey, kDesIV); });
    Refused([&] { (void)DESUtil::Decrypt(bytes, kDesKey, kDesIV); });
    // Keys and IVs of the wrong size are errors too.
    if (size < 40) {
        Refused([&] { (void)AESUtil::Decrypt("AAAAAAAAAAAAAAAAAAAAAA==", input, kAesIV); });
        Refused([&] { (void)DESUtil::Decrypt("AAAAAAAAAAA=", kDesKey, input); });
    }

    if (DESUtil::Decrypt(DESUtil::Encrypt(bytes, kDesKey, kDesIV), kDesKey, kDesIV) != bytes)
        Fuzz::Fail("DES round trip");
    // Zero padding: the plaintext's own trailing zero bytes do not come back.
    std::string plain(input);
    while (!plain.empty() && plain.back() == '\0') plain.pop_back();
    if (AESUtil::Decrypt(AESUtil::Encrypt(input, kAesKey, kAesIV), kAesKey, kAesIV) != plain)
        Fuzz::Fail("AES round trip");
    return 0;
}
