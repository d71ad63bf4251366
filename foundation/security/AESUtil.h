#pragma once
// AES (CBC, zero padding, the given IV for every message); ciphertext travels as Base64 text.
#include <string>
#include <string_view>

#include "foundation/security/CipherCore.h"
#include "foundation/security/CipherFileUtil.h"

namespace Vantor::Security {

class AESUtil {
public:
    // Base64 of the ciphertext of the text's UTF-8 bytes.
    static std::string Encrypt(std::string_view data, std::string_view key, std::string_view iv);
    // The UTF-8 bytes of that Base64 text (not the raw ciphertext).
    static Bytes Encrypt(const Bytes& data, std::string_view key, std::string_view iv);
    static std::string Decrypt(std::string_view data, std::string_view key, std::string_view iv);
    // Takes the UTF-8 bytes of a Base64 text.
    static Bytes Decrypt(const Bytes& data, std::string_view key, std::string_view iv);

private:
    // Trailing zero bytes are padding and are dropped, so a plaintext's own trailing zeros go too.
    static Bytes DecryptInternal(std::string_view base64, std::string_view key, std::string_view iv);
};

using AESFileUtil = CipherFileUtil<AESUtil>;

}  // namespace Vantor::Security
