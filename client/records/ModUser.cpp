/*
 * Holds the current user's record: sets up a new player, merges the saved user text and checks the
 * chosen ids against the game data. InitInfo judges a new player by the records already in
 * UserInfo, so the items, heroes, bikes, weapons and props have to be loaded before it runs.
 * Starting values go in first, saved values overwrite them, and CheckAgainstData then corrects
 * what the tables do not know. The racer built from the current choices is cached and has to be
 * reset when those choices change.
 */
#include "client/records/ModUser.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "client/ClientSeams.h"
#include "client/DataDef.h"
#include "client/ModConfig.h"
#include "client/ClientSeams.h"
#include "client/records/RecordChecks.h"
#include "client/records/Records.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

namespace {

// The saved user text; a member of the wrong type keeps the new player's value (with a log line)
// and the others are read. Throws when the text is not a JSON object at all.
std::shared_ptr<UserInfo> ReadUserText(const std::string& text) {
    SavedMemberDrops drops("User");
    return Json::JsonMapper::ToObject<std::shared_ptr<UserInfo>>(text);
}

// The chosen id when its table has that row (or has no rows to check against), else `fallback`.
template <class Module>
int KnownOr(Module* module, int id, int fallback, const std::string& what) {
    // The fallback row doubles as a test for loaded data. With an empty table neither id is found,
    // and the saved choice is kept rather than swapped for a default that is just as unknown. Only
    // the table counts here, not ownership.
    if (!module || !module->Item(fallback) || module->Item(id)) return id;
    LogSavedValueFallback("user " + what + " " + std::to_string(id) + " is not in the game data; " +
                          std::to_string(fallback) + " instead");
    return fallback;
}

}  // namespace


// Searches the owned map directly, because GetHeroInfo would hide a missing hero behind a
// temporary level 0 record.
HeroInfoPtr ModUser::ChoosedHeroInfo() const {
    auto it = UserInfo.HeroList.find(UserInfo.ChoosedHeroID());
    if (it == UserInfo.HeroList.end())
        throw std::out_of_range("the chosen hero " + std::to_string(UserInfo.ChoosedHeroID()) + " is not owned");
    return it->second;
}

BikeInfoPtr ModUser::ChoosedBikeInfo() const {
    auto it = UserInfo.BikeList.find(UserInfo.ChoosedBikeID());
    if (it == UserInfo.BikeList.end())
        throw std::out_of_range("the chosen bike " + std::to_string(UserInfo.ChoosedBikeID()) + " is not owned");
    return it->second;
}

WeaponInfoPtr ModUser::ChoosedWeaponInfo() const { return Client::Weapon()->GetWeaponInfo(UserInfo.ChoosedWeaponID()); }

PlayerInfoPtr ModUser::ChoosedPlayerInfo() {
    // Hero, bike and weapon are picked up once, so a new choice shows only after
    // ResetChoosedPlayerInfo or ResetInfo has cleared the cache. Nickname and avatar are copied
    // from the settings on each call and need no reset.
    if (!choosedPlayerInfo_) {
        auto racer = std::make_shared<PlayerInfo>();
        racer->ChoosedHero = Client::Hero()->GetHeroInfo(UserInfo.ChoosedHeroID());
        racer->ChoosedBike = Client::Bike()->GetBikeInfo(UserInfo.ChoosedBikeID());
        racer->ChoosedWeapon = ChoosedWeaponInfo();
        choosedPlayerInfo_ = racer;
    }
    if (UserInfo.Setting) {
        choosedPlayerInfo_->NickName = UserInfo.Setting->Nickname();
        choosedPlayerInfo_->Avatar = UserInfo.Setting->Avatar();
    }
    return choosedPlayerInfo_;
}

void ModUser::ResetChoosedPlayerInfo() {
    choosedPlayerInfo_ = nullptr;
    // When no piece of the chosen weapon is left, the choice returns to the default weapon, which
    // the next racer built then carries.
    if (ChoosedWeaponInfo()->Amount() < 1) UserInfo.SetChoosedWeaponID(DataDef::DefalutWeapon());
}

std::string ModUser::InitNickName() const { return Misc<std::string>("User.InitNickname"); }

std::string ModUser::InitNickNameInSdk() const {
    const std::string login = ClientSeams::LoginNickname();
    return login.empty() ? InitNickName() : login;
}

std::string ModUser::InitAvatar() const { return Misc<std::string>("User.InitAvatar"); }

int ModUser::AvatarCount() const { return Misc<int>("User.AvatarCount"); }

std::string ModUser::RandomAvatar() const {
    return std::to_string(Engine::Random::Range(1, AvatarCount() + 1));
}

void ModUser::ResetInfo() {
    UserInfo = GameClient::UserInfo();
    // The cached racer points at records of the discarded user, so it has to go with them.
    choosedPlayerInfo_ = nullptr;
}

