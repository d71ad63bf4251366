#pragma once
// Props: the Prop table joined with Item, the owned amounts and the prop taken into races.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "client/records/Items.h"

namespace GameClient {

// Kinds of prop, one per prop row; Coin is the coin pick-up.
enum class PropType : std::int32_t { None = -1, Random = 6000, Missile = 6001, Shield = 6002, Energy = 6005, Coin = 6666 };

// The race statistic counting what was picked up or used of a kind: "PropType" + its number.
std::string PropStatKey(PropType type);

class PropData : public ItemData {
public:
    int Sort = 0;
    GameClient::PropType PropType = GameClient::PropType::None;
    float CDTime = 0.0f;
    ItemDataPtr Currency;
    int CurrencyAmount = 0;

    // A row of "select * from Prop left join Item on Item.ID == Prop.ID".
    static std::shared_ptr<PropData> FromRow(const Vantor::Data::SQLite::SqliteDataReader& row);
};

using PropDataPtr = std::shared_ptr<PropData>;

class PropInfo : public ItemInfo {
public:
    using ItemInfo::ItemInfo;
    PropInfo() = default;

    std::shared_ptr<GameClient::PropData> PropData() const;
    // Stores itself among the owned props when absent, then marks the prop module dirty.
    void SaveData() override;

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<PropInfo>& t) { t.Base<ItemInfo>(); }
};

using PropInfoPtr = std::shared_ptr<PropInfo>;

class ModProp : public ClientModule {
    VANTOR_COMPONENT(ModProp, ClientModule, "GameClient.ModProp")
public:
    std::map<int, PropDataPtr> PropDataList;
    std::map<PropType, PropDataPtr> PropDataDic;

    PropDataPtr Item(int id) const;
    PropDataPtr GetDataByType(PropType type) const;
    PropDataPtr Random() const;
    // The owned record; a new zero record is stored at once when none is owned.
    PropInfoPtr GetPropInfo(int id);
    std::vector<PropInfoPtr> GetSortedInfos();
    bool BuyProp(const PropInfoPtr& info);
    void EquipProp(int propId);
    void RemoveProp();
    bool CheckRedPoint() const;
    void SetRedPointShowed(int id);

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void ResetData() override {
        PropDataList.clear();
        PropDataDic.clear();
    }
    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;
};

}  // namespace GameClient
