/*
 * Looks up item rows, keeps the owned amounts of plain items and currencies, and routes each grant
 * to the module that owns its kind. GetRewards and the id form of GainItem both end in the row
 * form, whose switch on the item type picks the destination. Amounts kept here live in the current
 * user's OwnedItems, while heroes, bikes, weapons, props and stamina are stored elsewhere.
 * InitInfo looks saved ids up in the item table, so InitData has to come first.
 */
#include "client/records/ModItem.h"

#include <stdexcept>

#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/ModProp.h"
#include "client/records/ModStamina.h"
#include "client/records/ModWeapon.h"
#include "client/records/RecordTables.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "engine/core/Log.h"
#include "foundation/sqlite/SqlReaderExt.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

ItemDataPtr ModItem::Item(int id) const { return FindRow(itemList, id); }

std::shared_ptr<ItemInfo> ModItem::GetItem(int id) {
    auto& owned = CurrentUser().OwnedItems;
    if (auto it = owned.find(id); it != owned.end()) return it->second;
    auto info = std::make_shared<ItemInfo>(Item(id), 0);
    if (info->Data)
        owned.emplace(id, info);
    else
        Engine::Debug::LogWarning("Item " + std::to_string(id) + " is not in the game data; its record is not kept");
    return info;
}

// Without a cached currency row the lookup falls back to id 0. If the table has no such row, the
// caller gets a zero record that is not stored, so amounts added to it are not kept.
std::shared_ptr<ItemInfo> ModItem::Coin() { return GetItem(CoinData ? CoinData->ID : 0); }
std::shared_ptr<ItemInfo> ModItem::Diamond() { return GetItem(DiamondData ? DiamondData->ID : 0); }

void ModItem::GainItem(const ItemDataPtr& itemData, int amount, bool reduceToCost) {
    if (!itemData) {
        Engine::Debug::LogWarning("GainItem of an item that is not in the game data: skipped");
        return;
    }
    // A negative grant takes items back when enough are owned; a record refuses 0 and more than it
    // holds by itself. A hero or a bike ignores the amount: the unlock is the whole grant.
    switch (itemData->Type) {
        case ItemType::Stamina:
            // The stamina object exists only once ModStamina::InitInfo has built it; a grant
            // before that is dropped without a log line.
            if (auto& stamina = CurrentUser().Stamina) stamina->ChangeValue(amount);
            return;
        case ItemType::Hero: {
            ModHero* heroes = Client::Hero();
            const HeroDataPtr row = heroes->Item(itemData->ID);
            // Ownership has to be tested before GainHero, which would make the hero owned and turn
            // a first unlock into a refund. With reduceToCost, a duplicate of a hero priced at 500
            // coins pays 500 coins; without it, a duplicate gives nothing.
            if (reduceToCost && heroes->IsAlreadyHave(itemData->ID) && row && row->CostItem)
                GetItem(row->CostItem->ID)->ChangeAmount(row->CostAmount);
            heroes->GainHero(itemData->ID);
            return;
        }
        case ItemType::Bike: {
            ModBike* bikes = Client::Bike();
            const BikeDataPtr row = bikes->Item(itemData->ID);
            // Same order as for heroes: the refund for a duplicate is decided before the bike is
            // granted.
            if (reduceToCost && bikes->IsAlreadyHave(itemData->ID) && row && row->Cost)
                GetItem(row->Cost->ID)->ChangeAmount(row->CostAmount);
            bikes->GainBike(itemData->ID);
            return;
        }
        case ItemType::Weapon: Client::Weapon()->GetWeaponInfo(itemData->ID)->ChangeAmount(amount); return;
        case ItemType::Prop: Client::Prop()->GetPropInfo(itemData->ID)->ChangeAmount(amount); return;
        // Coins, diamonds and the remaining kinds are held in OwnedItems.
        default: GetItem(itemData->ID)->ChangeAmount(amount); return;
    }
}

void ModItem::GainItem(int itemId, int amount, bool reduceToCost) {
    ItemDataPtr row = Item(itemId);
    if (!row) {
        Engine::Debug::LogWarning("GainItem of item " + std::to_string(itemId) + ", which is not in the game data: skipped");
        return;
    }
    GainItem(row, amount, reduceToCost);
}

void ModItem::GetRewards(const RewardList& rewardList, bool reduceToCost) {
    for (const RewardItemInfo& entry : rewardList) {
        // A missing row costs only this entry; the rest of the list is still granted.
        if (!entry.Data) {
            Engine::Debug::LogWarning("A reward of an item that is not in the game data: skipped");
            continue;
        }
        GainItem(entry.Data, entry.Amount(), reduceToCost);
    }
}

// Remembers the rows that Coin and Diamond rely on. When several rows share a currency type, the
// last one passed in wins.
void ModItem::CacheData(const ItemDataPtr& data) {
    if (!data) return;
    switch (data->Type) {
        case ItemType::Diamond: DiamondData = data; break;
        case ItemType::Coin: CoinData = data; break;
        case ItemType::Stamina: StaminaData = data; break;
        case ItemType::RMB: RMBData = data; break;
        default: break;
    }
}

void ModItem::InitData(Vantor::Data::SQLite::DbAccess& db) {
    ReadRows(db, "select * from Item", "Item", itemList, &ItemData::FromRow);
}

void ModItem::InitInfo(const std::string& text) {
    CurrentUser().OwnedItems = ReadOwned<ItemInfo>(text, [this](int id, ItemInfo& info) {
        ItemDataPtr row = Item(id);
        // Stricter than the hero and prop loaders, which attach whatever their lookup returns: a
        // saved item without a row raises an exception here.
        if (!row) throw std::runtime_error("The saved item " + std::to_string(id) + " is not in the game data");
        info.InitData(row);
    });
}

std::string ModItem::ToJson(UserInfo* user) {
    return Json::JsonMapper::ToJson((user ? *user : CurrentUser()).OwnedItems);
}

}  // namespace GameClient