// Any owned record counts as a sign of an existing player. Stamina is not consulted, because
// ModStamina::InitInfo builds it for a new player too.
bool ModUser::HasSavedRecords(const std::string& userText) const {
    const GameClient::UserInfo& u = UserInfo;
    return !userText.empty() || !u.OwnedItems.empty() || !u.HeroList.empty() || !u.BikeList.empty() ||
           !u.WeaponList.empty() || !u.PropList.empty();
}

void ModUser::InitInfo(const std::string& text) {
    if (const auto& setting = UserInfo.Setting; setting && setting->IsFirstEnter()) {
        // Cleared before the branch below, so the set-up runs once for these settings whether or
        // not grants are given.
        setting->SetIsFirstEnter(false);
        if (Client::Ins && Client::Ins->HasModule(ModuleSlot::Config)) setting->SetRegion(Client::Config()->CountryID);
        setting->SetNickname(InitNickNameInSdk());
        setting->SetAvatar(InitAvatar());
        // Fresh settings with other records intact: only the settings text was lost (it could not be
        // read), and the starting grants would come on top of what the player owns.
        if (HasSavedRecords(text)) {
            Engine::Debug::LogWarning("[User] New settings beside intact saved records: no starting grants");
        } else {
            // The default hero and bike are granted as well as chosen, since ChoosedHeroInfo and
            // ChoosedBikeInfo throw for one that is not owned.
            Client::Hero()->GainHero(DataDef::DefaultHero());
            Client::Bike()->GainBike(DataDef::DefaultBike());
            UserInfo.SetChoosedWeaponID(DataDef::DefalutWeapon());
            UserInfo.SetChoosedBikeID(DataDef::DefaultBike());
            UserInfo.SetChoosedHeroID(DataDef::DefaultHero());
            // These amounts land in OwnedItems, which ModItem::InitInfo replaces as a whole;
            // running that afterwards would wipe them.
            Client::Item()->Coin()->ChangeAmount(Misc<int>("User.InitCoin"));
            Client::Item()->Diamond()->ChangeAmount(Misc<int>("User.InitDiamond"));
        }
    }
    if (!text.empty())
        if (const auto saved = ReadUserText(text)) {
            // Copied member by member, because assigning the parsed object whole would also
            // replace the settings and owned records already in UserInfo.
            UserInfo.SetChapter(saved->Chapter());
            UserInfo.SetChoosedHeroID(saved->ChoosedHeroID());
            UserInfo.SetChoosedBikeID(saved->ChoosedBikeID());
            UserInfo.SetChoosedWeaponID(saved->ChoosedWeaponID());
            UserInfo.EquipedPropList = saved->EquipedPropList;
        }
    // Runs without saved text as well, so the starting choices pass the same checks.
    CheckAgainstData();
}

void ModUser::CheckAgainstData() {
    if (!Client::Ins) return;
    GameClient::UserInfo& u = UserInfo;
    u.SetChoosedHeroID(KnownOr(Client::Hero(), u.ChoosedHeroID(), DataDef::DefaultHero(), "hero"));
    u.SetChoosedBikeID(KnownOr(Client::Bike(), u.ChoosedBikeID(), DataDef::DefaultBike(), "bike"));
    u.SetChoosedWeaponID(KnownOr(Client::Weapon(), u.ChoosedWeaponID(), DataDef::DefalutWeapon(), "weapon"));
    u.SetChapter(InRangeOr(u.Chapter(), 0, std::numeric_limits<int>::max(), 0, "user chapter"));
    // A chapter the data does not have, or that the stars do not open yet, would leave the story
    // road with no level to play.
    if (const int open = ClientSeams::HighestOpenChapter(); open >= 0 && u.Chapter() > open) {
        LogSavedValueFallback("user chapter " + std::to_string(u.Chapter()) + " is not open; " + std::to_string(open) +
                              ", the last open one, instead");
        // For example, chapter 7 with chapter 4 as the highest open one becomes 4. A negative
        // answer from HighestOpenChapter skips this step and leaves the chapter alone.
        u.SetChapter(open);
    }
    // With no prop rows loaded every id would look unknown and the player would lose the equipped
    // prop, so an empty table skips the check.
    if (ModProp* props = Client::Prop(); props && !props->PropDataList.empty())
        std::erase_if(u.EquipedPropList, [props](int id) {
            if (props->Item(id)) return false;
            LogSavedValueFallback("equipped prop " + std::to_string(id) + " is not in the game data; dropped");
            return true;
        });
}

std::string ModUser::ToJson(GameClient::UserInfo* user) { return Json::JsonMapper::ToJson(user ? *user : UserInfo); }

}  // namespace GameClient
