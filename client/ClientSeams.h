#pragma once
// Where the client core meets the subsystems built above it (UI, resource loading, native bridge,
// login, game server, player records, encrypted preferences). Each hook has a working stand-in so
// the core runs on its own; the owning subsystem installs its own when it starts. An empty hook
// means "the client's built-in behaviour" where that is said below.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/RegionEnum.h"
#include "engine/core/Object.h"
#include "foundation/json/Json.h"

namespace GameClient {

class UserInfo;

// The encrypted preference store. Reading a value that cannot be decoded throws.
class ISecurePrefs {
public:
    virtual ~ISecurePrefs() = default;
    // The decoded text; `def` when the key is missing or holds the empty text.
    virtual std::string GetString(const std::string& key, const std::string& def) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // The value exactly as stored (still encrypted), none when the key is missing.
    virtual std::optional<std::string> StoredText(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

// The encrypted preference store (`Vantor::Security::PlayerPrefsAES`), except that reading a value
// that does not decode throws, so that start-up can keep the unreadable text aside before it
// starts the module fresh. Saving to disk is left to the caller, as for the plain store.
class AesPlayerPrefs final : public ISecurePrefs {
public:
    std::string GetString(const std::string& key, const std::string& def) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::optional<std::string> StoredText(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    static std::string StoredKey(const std::string& key);
};

using JObjectRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>;

struct ClientSeams {
    // Loading board: text, progress 0..1, whether a hint is shown. Stand-in: logs the progress.
    static std::function<void(const std::string& text, float progress, bool showHint)> ShowLoadingBoard;
    // Short tip. Stand-in: logs a warning.
    static std::function<void(const std::string& text)> ShowTip;

    // Resource facade. Stand-ins: the engine's text assets and its scene list.
    static std::function<std::optional<std::string>(const std::string& path)> LoadText;
    static std::function<bool(const std::string& sceneName)> RequestScene;
    // A texture by resource path, and a sprite of an atlas (atlas manager). Stand-ins: any engine
    // resource at the path; no sprites.
    static std::function<Engine::Object*(const std::string& path)> LoadTexture;
    static std::function<Engine::Object*(const std::string& atlasName, const std::string& spriteName)> GetSprite;

    // Localisation: choose the language from the device. Stand-in: nothing (keys show as themselves).
    static std::function<void()> InitLanguage;

    // Native bridge. NativeInit answers later with the native start configuration merged already;
    // empty: the client answers itself one frame later.
    static std::function<void(std::function<void()> onReady)> NativeInit;
    // Device id. Stand-in: the preference "DeviceID", else the engine's device identifier (stored).
    static std::function<std::string()> DeviceId;
    static std::function<std::string()> ChannelName;
    static std::function<RegionEnum()> CountryId;
    static std::function<std::string()> PkgType;
    static std::function<JObjectRef()> DeviceInfo;

    // Platform service client: subscribes to its remote configuration; the update-check and feedback
    // addresses. Stand-ins: no remote configuration, empty addresses.
    static std::function<void(std::function<void(JObjectRef)>)> SubscribeRemoteConfig;
    static std::function<std::string()> CheckUpdateURL;
    static std::function<std::string()> FeedbackURL;

    // After the native bridge has answered: analytics, then the login. Empty StartLogin: the client's
    // single-player login with the device id, which then enters the game (StartInit).
    static std::function<void()> StartAnalytics;
    static std::function<void()> StartLogin;
    // The logged-in user id. Stand-in: the preference "SDKLoginUid", else the device id.
    static std::function<std::string()> LoginUserId;

    // Game server. Stand-ins answer false at once (no server connection).
    static std::function<void(int channelId, int versionId, int provinceId, int cityId, int networkId,
                              std::function<void(bool)> onDone)>
        GetServerInfo;
    static std::function<void(const std::string& uid, const std::string& modName, const std::string& data,
                              std::function<void(bool)> onDone)>
        SystemSaveData;

    // The player's whole record handed to the modules' text writers. Stand-in: none.
    static std::function<UserInfo*()> UserRecord;

    // The encrypted preference store used when the configuration's PackEncrypt is on.
    static std::shared_ptr<ISecurePrefs> SecurePrefs;

    // Back to the stand-ins (tests).
    static void Reset();
};

}  // namespace GameClient
