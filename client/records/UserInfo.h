#pragma once
// The whole record of one player. The user module saves the chosen loadout and chapter; every
// other part is filled and saved by the module that owns it.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/ModItem.h"
#include "client/records/ModProp.h"
#include "client/records/ModStamina.h"
#include "client/records/ModWeapon.h"
#include "client/records/Progress.h"
#include "client/records/SettingInfo.h"
#include "foundation/json/Json.h"

namespace GameClient {

class UserInfo {
public:
    using JObjectRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>;

    UserInfo();

    std::shared_ptr<SettingInfo> Setting;
    std::shared_ptr<SignInfo> Sign;
    std::shared_ptr<AdsInfo> Ads;
    std::shared_ptr<GameClient::SensorSpreeInfo> SensorSpreeInfo;
    std::shared_ptr<SpreeInfo> Spree;

    int ChoosedHeroID() const { return _choosedHeroID; }
    void SetChoosedHeroID(int value);
    int ChoosedBikeID() const { return _choosedBikeID; }
    void SetChoosedBikeID(int value);
    std::vector<int> EquipedPropList;
    int ChoosedWeaponID() const { return _choosedWeaponID; }
    void SetChoosedWeaponID(int value);
    int Chapter() const { return _chapter; }
    void SetChapter(int value);

    std::map<int, std::shared_ptr<ChapterInfo>> ChapterInfoList;
    std::map<int, std::shared_ptr<ChampionshipInfo>> ChampionshipInfoList;
    std::map<int, std::shared_ptr<ChallengeInfo>> ChallengeInfoList;
    std::shared_ptr<StaminaInfo> Stamina;
    std::map<int, HeroInfoPtr> HeroList;
    std::map<int, BikeInfoPtr> BikeList;
    std::map<int, PropInfoPtr> PropList;
    std::map<int, WeaponInfoPtr> WeaponList;
    std::map<int, std::shared_ptr<ItemInfo>> OwnedItems;

    // While a race runs, the chosen racer's copies; the record's own otherwise. Setting stores
    // without saving.
    JObjectRef DailyStatValue() const;
    void SetDailyStatValue(JObjectRef value) { _dailyStatValue = std::move(value); }
    JObjectRef AchieveStatValue() const;
    void SetAchieveStatValue(JObjectRef value) { _achieveStatValue = std::move(value); }

    std::vector<int> DailyRewardedList;
    std::vector<int> AchieveRewardedList;
    std::vector<int> DailyTasks;
    std::int64_t LastResetTaskTime = 0;
    std::int64_t LastResetChallengeTime = 0;
    int PlayCount = 0;

    // The chosen racer gets deep copies of the daily and achievement statistics.
    void SetGameData();
    // At the end of a race: the coins picked up go to the coin item, the racer's statistics become
    // the record's own, and the task module saves once the race is over.
    void SaveGameData();
    void ClearDaily();

    // The user text: the chosen ids, the equipped props and the chapter.
    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<UserInfo>& t) {
        t.Property("ChoosedHeroID", &UserInfo::ChoosedHeroID, &UserInfo::SetChoosedHeroID)
            .Property("ChoosedBikeID", &UserInfo::ChoosedBikeID, &UserInfo::SetChoosedBikeID)
            .Property("ChoosedWeaponID", &UserInfo::ChoosedWeaponID, &UserInfo::SetChoosedWeaponID)
            .Property("Chapter", &UserInfo::Chapter, &UserInfo::SetChapter)
            .Field("EquipedPropList", &UserInfo::EquipedPropList);
    }

private:
    int _choosedHeroID = 0;
    int _choosedBikeID = 0;
    int _choosedWeaponID = 0;
    int _chapter = 0;
    JObjectRef _dailyStatValue;
    JObjectRef _achieveStatValue;
};

}  // namespace GameClient
