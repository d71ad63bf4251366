/*
 * Turns text into Base64 AES-CBC ciphertext and back, leaving the cipher itself to CipherCore::Run
 * with PKCS#7 padding switched off. The zero padding is therefore added before an encrypting run
 * and stripped after a decrypting one. The byte overloads view their buffer as text and take the
 * same two paths.
 */
#include "foundation/security/AESUtil.h"


namespace Vantor::Security {

namespace {
constexpr size_t kBlock = 16;

Bytes ZeroPadded(std::string_view data) {
    Bytes bytes = ToBytes(data);
    // Rounds up to whole blocks: 5 bytes give (5 + 15) / 16 * 16 = 16, while 16 stay 16 and an
    // empty text stays empty.
    bytes.resize((bytes.size() + kBlock - 1) / kBlock * kBlock, 0);
    return bytes;
}
}  // namespace

std::string AESUtil::Encrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return Base64::Encode(CipherCore::Run(CipherCore::Algorithm::AesCbc, true, ZeroPadded(data), ToBytes(key),
                                          ToBytes(iv), false));
}

Bytes AESUtil::Encrypt(const Bytes& data, std::string_view key, std::string_view iv) {
    return ToBytes(Encrypt(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), key, iv));
}

Bytes AESUtil::DecryptInternal(std::string_view base64, std::string_view key, std::string_view iv) {
    Bytes plain = CipherCore::Run(CipherCore::Algorithm::AesCbc, false, Base64::Decode(base64), ToBytes(key),
                                  ToBytes(iv), false);
    while (!plain.empty() && plain.back() == 0) plain.pop_back();
    return plain;
}

std::string AESUtil::Decrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return ToText(DecryptInternal(data, key, iv));
}

Bytes AESUtil::Decrypt(const Bytes& data, std::string_view key, std::string_view iv) {
    return DecryptInternal(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), key, iv);
}

}  // namespace Vantor::Security
