#include "client/ClientModule.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "client/Client.h"
#include "client/DataDef.h"
#include "client/ModConfig.h"
#include "client/SavedTextStore.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/FoundationSeams.h"

namespace GameClient {

using Engine::PlayerPrefs;

namespace {

constexpr std::string_view kPrefix = "GameClient.Mod";
constexpr double kLongestRetryWait = 60.0;

struct SaveMode {
    bool single = false;
    bool encrypted = false;
};

SaveMode CurrentSaveMode() {
    SaveMode m;
    if (Client::Ins && Client::Ins->HasModule(ModuleSlot::Config)) {
        m.single = Client::Config()->SingleMode;
        m.encrypted = Client::Config()->PackEncrypt;
    }
    return m;
}

std::string LoginUidKey() { return PlayerPrefs::GetString(std::string(DataDef::UidSaveKey), ""); }

void Store(const std::string& key, const std::string& text, bool encrypted) {
    if (encrypted)
        AesPlayerPrefs::SetString(key, text);
    else
        PlayerPrefs::SetString(key, text);
}

void Forget(const std::string& key, bool encrypted) {
    if (encrypted)
        AesPlayerPrefs::DeleteKey(key);
    else
        PlayerPrefs::DeleteKey(key);
}

}  // namespace

const std::string& ClientModule::ModuleName() {
    if (_moduleName.empty()) {
        // A subclass of a module (a stand-in in tests) keeps the name of the module it stands in for.
        const Engine::TypeInfo* type = &GetType();
        for (const Engine::TypeInfo* t = type; t; t = t->base)
            if (t->name.starts_with(kPrefix)) {
                type = t;
                break;
            }
        _moduleName = type->name;
        if (auto at = _moduleName.find(kPrefix); at != std::string::npos) _moduleName.erase(at, kPrefix.size());
    }
    return _moduleName;
}

void ClientModule::Update() {
    if (!_isDirty) return;
    if (saveFailures_ > 0 && Engine::Time::realtimeSinceStartupAsDouble() < retryAt_) return;
    SaveDataNow();
}

void ClientModule::SaveData() { _isDirty = true; }

bool ClientModule::ReadStored(const std::string& key, bool encrypted, std::string& text) {
    text.clear();
    if (!encrypted) {
        text = PlayerPrefs::GetString(key, "");
        return true;
    }
    try {
        text = AesPlayerPrefs::GetString(key, "");
        return true;
    } catch (const std::exception& e) {
        const std::string raw = AesPlayerPrefs::StoredText(key).value_or("");
        Engine::Debug::LogError("[Client] Saved data of " + ModuleName() + " cannot be decoded (" + e.what() +
                                "); kept aside, the module starts fresh");
        AesPlayerPrefs::SetString(UnreadableKey(key), raw);
        AesPlayerPrefs::DeleteKey(key);
        PlayerPrefs::Save();
        return false;
    }
}

void ClientModule::LoadSavedText(const std::string& text, const std::string& key, bool encrypted, bool stored) {
    if (text.empty()) {
        InitInfo(text);
        return;
    }
    try {
        InitInfo(text);
        return;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[Client] Saved data of " + ModuleName() + " cannot be read (" + e.what() +
                                "); kept aside, the module starts fresh");
    }
    Store(UnreadableKey(key), text, encrypted);
    if (stored) Forget(key, encrypted);
    PlayerPrefs::Save();
    InitInfo(std::string());
}

void ClientModule::ReadData(const JObjectRef& info) {
    const std::string& name = ModuleName();
    const SaveMode mode = CurrentSaveMode();
    std::string text;
    if (mode.single) {
        const std::string key = LoginUidKey() + name;
        ReadStored(key, mode.encrypted, text);
        Client::Log("<color=green> [Read] </color>" + name + " : " + text);
        LoadSavedText(text, key, mode.encrypted, true);
        return;
    }
    if (info) text = (*info)[name]->OptString(std::string());
    Client::Log("<color=green> [Read] </color>" + name + " : " + text);
    const std::string localKey = ClientSeams::DeviceId() + name;
    if (text.empty()) {
        std::string local;
        if (ReadStored(localKey, mode.encrypted, local) && !local.empty()) {
            LoadSavedText(local, localKey, mode.encrypted, true);
            SaveDataNow();
            return;
        }
    }
    LoadSavedText(text, localKey, mode.encrypted, false);
}

void ClientModule::SaveDataNow() {
    ModUser* user = Client::Ins ? Client::User() : nullptr;
    const std::string text = ToJson(user ? &user->UserInfo : nullptr);
    const SaveMode mode = CurrentSaveMode();
    // Cleared before the server call: its answer may come at once and mark the module dirty again.
    _isDirty = false;
    if (mode.single) {
        const std::string key = LoginUidKey() + ModuleName();
        Client::Log("<color=purple> [Save] </color>" + key + " : " + text);
        Store(key, text, mode.encrypted);
        PlayerPrefs::Save();
        return;
    }
    Client::Log("<color=purple> [Save] </color>" + ModuleName() + " : " + text);
    Engine::Ref<ClientModule> self(this);
    ClientSeams::SystemSaveData(ClientSeams::LoginUserId(), ModuleName(), text, [self](bool ok) {
        if (ClientModule* m = self.get()) m->OnServerSaved(ok);
    });
}

void ClientModule::OnServerSaved(bool ok) {
    if (ok) {
        saveFailures_ = 0;
        return;
    }
    // The change is kept: the module saves again, waiting 1, 2, 4 ... up to 60 seconds between tries
    // so that a server that is down is not called every frame. The tip shows once per run of failures.
    if (saveFailures_ == 0)
        ClientSeams::ShowTip(Vantor::Foundation::FoundationSeams::ToLocalized("GAMECLIENT_CLIENTMODULE_SAVEDATANOW"));
    ++saveFailures_;
    const double wait = std::min(kLongestRetryWait, std::pow(2.0, std::min(saveFailures_ - 1, 6)));
    retryAt_ = Engine::Time::realtimeSinceStartupAsDouble() + wait;
    _isDirty = true;
}

}  // namespace GameClient
