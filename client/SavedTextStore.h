#pragma once
// The encrypted preference store as the saving of module texts uses it (`PlayerPrefsAES`: each
// entry under the MD5 hex of its key, the AES ciphertext of its value in Base64), except that a
// value that does not decode throws, so that start-up can keep the unreadable text aside before it
// starts the module fresh. Saving to disk is left to the caller, as for the plain store.
#include <optional>
#include <string>

namespace GameClient {

struct AesPlayerPrefs {
    // The decoded text; `def` when the key is missing or holds the empty text.
    static std::string GetString(const std::string& key, const std::string& def);
    static void SetString(const std::string& key, const std::string& value);
    // The value exactly as stored (still encrypted), none when the key is missing.
    static std::optional<std::string> StoredText(const std::string& key);
    // The decoded text the store's last good copy holds; none when it has none. Throws when it
    // does not decode.
    static std::optional<std::string> LastGoodCopyString(const std::string& key);
    static void DeleteKey(const std::string& key);
    static std::string StoredKey(const std::string& key);
};

}  // namespace GameClient
