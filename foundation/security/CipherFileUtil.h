#pragma once
// Whole-file forms of a text cipher: each call reads or writes the file at once, replacing it.
// The byte forms store what the cipher's byte form gives (Base64 text for AES, raw bytes for DES).
#include <string>
#include <string_view>

#include "foundation/security/CipherCore.h"
#include "foundation/security/FileBytes.h"

namespace Vantor::Security {

template <class Cipher>
class CipherFileUtil {
public:
    static void WriteAllText(const std::string& path, std::string_view text, std::string_view key, std::string_view iv) {
        FileBytes::WriteAll(path, Cipher::Encrypt(text, key, iv));
    }
    static std::string ReadAllText(const std::string& path, std::string_view key, std::string_view iv) {
        return Cipher::Decrypt(std::string_view(FileBytes::ReadAll(path)), key, iv);
    }
    static void WriteAllBytes(const std::string& path, const Bytes& bytes, std::string_view key, std::string_view iv) {
        FileBytes::WriteAll(path, ToText(Cipher::Encrypt(bytes, key, iv)));
    }
    static Bytes ReadAllBytes(const std::string& path, std::string_view key, std::string_view iv) {
        return Cipher::Decrypt(ToBytes(FileBytes::ReadAll(path)), key, iv);
    }
};

}  // namespace Vantor::Security
