#pragma once
// The player's name (client module "NickName"): the first naming, which also gives the player the
// numeric player id of leaderboards and championships; the paid renaming; the longest name per
// language; and the word library that random names are drawn from. The game server keeps names unique.
#include <functional>
#include <memory>
#include <string>

#include "client/ClientModule.h"
#include "services/nickname/NicknameLibrary.h"

namespace GameClient {

enum class ChangeNickBackType { Success = 0, AlreadyExist = 1, Fail = 2, NetworkFail = 3 };

const char* ToString(ChangeNickBackType type);

class ModNickName : public ClientModule {
    VANTOR_COMPONENT(ModNickName, ClientModule, "GameClient.ModNickName")
public:
    using OnDone = std::function<void(ChangeNickBackType)>;
    // The server's code for a name that someone already has.
    static constexpr int NameTakenCode = 20000;

    // The module of the running client, or none.
    static ModNickName* Current();

    // The random-name library, made when the tables are read (none before).
    Vantor::NicknameLibrary* Lib() const { return lib_.get(); }
    // What a renaming costs in diamonds (Misc "NickName.Cost"), read each time.
    int Cost() const;
    // The longest name the name dialog takes: 20 in English and French, 10 otherwise.
    int CharacterLimit() const;

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void ResetData() override { lib_.reset(); }

    // The first naming: the player id comes back and the name becomes the player's. A taken name is
    // AlreadyExist. `onDone` runs once, in every case.
    void GetPlayerId(const std::string& name, OnDone onDone);
    // The paid renaming, after the player agrees to the cost. With too few diamonds the tip shows and
    // nothing else happens (`onDone` does not run); a declined question calls nothing either. Every
    // refusal of the server is Fail; diamonds are spent only on success.
    void ChangeNickName(const std::string& name, OnDone onDone);

    // The server calls "Activity"/"GetPlayerID" and "Activity"/"ChangeNickname"; `ondone` may be empty.
    static void GetPlayerID(const std::string& nickNmae, const std::string& sdkUid,
                            std::function<void(ChangeNickBackType, int)> ondone);
    static void ChangeNickname(int playerID, const std::string& nickNmae, OnDone ondone);

private:
    void Rename(const std::string& name, OnDone onDone);
    std::unique_ptr<Vantor::NicknameLibrary> lib_;
};

}  // namespace GameClient
