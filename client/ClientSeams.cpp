/*
 * Reads and writes encrypted player preferences, and supplies the functions that ClientSeams falls
 * back on when no service is installed. Both the plain and the last-good reads find an entry by
 * its stored key and decrypt what they find. The login id falls back to the device id, which is
 * cached for the process after its first read.
 */
#include "client/ClientSeams.h"

#include <cstdio>

#include "client/DataDef.h"
#include "client/Defines.h"
#include "client/SavedTextStore.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "foundation/security/AESUtil.h"
#include "foundation/security/KeyAssets.h"
#include "foundation/security/PlayerPrefsAES.h"

namespace GameClient {

using Engine::PlayerPrefs;

std::string AesPlayerPrefs::StoredKey(const std::string& key) { return Vantor::Security::PlayerPrefsAES::StoredKey(key); }

// A missing entry and an empty one both give `def`, without a decrypt. StoredText is the call that
// tells the two apart.
std::string AesPlayerPrefs::GetString(const std::string& key, const std::string& def) {
    const std::string stored = PlayerPrefs::GetString(StoredKey(key), "");
    if (stored.empty()) return def;
    return Vantor::Security::AESUtil::Decrypt(stored, Vantor::Security::AESKey::DefaultKey(),
                                              Vantor::Security::AESKey::DefaultIV());
}

void AesPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Vantor::Security::PlayerPrefsAES::SetString(key, value);
}

// Returns the text still encrypted. No value means the key is absent, while an empty string means
// it is there with nothing in it.
std::optional<std::string> AesPlayerPrefs::StoredText(const std::string& key) {
    const std::string stored = StoredKey(key);
    if (!PlayerPrefs::HasKey(stored)) return std::nullopt;
    return PlayerPrefs::GetString(stored, "");
}

void AesPlayerPrefs::DeleteKey(const std::string& key) { PlayerPrefs::DeleteKey(StoredKey(key)); }

std::optional<std::string> AesPlayerPrefs::LastGoodCopyString(const std::string& key) {
    const std::optional<std::string> stored = PlayerPrefs::LastGoodCopyString(StoredKey(key));
    // Absent and empty results pass through unchanged, so only real ciphertext reaches Decrypt.
    if (!stored || stored->empty()) return stored;
    return Vantor::Security::AESUtil::Decrypt(*stored, Vantor::Security::AESKey::DefaultKey(),
                                              Vantor::Security::AESKey::DefaultIV());
}

namespace detail {

namespace {
// A function-local static is built on first use, so the order of static initialisation across
// files does not matter.
std::string& CachedDeviceId() {
    static std::string id;
    return id;
}
}  // namespace

void ForgetDeviceId() { CachedDeviceId().clear(); }

std::string StoredDeviceId() {
    std::string& cached = CachedDeviceId();
    if (!cached.empty()) return cached;
    cached = PlayerPrefs::GetString(std::string(Defines::DEVICE_ID), "");
    if (cached.empty()) {
        cached = Engine::Application::deviceUniqueIdentifier();
        PlayerPrefs::SetString(std::string(Defines::DEVICE_ID), cached);
        // Saved at once, so that later runs read this id from the preference instead of asking the
        // engine again.
        PlayerPrefs::Save();
    }
    return cached;
}

std::string StoredLoginUid() {
    std::string uid = PlayerPrefs::GetString(std::string(DataDef::UidSaveKey), "");
    // Asks the seam rather than StoredDeviceId, so an installed service's device id takes
    // precedence.
    return uid.empty() ? ClientSeams::DeviceId() : uid;
}

std::optional<std::string> EngineText(const std::string& path) {
    if (auto* asset = Engine::Resources::Load<Engine::TextAsset>(path)) return asset->text();
    return std::nullopt;
}

bool SceneKnown(const std::string& name) { return Engine::SceneManager::SceneExists(name); }

Engine::Object* EngineTexture(const std::string& path) {
    return Engine::Resources::Load(path, Engine::Object::StaticType());
}

}  // namespace detail

}  // namespace GameClient
