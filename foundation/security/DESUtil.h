#pragma once
// DES (CBC, PKCS#7 padding). Key and IV are 8 ASCII characters; the text forms use Base64
// ciphertext, the byte forms raw ciphertext.
#include <string>
#include <string_view>

#include "foundation/security/CipherCore.h"
#include "foundation/security/CipherFileUtil.h"

namespace Vantor::Security {

class DESUtil {
public:
    static std::string Encrypt(std::string_view text, std::string_view key, std::string_view iv);
    static Bytes Encrypt(const Bytes& bytes, std::string_view key, std::string_view iv);
    static std::string Decrypt(std::string_view text, std::string_view key, std::string_view iv);
    static Bytes Decrypt(const Bytes& bytes, std::string_view key, std::string_view iv);

    // With the "DESKey" asset's key and IV.
    static std::string DefaultEncrypt(std::string_view text);
    static Bytes DefaultEncrypt(const Bytes& bytes);
    static std::string DefaultDecrypt(std::string_view text);
    static Bytes DefaultDecrypt(const Bytes& bytes);

    // Key texts as ASCII bytes: every character outside ASCII becomes "?" (one per UTF-16 unit).
    static Bytes AsciiBytes(std::string_view text);
};

using DESFileUtil = CipherFileUtil<DESUtil>;

}  // namespace Vantor::Security
