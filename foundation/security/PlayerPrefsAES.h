#pragma once
// A typed key-value store on top of the engine's preference store where neither the key nor the
// value is readable: the stored key is the MD5 digest of the key, the stored value the Base64
// AES ciphertext of the value's text (the "AESKey" asset's default key and IV). Numbers are kept
// as their locale-free text and booleans as "True"/"False", so a value written as one type reads
// as another whenever its text parses as that type.
//
// Nothing here saves the store: callers call Engine::PlayerPrefs::Save themselves.
#include <cstdint>
#include <optional>
#include <string>

namespace Vantor::Security {

class PlayerPrefsAES {
public:
    static void SetString(const std::string& key, const std::string& value);
    // `opt` when the entry is missing or empty, and when it does not decrypt (a tampered or
    // corrupt entry is logged and read as absent instead of failing every start-up).
    static std::string GetString(const std::string& key, const std::string& opt);

    static void SetInt(const std::string& key, std::int32_t value);
    static void SetLong(const std::string& key, std::int64_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetDouble(const std::string& key, double value);
    static void SetBool(const std::string& key, bool value);
    // `opt` when missing or not parsable as that type.
    static std::int32_t GetInt(const std::string& key, std::int32_t opt);
    static std::int64_t GetLong(const std::string& key, std::int64_t opt);
    static float GetFloat(const std::string& key, float opt);
    static double GetDouble(const std::string& key, double opt);
    // "true"/"false" in any case, surrounding blanks allowed.
    static bool GetBool(const std::string& key, bool opt);

    // The key under which the engine store keeps `key`'s entry.
    static std::string StoredKey(const std::string& key);

private:
    static std::optional<std::string> Read(const std::string& key);
};

}  // namespace Vantor::Security
