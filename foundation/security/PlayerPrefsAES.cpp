/*
 * Keeps typed values in the engine's preferences under hashed keys and as encrypted text. The
 * setters turn their value into text and end in SetString; the getters go through Read, which
 * yields nothing for an absent or undecryptable entry, and then fall back to the caller's default.
 * Key and IV come from the default AESKey asset, whose values have to stay the same for earlier
 * entries to be read back.
 */
#include "foundation/security/PlayerPrefsAES.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/security/AESUtil.h"
#include "foundation/security/KeyAssets.h"
#include "foundation/security/MD5Util.h"
#include "foundation/util/NumberFormat.h"

namespace Vantor::Security {

namespace NT = Vantor::Foundation::NumberText;

// The digest depends on the exact bytes, so keys that differ only in letter case are separate
// entries.
std::string PlayerPrefsAES::StoredKey(const std::string& key) { return MD5Util::GetMD5(key); }

void PlayerPrefsAES::SetString(const std::string& key, const std::string& value) {
    Engine::PlayerPrefs::SetString(StoredKey(key), AESUtil::Encrypt(value, AESKey::DefaultKey(), AESKey::DefaultIV()));
}

std::optional<std::string> PlayerPrefsAES::Read(const std::string& key) {
    const std::string stored = Engine::PlayerPrefs::GetString(StoredKey(key), "");
    // An empty value also ends here: zero padding adds no block to it, so its ciphertext and
    // Base64 text are empty as well.
    if (stored.empty()) return std::nullopt;
    // Only a bad entry reads as absent; a missing key asset still fails loudly.
    const std::string aesKey = AESKey::DefaultKey();
    const std::string aesIV = AESKey::DefaultIV();
    try {
        return AESUtil::Decrypt(stored, aesKey, aesIV);
    } catch (const CryptographicException& e) {
        Engine::Debug::LogError("Encrypted preference \"" + key + "\" is corrupt and reads as missing: " + e.what());
    }
    return std::nullopt;
}

std::string PlayerPrefsAES::GetString(const std::string& key, const std::string& opt) {
    return Read(key).value_or(opt);
}

// The text carries no mark of its type: SetInt and SetLong both store 7 as "7".
void PlayerPrefsAES::SetInt(const std::string& key, std::int32_t value) { SetString(key, std::to_string(value)); }
void PlayerPrefsAES::SetLong(const std::string& key, std::int64_t value) { SetString(key, std::to_string(value)); }
void PlayerPrefsAES::SetFloat(const std::string& key, float value) { SetString(key, NT::FormatFloat(value)); }
void PlayerPrefsAES::SetDouble(const std::string& key, double value) { SetString(key, NT::FormatDouble(value)); }
void PlayerPrefsAES::SetBool(const std::string& key, bool value) { SetString(key, value ? "True" : "False"); }

namespace {
// `parse` must return something that can be tested and dereferenced, like an optional. An absent
// entry and a text that does not parse both give `opt`.
template <class T, class Parse>
T ReadAs(const std::optional<std::string>& text, T opt, Parse parse) {
    if (!text) return opt;
    auto v = parse(*text);
    return v ? *v : opt;
}
}  // namespace

std::int32_t PlayerPrefsAES::GetInt(const std::string& key, std::int32_t opt) {
    return ReadAs(Read(key), opt, NT::TryParseInt);
}
std::int64_t PlayerPrefsAES::GetLong(const std::string& key, std::int64_t opt) {
    return ReadAs(Read(key), opt, NT::TryParseLong);
}
float PlayerPrefsAES::GetFloat(const std::string& key, float opt) { return ReadAs(Read(key), opt, NT::TryParseFloat); }
double PlayerPrefsAES::GetDouble(const std::string& key, double opt) {
    return ReadAs(Read(key), opt, NT::TryParseDouble);
}

bool PlayerPrefsAES::GetBool(const std::string& key, bool opt) {
    auto text = Read(key);
    if (!text) return opt;
    std::string t = *text;
    // Takes unsigned char because isspace is undefined for negative char values other than EOF.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    t.erase(t.begin(), std::find_if_not(t.begin(), t.end(), blank));
    // The reverse search stops at the last non-blank and base() points just past it, so " True "
    // ends up as "True". A text of blanks is already empty after the first erase and falls through
    // to `opt`.
    t.erase(std::find_if_not(t.rbegin(), t.rend(), blank).base(), t.end());
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t == "true") return true;
    if (t == "false") return false;
    // Other texts, such as "1" or "yes", count as neither value.
    return opt;
}

}  // namespace Vantor::Security
