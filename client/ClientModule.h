#pragma once
// The base of every client module: a scene component with a storage name, the deferred-save flag,
// and the read and save of the module's part of the player's record (local preferences in
// single-player mode, the game server otherwise).
#include <initializer_list>
#include <string>

#include "client/ClientSeams.h"
#include "engine/core/MonoBehaviour.h"
#include "foundation/sqlite/DbAccess.h"

namespace GameClient {

class UserInfo;

class ClientModule : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ClientModule, Engine::MonoBehaviour, "GameClient.ClientModule")
public:
    // Forgets the player's data.
    virtual void ResetInfo() {}
    // Writes the module's text when it is marked dirty. Modules that add their own work call this first.
    void Update() override;
    // Forgets the game-data tables.
    virtual void ResetData() {}
    // Loads the player's data from its saved text (empty when there is none).
    virtual void InitInfo(const std::string& text) {}
    // Marks the module dirty; the save happens in its next per-frame step.
    virtual void SaveData();
    // Builds the module's tables from the open game-data database.
    virtual void InitData(Vantor::Data::SQLite::DbAccess& db) {}
    // The module's part of the player's record as text; empty for modules that save nothing.
    virtual std::string ToJson(UserInfo* user) { return {}; }

    // The type name without "GameClient.Mod" ("GameClient.ModUser" -> "User"), fixed on first use;
    // a subclass of a module keeps the module's name.
    const std::string& ModuleName();
    // Reads the saved text (local or from the server's info object) and passes it to InitInfo.
    void ReadData(const JObjectRef& info);
    // Saves at once; the dirty flag is cleared once the text is stored (locally) or sent (online).
    // A failure is logged, shown as the save tip, and the module saves again later.
    void SaveDataNow();
    // SaveDataNow for several modules whose changes belong together (a race's stars, coins and
    // tasks): locally their texts go to the store in one write, so that a kill leaves all of the
    // changes or none. A module whose text cannot be made is left out and retries alone. Online each
    // text goes to the server as SaveDataNow sends it. False when anything was not stored.
    static bool SaveTogether(std::initializer_list<ClientModule*> modules);

    bool IsDirty() const { return _isDirty; }
    // Drops a pending save (its record has just been reset and must not overwrite the stored one).
    void CancelPendingSave() { _isDirty = false; }
    // Failed saves in a row; retries wait longer after each.
    int SaveFailures() const { return saveFailures_; }

    // Side key that keeps a saved text that could not be read.
    static std::string UnreadableKey(const std::string& key) { return key + ".unreadable"; }
    // Side key of the digest of the text under `key` (a text whose digest does not match is unreadable).
    static std::string DigestKey(const std::string& key) { return key + ".sum"; }

protected:
    ClientModule() = default;

    // True inside InitInfo("") when the saved text could not be read and the module starts over
    // (false for a player who has none yet).
    bool StartsOver() const { return startingOver_; }

    std::string _moduleName;
    bool _isDirty = false;

private:
    // The end of a save (local or on the server): a failure keeps the module dirty, shows the tip
    // and waits before the next try.
    void OnSaved(bool ok);
    // Puts the module's text (and its digest) in the store's memory; false, logged, when the record
    // cannot be written.
    bool StageLocalText(bool encrypted);
    void SaveFailed(const std::string& why);
    // The stored text under `key`; false when it is there but cannot be decoded (it is moved aside).
    bool ReadStored(const std::string& key, bool encrypted, std::string& text);
    // The text the store's last good copy holds under `key`, when it matches the copy's digest.
    bool ReadLastGoodCopy(const std::string& key, bool encrypted, std::string& text);
    // InitInfo with the text; a text it cannot take is kept under the side key of `key` and the
    // module starts fresh. `stored`: the text came from `key`, which is then cleared.
    void LoadSavedText(const std::string& text, const std::string& key, bool encrypted, bool stored);

    bool startingOver_ = false;
    int saveFailures_ = 0;
    double retryAt_ = 0.0;
};

}  // namespace GameClient
