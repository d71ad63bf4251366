/*
 * Loads and saves the record of one module as text. ReadData picks the source, the local
 * preferences in single mode or else the server's info object, and LoadSavedText hands the text to
 * the module's InitInfo, setting an unreadable one aside. Changes only mark the module dirty;
 * Update then saves it through SaveDataNow, and each result ends in OnSaved, which plans the retry
 * after a failure. Local texts go into the store first and reach the disk with PlayerPrefs::Save,
 * so several modules can share one write.
 */
#include "client/ClientModule.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <vector>

#include "client/Client.h"
#include "client/ClientEvents.h"
#include "client/DataDef.h"
#include "client/ModConfig.h"
#include "client/SavedTextStore.h"
#include "client/records/ModUser.h"
#include "client/records/RecordChecks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/FoundationSeams.h"
#include "foundation/security/MD5Util.h"

namespace GameClient {

using Engine::PlayerPrefs;

namespace {

constexpr std::string_view kPrefix = "GameClient.Mod";
constexpr double kLongestRetryWait = 60.0;

struct SaveMode {
    bool single = false;
    bool encrypted = false;
};

// Without a client or a configuration module this means server mode and plain text.
SaveMode CurrentSaveMode() {
    SaveMode m;
    if (Client::Ins && Client::Ins->HasModule(ModuleSlot::Config)) {
        m.single = Client::Config()->SingleMode;
        m.encrypted = Client::Config()->PackEncrypt;
    }
    return m;
}

// The key prefix for texts in single mode. It is empty until a login has stored the id, so saving
// earlier would use the bare module name as the key.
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

// The decoded text under `key`, empty when there is none; throws when it does not decode.
std::string Fetch(const std::string& key, bool encrypted) {
    return encrypted ? AesPlayerPrefs::GetString(key, "") : PlayerPrefs::GetString(key, "");
}

// A saved text with its digest beside it, so that damage that still decodes is found when read.
void StoreWithDigest(const std::string& key, const std::string& text, bool encrypted) {
    // The digest is taken from the plain text, so it can be compared after decoding whether or not
    // the store is encrypted.
    Store(key, text, encrypted);
    Store(ClientModule::DigestKey(key), Vantor::Security::MD5Util::GetMD5(text), encrypted);
}

void ForgetWithDigest(const std::string& key, bool encrypted) {
    Forget(key, encrypted);
    Forget(ClientModule::DigestKey(key), encrypted);
}

}  // namespace

// The name is part of the storage keys and the member name in the server's info object, so
// renaming a module's type cuts it off from its saved data. "GameClient.ModItem" gives "Item"; the
// result is worked out once and kept.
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

// Several changes between two updates cost one save. The waiting time holds back only this path; a
// direct SaveDataNow tries at once.
void ClientModule::Update() {
    if (!_isDirty) return;
    if (saveFailures_ > 0 && Engine::Time::realtimeSinceStartupAsDouble() < retryAt_) return;
    SaveDataNow();
}

void ClientModule::SaveData() { _isDirty = true; }

// True with an empty text means nothing was stored; false means the stored text was damaged and
// has been moved aside. A digest that cannot be decoded counts as damage too.
bool ClientModule::ReadStored(const std::string& key, bool encrypted, std::string& text) {
    text.clear();
    try {
        text = Fetch(key, encrypted);
        // A text saved before digests were kept has none and is read as it is.
        const std::string sum = Fetch(DigestKey(key), encrypted);
        if (!text.empty() && !sum.empty() &&
            !Vantor::Security::MD5Util::EqualIgnoreCase(sum, Vantor::Security::MD5Util::GetMD5(text))) {
            if (ReadLastGoodCopy(key, encrypted, text)) return true;
            throw std::runtime_error("it does not match its digest");
        }
        return true;
    } catch (const std::exception& e) {
        // Fetched without decoding, since decoding may be what failed.
        const std::string raw = encrypted ? AesPlayerPrefs::StoredText(key).value_or("")
                                          : PlayerPrefs::GetString(key, "");
        Engine::Debug::LogError("[Client] Saved data of " + ModuleName() + " cannot be decoded (" + e.what() +
                                "); kept aside, the module starts fresh");
        // The copy is made before the original is removed, and a single Save writes both changes.
        Store(UnreadableKey(key), raw, encrypted);
        ForgetWithDigest(key, encrypted);
        PlayerPrefs::Save();
        text.clear();
        // Stays set until the LoadSavedText that follows has finished, so that the module's
        // InitInfo can tell this empty text from a new player's.
        startingOver_ = true;
        return false;
    }
}

bool ClientModule::ReadLastGoodCopy(const std::string& key, bool encrypted, std::string& text) {
    std::optional<std::string> copy, sum;
    try {
        copy = encrypted ? AesPlayerPrefs::LastGoodCopyString(key) : PlayerPrefs::LastGoodCopyString(key);
        sum = encrypted ? AesPlayerPrefs::LastGoodCopyString(DigestKey(key))
                        : PlayerPrefs::LastGoodCopyString(DigestKey(key));
    } catch (const std::exception&) {
        return false;
    }
    // Stricter than ReadStored: a copy without a digest is refused, because nothing would show
    // that it is whole. On refusal `text` is left as it was, and the caller treats the data as
    // damaged.
    if (!copy || !sum || copy->empty() ||
        !Vantor::Security::MD5Util::EqualIgnoreCase(*sum, Vantor::Security::MD5Util::GetMD5(*copy)))
        return false;
    Engine::Debug::LogWarning("[Client] Saved data of " + ModuleName() +
                              " does not match its digest; read from the last good copy of the store");
    text = *copy;
    // The store holds it whole again at its next write.
    StoreWithDigest(key, text, encrypted);
    return true;
}

// `stored` says that the text came from the local store under `key`, so an unreadable original is
// removed there. For a server text the key only names the place where the bad copy is kept.
void ClientModule::LoadSavedText(const std::string& text, const std::string& key, bool encrypted, bool stored) {
    // Clears the flag on every way out, also when InitInfo throws.
    struct EndOfStart {
        bool& over;
        ~EndOfStart() { over = false; }
    } end{startingOver_};
    if (text.empty()) {
        InitInfo(text);
        return;
    }
    try {
        // One bad member costs only itself; a text that is no record at all throws.
        SavedMemberDrops drops(ModuleName());
        InitInfo(text);
        return;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[Client] Saved data of " + ModuleName() + " cannot be read (" + e.what() +
                                "); kept aside, the module starts fresh");
    }
    Store(UnreadableKey(key), text, encrypted);
    if (stored) ForgetWithDigest(key, encrypted);
    PlayerPrefs::Save();
    startingOver_ = true;
    // Outside the try: if even a fresh start throws, the error goes up to the client and ends its
    // loading of the modules.
    InitInfo(std::string());
}

void ClientModule::ReadData(const JObjectRef& info) {
    const std::string& name = ModuleName();
    const SaveMode mode = CurrentSaveMode();
    std::string text;
    if (mode.single) {
        // Login id "u1" and module "Item" give the key "u1Item".
        const std::string key = LoginUidKey() + name;
        ReadStored(key, mode.encrypted, text);
        Client::Log("<color=green> [Read] </color>" + name + " : " + text);
        LoadSavedText(text, key, mode.encrypted, true);
        return;
    }
    if (info) text = (*info)[name]->OptString(std::string());
    Client::Log("<color=green> [Read] </color>" + name + " : " + text);
    // Built from the device id, not the login id. The device login stores that same id as its
    // login id, so progress it saved in single mode is found here.
    const std::string localKey = ClientSeams::DeviceId() + name;
    if (text.empty()) {
        std::string local;
        if (ReadStored(localKey, mode.encrypted, local) && !local.empty()) {
            LoadSavedText(local, localKey, mode.encrypted, true);
            // The server has no record yet, so the local one is sent up at once instead of waiting
            // for the next change.
            SaveDataNow();
            return;
        }
    }
    LoadSavedText(text, localKey, mode.encrypted, false);
}

void ClientModule::SaveFailed(const std::string& why) {
    Engine::Debug::LogError("[Client] " + ModuleName() + " could not be saved (" + why +
                            "); the change is kept and saved again later");
    OnSaved(false);
}

// Puts the text into the store without writing the file, so the module stays dirty until
// SaveTogether has saved. A failure to build the text is reported here and plans its own retry.
bool ClientModule::StageLocalText(bool encrypted) {
    try {
        // Client::User() throws when there is no client, so Ins is tested first.
        ModUser* user = Client::Ins ? Client::User() : nullptr;
        const std::string text = ToJson(user ? &user->UserInfo : nullptr);
        const std::string key = LoginUidKey() + ModuleName();
        Client::Log("<color=purple> [Save] </color>" + key + " : " + text);
        StoreWithDigest(key, text, encrypted);
        return true;
    } catch (const std::exception& e) {
        SaveFailed(e.what());
        return false;
    }
}

// Null entries are skipped. In server mode each module is sent separately, and the true returned
// says nothing about the server's answers.
bool ClientModule::SaveTogether(std::initializer_list<ClientModule*> modules) {
    const SaveMode mode = CurrentSaveMode();
    if (!mode.single) {
        for (ClientModule* m : modules)
            if (m) m->SaveDataNow();
        return true;
    }
    std::vector<ClientModule*> staged;
    bool all = true;
    // A module that cannot build its text does not hold up the others; it only makes the final
    // result false.
    for (ClientModule* m : modules)
        if (m) (m->StageLocalText(mode.encrypted) ? staged.push_back(m) : void(all = false));
    if (staged.empty()) return all;
    // One write for every staged text: the store holds all of them or, after a failure, none.
    const bool stored = PlayerPrefs::Save();
    for (ClientModule* m : staged) {
        if (!stored) {
            m->SaveFailed("the preferences file could not be written");
            continue;
        }
        // Clean only once stored: a failed save is tried again.
        m->_isDirty = false;
        m->OnSaved(true);
    }
    return all && stored;
}

void ClientModule::SaveDataNow() {
    const SaveMode mode = CurrentSaveMode();
    // SaveTogether calls back into SaveDataNow only in server mode, so the two do not loop.
    if (mode.single) {
        SaveTogether({this});
        return;
    }
    std::string text;
    try {
        ModUser* user = Client::Ins ? Client::User() : nullptr;
        text = ToJson(user ? &user->UserInfo : nullptr);
    } catch (const std::exception& e) {
        SaveFailed(e.what());
        return;
    }
    // Cleared before the server call: its answer may come at once and mark the module dirty again.
    _isDirty = false;
    Client::Log("<color=purple> [Save] </color>" + ModuleName() + " : " + text);
    // The answer may come after the module is gone and is then dropped.
    Engine::Ref<ClientModule> self(this);
    ClientSeams::SystemSaveData(ClientSeams::LoginUserId(), ModuleName(), text, [self](bool ok) {
        if (ClientModule* m = self.get()) m->OnSaved(ok);
    });
}

void ClientModule::OnSaved(bool ok) {
    if (ok) {
        // The dirty flag is left alone: a change made while the server call was under way must
        // still be saved.
        saveFailures_ = 0;
        return;
    }
    // The change is kept: the module saves again, waiting 1, 2, 4 ... up to 60 seconds between tries
    // so that a server that is down (or a full disk) is not tried every frame. The tip shows once per run of failures.
    if (saveFailures_ == 0)
        ClientEvents::PublishNotice(Vantor::Foundation::FoundationSeams::ToLocalized("GAMECLIENT_CLIENTMODULE_SAVEDATANOW"));
    ++saveFailures_;
    // The first failure gives 2^0 = 1 second, the sixth 32, and the seventh 64, cut to 60. The
    // exponent stops at 6, so a long run of failures cannot make the power grow without end.
    const double wait = std::min(kLongestRetryWait, std::pow(2.0, std::min(saveFailures_ - 1, 6)));
    retryAt_ = Engine::Time::realtimeSinceStartupAsDouble() + wait;
    // Needed in server mode, where the flag was cleared before the call; without it Update would
    // never try again.
    _isDirty = true;
}

}  // namespace GameClient
