#include "client/ClientSeams.h"

#include <cstdio>
#include <string_view>

#include "client/DataDef.h"
#include "client/Defines.h"
#include "engine/core/Log.h"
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

std::string AesPlayerPrefs::GetString(const std::string& key, const std::string& def) {
    const std::string stored = PlayerPrefs::GetString(StoredKey(key), "");
    if (stored.empty()) return def;
    return Vantor::Security::AESUtil::Decrypt(stored, Vantor::Security::AESKey::DefaultKey(),
                                              Vantor::Security::AESKey::DefaultIV());
}

void AesPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Vantor::Security::PlayerPrefsAES::SetString(key, value);
}

std::optional<std::string> AesPlayerPrefs::StoredText(const std::string& key) {
    const std::string stored = StoredKey(key);
    if (!PlayerPrefs::HasKey(stored)) return std::nullopt;
    return PlayerPrefs::GetString(stored, "");
}

void AesPlayerPrefs::DeleteKey(const std::string& key) { PlayerPrefs::DeleteKey(StoredKey(key)); }

namespace {

std::string& CachedDeviceId() {
    static std::string id;
    return id;
}

void LogLoadingBoard(const std::string& text, float progress, bool showHint) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", progress);
    Engine::Debug::Log("[LoadingBoard] " + std::string(buf) + (text.empty() ? "" : " " + text));
}

void LogTip(const std::string& text) { Engine::Debug::LogWarning("[Tip] " + text); }

std::optional<std::string> EngineText(const std::string& path) {
    if (auto* asset = Engine::Resources::Load<Engine::TextAsset>(path)) return asset->text();
    return std::nullopt;
}

bool SceneKnown(const std::string& name) { return Engine::SceneManager::SceneExists(name); }

std::string StoredDeviceId() {
    std::string& cached = CachedDeviceId();
    if (!cached.empty()) return cached;
    cached = PlayerPrefs::GetString(std::string(Defines::DEVICE_ID), "");
    if (cached.empty()) {
        cached = Engine::Application::deviceUniqueIdentifier();
        PlayerPrefs::SetString(std::string(Defines::DEVICE_ID), cached);
        PlayerPrefs::Save();
    }
    return cached;
}

std::string StoredLoginUid() {
    std::string uid = PlayerPrefs::GetString(std::string(DataDef::UidSaveKey), "");
    return uid.empty() ? ClientSeams::DeviceId() : uid;
}

void NoServerInfo(int, int, int, int, int, std::function<void(bool)> onDone) {
    if (onDone) onDone(false);
}

void NoServerSave(const std::string&, const std::string&, const std::string&, std::function<void(bool)> onDone) {
    if (onDone) onDone(false);
}

}  // namespace

std::function<void(const std::string&, float, bool)> ClientSeams::ShowLoadingBoard;
std::function<void(const std::string&)> ClientSeams::ShowTip;
std::function<std::optional<std::string>(const std::string&)> ClientSeams::LoadText;
std::function<bool(const std::string&)> ClientSeams::RequestScene;
std::function<Engine::Object*(const std::string&)> ClientSeams::LoadTexture;
std::function<Engine::Object*(const std::string&, const std::string&)> ClientSeams::GetSprite;
std::function<void()> ClientSeams::InitLanguage;
std::function<void(std::function<void()>)> ClientSeams::NativeInit;
std::function<std::string()> ClientSeams::DeviceId;
std::function<std::string()> ClientSeams::ChannelName;
std::function<RegionEnum()> ClientSeams::CountryId;
std::function<std::string()> ClientSeams::PkgType;
std::function<JObjectRef()> ClientSeams::DeviceInfo;
std::function<void(std::function<void(JObjectRef)>)> ClientSeams::SubscribeRemoteConfig;
std::function<std::string()> ClientSeams::CheckUpdateURL;
std::function<std::string()> ClientSeams::FeedbackURL;
std::function<void()> ClientSeams::StartAnalytics;
std::function<void()> ClientSeams::StartLogin;
std::function<std::string()> ClientSeams::LoginUserId;
std::function<void(int, int, int, int, int, std::function<void(bool)>)> ClientSeams::GetServerInfo;
std::function<void(const std::string&, const std::string&, const std::string&, std::function<void(bool)>)>
    ClientSeams::SystemSaveData;
std::function<UserInfo*()> ClientSeams::UserRecord;
std::shared_ptr<ISecurePrefs> ClientSeams::SecurePrefs;

void ClientSeams::Reset() {
    CachedDeviceId().clear();
    ShowLoadingBoard = LogLoadingBoard;
    ShowTip = LogTip;
    LoadText = EngineText;
    RequestScene = SceneKnown;
    LoadTexture = [](const std::string& path) {
        return Engine::Resources::Load(path, Engine::Object::StaticType());
    };
    GetSprite = [](const std::string&, const std::string&) { return static_cast<Engine::Object*>(nullptr); };
    InitLanguage = [] {};
    NativeInit = nullptr;
    DeviceId = StoredDeviceId;
    ChannelName = [] { return std::string(); };
    CountryId = [] { return RegionEnum::UnKnown; };
    PkgType = [] { return std::string(); };
    DeviceInfo = [] { return JObjectRef(); };
    SubscribeRemoteConfig = [](std::function<void(JObjectRef)>) {};
    CheckUpdateURL = [] { return std::string(); };
    FeedbackURL = [] { return std::string(); };
    StartAnalytics = [] {};
    StartLogin = nullptr;
    LoginUserId = StoredLoginUid;
    GetServerInfo = NoServerInfo;
    SystemSaveData = NoServerSave;
    UserRecord = [] { return static_cast<UserInfo*>(nullptr); };
    SecurePrefs = std::make_shared<AesPlayerPrefs>();
}

namespace {
// The stand-ins are in place before any scene object is created.
[[maybe_unused]] const bool kSeamsReady = (ClientSeams::Reset(), true);
}  // namespace

}  // namespace GameClient
