#pragma once
// Heroes: the Hero table joined with Item, the owned heroes with their levels, and unlocking,
// buying and levelling.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "client/records/Items.h"
#include "client/records/LevelCurve.h"
#include "foundation/json/Json.h"

namespace GameClient {

enum class HeroUpgradeType : std::int32_t { N2oAdd = 0, Control = 1 };

class HeroData : public ItemData {
public:
    int Sort = 0;
    std::string Prefab;
    InsertionMap<HeroUpgradeType, FloatLevelData> UpgradeDatas;
    std::vector<std::string> AbilityFuncName;
    std::string AbilityDesc;
    std::vector<FloatLevelData> AbilityValue;
    // The item paid for levels, and the price of leaving a level.
    ItemDataPtr heroItem;
    IntLevelData LvUpCost;
    ItemDataPtr CostItem;
    int CostAmount = 0;

    // The ability curve's value at that level; std::out_of_range for an index outside the curves.
    float GetAbilityValue(int index, int lv) const;

    // A row of "select * from Hero left join Item on Item.ID == Hero.ID".
    static std::shared_ptr<HeroData> FromRow(const Vantor::Data::SQLite::SqliteDataReader& row);
};

using HeroDataPtr = std::shared_ptr<HeroData>;

class HeroInfo {
public:
    HeroInfo() = default;
    HeroInfo(HeroDataPtr data, int level) : Data(std::move(data)), Level(level) {}
    // The online form {"ID", "Level"}; both required (JInvalidTypeException).
    explicit HeroInfo(const Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>& json);

    HeroDataPtr Data;
    int Level = 0;
    bool isUnLock = false;
    GameClient::RedPointState RedPointState = GameClient::RedPointState::NotYetShow;

    std::string AbilityDesc() const;
    std::vector<float> AbilityValue() const;
    bool IsMaxLv() const;
    void InitData(HeroDataPtr data) { Data = std::move(data); }
    Vantor::Data::Json::JRef<Vantor::Data::Json::JObject> ToJson() const;

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<HeroInfo>& t) {
        t.Field("Level", &HeroInfo::Level)
            .Field("isUnLock", &HeroInfo::isUnLock)
            .Field("RedPointState", &HeroInfo::RedPointState);
    }
};

using HeroInfoPtr = std::shared_ptr<HeroInfo>;

class ModHero : public ClientModule {
    VANTOR_COMPONENT(ModHero, ClientModule, "GameClient.ModHero")
public:
    std::map<int, HeroDataPtr> HeroDataList;

    HeroDataPtr Item(int id) const;
    HeroDataPtr Random() const;
    std::vector<HeroDataPtr> GetSortedDatas() const;
    // The owned record, or a new one at level 0 that is not stored.
    HeroInfoPtr GetHeroInfo(int id) const;
    bool IsAlreadyHave(int id) const;

    void GainHero(int id);
    bool BuyHero(int id);
    // Refused (false, nothing paid) for a hero that is not owned or not in the table, and when
    // the price is not covered.
    bool UpgradeHero(int id);

    int MaxLevel() const;
    float GetUpgradeBase(HeroUpgradeType type) const;
    float GetUpgradeMax(HeroUpgradeType type) const;
    bool CheckRedPoint() const;
    void SetRedPointShowed(int id);

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void ResetData() override { HeroDataList.clear(); }
    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;
};

}  // namespace GameClient
