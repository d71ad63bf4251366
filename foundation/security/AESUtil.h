#pragma once
// AES (CBC, zero padding, the given IV for every message); ciphertext travels as Base64 text.
#include <string>
#include <string_view>

#include "foundation/security/CipherCore.h"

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

class AESFileUtil {
public:
    static void WriteAllText(const std::string& path, std::string_view text, std::string_view key, std::string_view iv);
    static std::string ReadAllText(const std::string& path, std::string_view key, std::string_view iv);
    static void WriteAllBytes(const std::string& path, const Bytes& bytes, std::string_view key, std::string_view iv);
    static Bytes ReadAllBytes(const std::string& path, std::string_view key, std::string_view iv);
};

}  // namespace Vantor::Security
