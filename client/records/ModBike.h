#pragma once
// Bikes: the Bike table joined with Item, the owned bikes with their four upgrade levels, and
// unlocking, buying and upgrading.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "client/records/Items.h"
#include "client/records/LevelCurve.h"
#include "foundation/json/Json.h"

namespace GameClient {

enum class BikeUpgradeType : std::int32_t { LimitNormalSpeed = 0, LimitBoostSpeed = 1, DriftReduce = 2, Power = 3 };

enum class BikeRank : std::int32_t { D = 1, C = 2, B = 3, A = 4, S = 5, R = 6 };

}  // namespace GameClient

template <>
struct Vantor::Data::Json::JsonEnumNames<GameClient::BikeUpgradeType> {
    static constexpr std::pair<GameClient::BikeUpgradeType, const char*> values[] = {
        {GameClient::BikeUpgradeType::LimitNormalSpeed, "LimitNormalSpeed"},
        {GameClient::BikeUpgradeType::LimitBoostSpeed, "LimitBoostSpeed"},
        {GameClient::BikeUpgradeType::DriftReduce, "DriftReduce"},
        {GameClient::BikeUpgradeType::Power, "Power"},
    };
};

namespace GameClient {

// The order the upgrade columns and levels are filled in.
inline constexpr BikeUpgradeType kBikeUpgradeFillOrder[] = {BikeUpgradeType::LimitNormalSpeed,
                                                            BikeUpgradeType::LimitBoostSpeed, BikeUpgradeType::Power,
                                                            BikeUpgradeType::DriftReduce};
const char* BikeUpgradeName(BikeUpgradeType type);

class BikeData : public ItemData {
public:
    int Sort = 0;
    std::string Prefab;
    InsertionMap<BikeUpgradeType, BikeUpgradeItemData> UpgradeItemDatas;
    ItemDataPtr Cost;
    int CostAmount = 0;
    std::vector<std::string> AbilityFuncName;
    std::string AbilityDesc;
    std::vector<float> AbilityValues;
    ItemDataPtr LvUpgradeCost;
    BikeRank Rank = BikeRank::D;
    ItemDataPtr MaxCost;
    int MaxCostNum = 0;

    // The upgrade curve of that quality (CellFormatError when the row has none).
    const BikeUpgradeItemData& Upgrade(BikeUpgradeType type) const;

    // A row of "select * from Bike left join Item on Item.ID == Bike.ID".
    static std::shared_ptr<BikeData> FromRow(const Vantor::Data::SQLite::SqliteDataReader& row);
};

using BikeDataPtr = std::shared_ptr<BikeData>;

class BikeInfo {
public:
    BikeInfo() = default;
    BikeInfo(BikeDataPtr data, int limitNormalSpeedLv, int limitBoostLv, int powerLv, int driftReduceLv);
    // The online form {"ID", "DriftReduce", "LimitBoostSpeed", "LimitNormalSpeed", "Power"}; every
    // member is required (JInvalidTypeException).
    explicit BikeInfo(const Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>& json);

    BikeDataPtr Data;
    bool isUnLock = false;
    InsertionMap<BikeUpgradeType, int> UpgradeItemLv;
    GameClient::RedPointState RedPointState = GameClient::RedPointState::NotYetShow;

    // Every level is at least the cap (true for an empty map).
    bool IsAllUpgradeMax() const;
    // The level of that quality (0 when the map has none).
    int Level(BikeUpgradeType type) const;
    void InitData(BikeDataPtr data, bool needInitUpgradItemLv);
    Vantor::Data::Json::JRef<Vantor::Data::Json::JObject> ToJson() const;

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<BikeInfo>& t) {
        t.Field("isUnLock", &BikeInfo::isUnLock)
            .Field("UpgradeItemLv", &BikeInfo::UpgradeItemLv)
            .Field("RedPointState", &BikeInfo::RedPointState);
    }
};

using BikeInfoPtr = std::shared_ptr<BikeInfo>;

class ModBike : public ClientModule {
    VANTOR_COMPONENT(ModBike, ClientModule, "GameClient.ModBike")
public:
    std::map<int, BikeDataPtr> BikeDataList;

    BikeDataPtr Item(int id) const;
    BikeDataPtr Random() const;
    std::vector<BikeDataPtr> GetSortedDatas() const;
    // The owned record, or a new one (locked, levels 0) that is not stored.
    BikeInfoPtr GetBikeInfo(int id) const;
    bool IsAlreadyHave(int id) const;

    void GainBike(int id);
    bool BuyBike(int id);
    // Refused (false, nothing paid) for a bike that is not owned or not in the table, and when not
    // enough of the upgrade item is owned.
    bool UpgradeBike(int id, BikeUpgradeType type);
    // Refused (false, nothing paid) for a bike that is not owned or not in the table, when every
    // level is at the cap already, and when the price is not covered.
    bool UpgradeMaxBike(int id);

    int LevelMax() const;
    bool IsMaxBike(int id) const;
    float GetUpgradeBase(BikeUpgradeType type) const;
    float GetUpgradeMax(BikeUpgradeType type) const;
    int GetBikePowerSocre(int id) const;
    bool CheckRedPoint() const;
    void SetRedPointShowed(int id);

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void ResetData() override { BikeDataList.clear(); }
    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;
};

}  // namespace GameClient
