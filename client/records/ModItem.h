#pragma once
// The item module: table Item, the currency rows, the owned amounts of plain items and
// currencies, and the one operation through which every reward of any kind is granted.
#include <map>
#include <memory>
#include <string>

#include "client/ClientModule.h"
#include "client/records/Items.h"

namespace GameClient {

class ModItem : public ClientModule {
    VANTOR_COMPONENT(ModItem, ClientModule, "GameClient.ModItem")
public:
    std::map<int, ItemDataPtr> itemList;
    ItemDataPtr CoinData;
    ItemDataPtr DiamondData;
    ItemDataPtr StaminaData;
    ItemDataPtr RMBData;

    // The row, or none.
    ItemDataPtr Item(int id) const;
    // The owned record; a new zero record is stored when none is owned. An id that is not in the
    // table gets a zero record that is not stored (a stored one would stop the next start-up).
    std::shared_ptr<ItemInfo> GetItem(int id);
    std::shared_ptr<ItemInfo> Coin();
    std::shared_ptr<ItemInfo> Diamond();

    // Grants an amount of any kind. No row or a non-positive amount is logged and skipped (reward
    // lists may come from the server).
    void GainItem(const ItemDataPtr& itemData, int amount, bool reduceToCost);
    void GainItem(int itemId, int amount, bool reduceToCost);
    void GetRewards(const RewardList& rewardList, bool reduceToCost);
    void CacheData(const ItemDataPtr& data);

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void ResetData() override { itemList.clear(); }
    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;
};

}  // namespace GameClient
