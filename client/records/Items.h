#pragma once
// The root of the item family: the kinds, the row of table Item, an owned amount with its change
// events and the reward entry.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/records/RecordJson.h"
#include "foundation/sqlite/SqliteDataReader.h"

namespace GameClient {

struct IconData;

// Kinds of item rows (not item ids: the currencies are found by kind).
enum class ItemType : std::int32_t {
    Diamond = 1000,
    Coin = 1001,
    Stamina = 1002,
    RMB = 1004,
    Hero = 3000,
    Bike = 4000,
    Weapon = 5000,
    Prop = 6000,
};

// Whether a "new" dot shows on an owned thing.
enum class RedPointState : std::int32_t { NotYetShow = 0, ShouldShow = 1, AlreadyShow = 2 };

class ItemData {
public:
    virtual ~ItemData() = default;

    int ID = 0;
    std::string Name;
    const IconData* Icon = nullptr;
    std::string Description;
    ItemType Type = ItemType::Diamond;

    // A row of table Item.
    static std::shared_ptr<ItemData> FromRow(const Vantor::Data::SQLite::SqliteDataReader& row);

protected:
    // The five Item columns (every kind reads them first from its join), then the item module's
    // currency cache.
    void ReadItemColumns(const Vantor::Data::SQLite::SqliteDataReader& row);
};

using ItemDataPtr = std::shared_ptr<ItemData>;

// An owned amount of one item; the amount is never held in plain form. Records are shared: the
// owned maps hold the same record that the screens and racers change.
class ItemInfo : public std::enable_shared_from_this<ItemInfo> {
public:
    ItemInfo() = default;
    ItemInfo(ItemDataPtr data, int amount);
    // The row from the item module (none when the id is not in the table).
    ItemInfo(int itemID, int amount);
    virtual ~ItemInfo() = default;
    ItemInfo(const ItemInfo&) = default;
    ItemInfo& operator=(const ItemInfo&) = default;

    ItemDataPtr Data;
    GameClient::RedPointState RedPointState = GameClient::RedPointState::NotYetShow;
    // Listeners of amount changes.
    std::function<void(ItemInfo&)> OnAmountChange;

    cint Amount() const { return _amount; }
    // Stores and then tells OnAmountChange.
    void SetAmount(cint value);

    // Marks the owning module dirty.
    virtual void SaveData();
    // False (nothing changed) for 0, or when the amount would drop below 0 or overflow.
    virtual bool ChangeAmount(int delta);
    // Like ChangeAmount without event, new-dot change or save.
    virtual bool ChangeAmountWithoutSave(int delta);

    void InitData(ItemDataPtr data) { Data = std::move(data); }

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<ItemInfo>& t) {
        t.Property("Amount", &ItemInfo::Amount, &ItemInfo::SetAmount).Field("RedPointState", &ItemInfo::RedPointState);
    }

protected:
    bool CanChange(int delta) const;

private:
    cint _amount;
};

class RewardItemInfo : public ItemInfo {
public:
    using ItemInfo::ItemInfo;
    RewardItemInfo() = default;
    std::shared_ptr<ItemInfo> OriginItem;

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<RewardItemInfo>& t) { t.Base<ItemInfo>(); }
};

using RewardList = std::vector<RewardItemInfo>;

// A reward list from a JSON array of [itemId, amount] pairs (std::runtime_error for another form).
RewardList RewardsFromPairs(const std::string& json);

}  // namespace GameClient
