/*
 * Reads item rows and keeps owned amounts within range. Every amount change passes CanChange first
 * and then SetAmount, which informs the listener; ChangeAmount adds the game event, the new-dot
 * state and the dirty mark, and ChangeAmountWithoutSave stops before those. Modules are looked up
 * through Client::Ins, and where one is not there yet the icon or item row is simply left null.
 */
#include "client/records/Items.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "client/ModIcon.h"
#include "client/records/ModItem.h"
#include "client/records/Records.h"
#include "foundation/json/Json.h"
#include "foundation/sqlite/SqlReaderExt.h"

namespace GameClient {

using Vantor::Data::SQLite::SqlReaderExt;

void ItemData::ReadItemColumns(const Vantor::Data::SQLite::SqliteDataReader& row) {
    ID = SqlReaderExt::Get<int>(row, "ID");
    Name = SqlReaderExt::Get<std::string>(row, "Name");
    const std::optional<int> icon = SqlReaderExt::GetNullable<int>(row, "Icon");
    Icon = icon && Client::Ins && Client::Ins->HasModule(ModuleSlot::Icon) ? (*Client::Icon())[*icon] : nullptr;
    Description = SqlReaderExt::Get<std::string>(row, "Description");
    Type = static_cast<ItemType>(SqlReaderExt::Get<int>(row, "ItemType"));
}

std::shared_ptr<ItemData> ItemData::FromRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    auto data = std::make_shared<ItemData>();
    data->ReadItemColumns(row);
    // Comes after the columns are read, so the item module receives a filled row.
    if (Client::Ins && Client::Ins->HasModule(ModuleSlot::Item)) Client::Item()->CacheData(data);
    return data;
}

// ---- ItemInfo ---------------------------------------------------------------------------------

ItemInfo::ItemInfo(ItemDataPtr data, int amount) : Data(std::move(data)) { SetAmount(amount); }

// Data stays null while the item module is not available; the amount is set all the same.
ItemInfo::ItemInfo(int itemID, int amount)
    : ItemInfo(Client::Ins && Client::Ins->HasModule(ModuleSlot::Item) ? Client::Item()->Item(itemID) : nullptr,
               amount) {}

void ItemInfo::SetAmount(cint value) {
    _amount = value;
    if (OnAmountChange) OnAmountChange(*this);
}

void ItemInfo::SaveData() { MarkDirty(ModuleSlot::Item); }

bool ItemInfo::CanChange(int delta) const {
    if (delta == 0) return false;
    // Widened to 64 bits so the sum itself cannot overflow: 2147483647 + 1 gives 2147483648 and is
    // refused.
    const std::int64_t next = static_cast<std::int64_t>(_amount.Value()) + delta;
    return next >= 0 && next <= std::numeric_limits<std::int32_t>::max();
}

bool ItemInfo::ChangeAmount(int delta) {
    if (!CanChange(delta)) return false;
    // The listener runs inside this call, before the event is sent, the new dot is updated and the
    // record is marked dirty.
    SetAmount(_amount.Value() + delta);
    const int kind = Data ? static_cast<int>(Data->Type) : 0;
    // The sign picks the event and the size is sent positive: a delta of -3 goes out as Item_Use
    // with 3.
    SendGameEvent(delta > 0 ? EventEnum::Item_Gain : EventEnum::Item_Use,
                  {kind, static_cast<int>(std::abs(static_cast<std::int64_t>(delta)))});
    // Only the first gain raises the dot; once it is ShouldShow or AlreadyShow, later gains leave
    // it alone.
    if (delta > 0 && RedPointState == GameClient::RedPointState::NotYetShow)
        RedPointState = GameClient::RedPointState::ShouldShow;
    SaveData();
    return true;
}

bool ItemInfo::ChangeAmountWithoutSave(int delta) {
    if (!CanChange(delta)) return false;
    SetAmount(_amount.Value() + delta);
    return true;
}

// Builds each entry from the item id, so the item module should be loaded first or the entries
// have no Data. "[[7,50],[8,5]]" gives 50 of item 7 and 5 of item 8; "[]" gives an empty list.
RewardList RewardsFromPairs(const std::string& json) {
    using namespace Vantor::Data::Json;
    RewardList rewards;
    const JRef<JArray> pairs = JArray::Parse(json);
    if (!pairs) throw std::runtime_error("a reward list must be a JSON array: " + json);
    for (int i = 0; i < pairs->Count(); ++i) {
        const JRef<JToken> pair = (*pairs)[i];
        rewards.emplace_back((*pair)[0]->AsInt(), (*pair)[1]->AsInt());
    }
    return rewards;
}

}  // namespace GameClient
