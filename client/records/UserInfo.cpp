/*
 * Keeps the player's choices and two sets of statistics, and lends the statistics to the chosen
 * racer for a race. SetGameData copies them to the racer, the getters return the racer's objects
 * while the race runs, and SaveGameData copies the results back. Call them in that order, or the
 * race starts from or saves the wrong numbers.
 */
#include "client/records/UserInfo.h"

#include "client/ModGame.h"
#include "client/records/ModUser.h"
#include "client/ClientEvents.h"
#include "client/records/Records.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

namespace {

// Writing the value already held returns early, so it does not mark the user module for saving.
void SetAndSave(int& field, int value) {
    if (field == value) return;
    field = value;
    MarkDirty(ModuleSlot::User);
}

// The chosen racer while a race runs, else none.
PlayerInfoPtr RacingPlayer() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Game) || !Client::Game()->IsGaming() ||
        !Client::Ins->HasModule(ModuleSlot::User))
        return nullptr;
    return Client::User()->ChoosedPlayerInfo();
}

// The copy keeps the race's changes apart from the user's own statistics until SaveGameData. A
// null source gives a new empty object.
Json::JRef<Json::JObject> DeepCopy(const Json::JRef<Json::JObject>& o) {
    return o ? Json::DynamicCast<Json::JObject>(o->Copy()) : Json::JObject::New();
}

}  // namespace

UserInfo::UserInfo() : _dailyStatValue(Json::JObject::New()), _achieveStatValue(Json::JObject::New()) {}

void UserInfo::SetChoosedHeroID(int value) { SetAndSave(_choosedHeroID, value); }
void UserInfo::SetChoosedBikeID(int value) { SetAndSave(_choosedBikeID, value); }
void UserInfo::SetChoosedWeaponID(int value) { SetAndSave(_choosedWeaponID, value); }
void UserInfo::SetChapter(int value) { SetAndSave(_chapter, value); }

UserInfo::JObjectRef UserInfo::DailyStatValue() const {
    if (auto racer = RacingPlayer()) return racer->DailyStatValue;
    return _dailyStatValue;
}

UserInfo::JObjectRef UserInfo::AchieveStatValue() const {
    if (auto racer = RacingPlayer()) return racer->AchieveStatValue;
    return _achieveStatValue;
}

void UserInfo::SetGameData() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::User)) return;
    auto racer = Client::User()->ChoosedPlayerInfo();
    racer->DailyStatValue = DeepCopy(_dailyStatValue);
    racer->AchieveStatValue = DeepCopy(_achieveStatValue);
}

void UserInfo::SaveGameData() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::User)) return;
    auto racer = Client::User()->ChoosedPlayerInfo();
    const int coins = racer->GetStat<int>(PropStatKey(PropType::Coin));
    // Nothing here clears the racer's coin stat, so call this once for each race.
    if (coins > 0 && Client::Ins->HasModule(ModuleSlot::Item)) Client::Item()->Coin()->ChangeAmount(coins);
    _dailyStatValue = DeepCopy(racer->DailyStatValue);
    _achieveStatValue = DeepCopy(racer->AchieveStatValue);
    // Raised last, so listeners find the coins and statistics already stored.
    ClientEvents::RaceSaved();
}

void UserInfo::ClearDaily() {
    // Achievement statistics stay, as they run on across days.
    _dailyStatValue = Json::JObject::New();
    DailyRewardedList.clear();
    DailyTasks.clear();
}

}  // namespace GameClient
