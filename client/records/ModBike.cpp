/*
 * Loads the bike table, keeps the player's owned bikes with their four upgrade levels, and carries
 * out unlocking, buying and upgrading. A BikeData row holds prices and upgrade curves, while a
 * BikeInfo holds the levels reached and a pointer to its row. The table has to be loaded before
 * the saved text, because restoring an owned bike looks up its row by id. Upgrades check
 * ownership, take the payment, change the stored record, send their events and then save.
 */
#include "client/records/ModBike.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "client/DataDef.h"
#include "client/records/ModItem.h"
#include "client/records/RecordTables.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "foundation/scene/UtilityExtension.h"
#include "foundation/sqlite/SqlReaderExt.h"

namespace GameClient {

using Vantor::Data::SQLite::SqlReaderExt;
namespace Json = Vantor::Data::Json;

namespace {

// itemId|amount: the item row and the amount.
std::pair<ItemDataPtr, int> ReadPrice(const std::string& cell) {
    // A cell of 12|300 gives the row of item 12 and the amount 300.
    const auto parts = NeedParts(cell, 2);
    return {Client::Item()->Item(ParseIntCell(parts[0])), ParseIntCell(parts[1])};
}

}  // namespace

// Searches the name table declared for JSON. FromRow uses the same names as column names, so
// renaming an entry also changes which column is read. A value outside the table gives an empty
// text.
const char* BikeUpgradeName(BikeUpgradeType type) {
    for (const auto& [v, n] : Json::JsonEnumNames<BikeUpgradeType>::values)
        if (v == type) return n;
    return "";
}

// Rows built by FromRow hold all four curves, so the throw concerns rows filled in another way.
// The reference points into the row and must not outlive it.
const BikeUpgradeItemData& BikeData::Upgrade(BikeUpgradeType type) const {
    auto it = UpgradeItemDatas.find(type);
    if (it == UpgradeItemDatas.end())
        throw CellFormatError("bike " + std::to_string(ID) + " has no upgrade " + BikeUpgradeName(type));
    return it->second;
}

// Needs the item table loaded, since prices are resolved to item rows while the bike is read.
BikeDataPtr BikeData::FromRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    auto d = std::make_shared<BikeData>();
    d->ReadItemColumns(row);
    d->Sort = SqlReaderExt::Get<int>(row, "Sort");
    d->Prefab = SqlReaderExt::Get<std::string>(row, "Prefab");
    for (BikeUpgradeType type : kBikeUpgradeFillOrder)
        d->UpgradeItemDatas.emplace(
            type, BikeUpgradeItemData(NeedParts(SqlReaderExt::Get<std::string>(row, BikeUpgradeName(type)), 4)));
    std::tie(d->Cost, d->CostAmount) = ReadPrice(SqlReaderExt::Get<std::string>(row, "Cost"));
    d->AbilityFuncName = ParseNameList(SqlReaderExt::Get<std::string>(row, "AbilityFuncName"));
    d->AbilityDesc = SqlReaderExt::Get<std::string>(row, "AbilityDesc");
    d->AbilityValues = ParseFloatList(SqlReaderExt::Get<std::string>(row, "AbilityValue"));
    d->LvUpgradeCost = Client::Item()->Item(SqlReaderExt::Get<int>(row, "LvUpgradeCost"));
    // Ranks are numbered from 1, so a cell of 1 is D and 6 is R.
    d->Rank = static_cast<BikeRank>(SqlReaderExt::Get<int>(row, "Rank"));
    std::tie(d->MaxCost, d->MaxCostNum) = ReadPrice(SqlReaderExt::Get<std::string>(row, "MaxCost"));
    return d;
}

// ---- BikeInfo ---------------------------------------------------------------------------------

BikeInfo::BikeInfo(BikeDataPtr data, int limitNormalSpeedLv, int limitBoostLv, int powerLv, int driftReduceLv)
    : Data(std::move(data)) {
    // Power comes before drift in the parameters, although the enum numbers DriftReduce 2 and
    // Power 3. All four are plain ints, so swapped arguments would still compile.
    UpgradeItemLv.emplace(BikeUpgradeType::LimitNormalSpeed, limitNormalSpeedLv);
    UpgradeItemLv.emplace(BikeUpgradeType::LimitBoostSpeed, limitBoostLv);
    UpgradeItemLv.emplace(BikeUpgradeType::Power, powerLv);
    UpgradeItemLv.emplace(BikeUpgradeType::DriftReduce, driftReduceLv);
}

// Reads the form ToJson writes. Members are found by name and passed on in the other constructor's
// order.
BikeInfo::BikeInfo(const Json::JRef<Json::JObject>& json)
    : BikeInfo(Client::Bike()->Item((*json)["ID"]->AsInt()), (*json)["LimitNormalSpeed"]->AsInt(),
               (*json)["LimitBoostSpeed"]->AsInt(), (*json)["Power"]->AsInt(), (*json)["DriftReduce"]->AsInt()) {}

bool BikeInfo::IsAllUpgradeMax() const {
    const int cap = Client::Bike()->LevelMax();
    // A level above the cap also counts as full. A quality missing from the map goes unnoticed
    // here, whereas ModBike::IsMaxBike takes it as level 0.
    return std::all_of(UpgradeItemLv.begin(), UpgradeItemLv.end(), [&](const auto& e) { return e.second >= cap; });
}

int BikeInfo::Level(BikeUpgradeType type) const {
    auto it = UpgradeItemLv.find(type);
    return it == UpgradeItemLv.end() ? 0 : it->second;
}

// With the flag false only the row is attached, which lets InitInfo keep the levels just read from
// the save. With true the four levels start again at 0.
void BikeInfo::InitData(BikeDataPtr data, bool needInitUpgradItemLv) {
    Data = std::move(data);
    if (!needInitUpgradItemLv) return;
    UpgradeItemLv.clear();
    for (BikeUpgradeType type : kBikeUpgradeFillOrder) UpgradeItemLv.emplace(type, 0);
}

Json::JRef<Json::JObject> BikeInfo::ToJson() const {
    auto o = Json::JObject::New();
    // A record without a row is written with ID 0.
    o->Set("ID", Data ? Data->ID : 0);
    o->Set("DriftReduce", Level(BikeUpgradeType::DriftReduce));
    o->Set("LimitBoostSpeed", Level(BikeUpgradeType::LimitBoostSpeed));
    o->Set("LimitNormalSpeed", Level(BikeUpgradeType::LimitNormalSpeed));
    o->Set("Power", Level(BikeUpgradeType::Power));
    return o;
}

// ---- ModBike ----------------------------------------------------------------------------------

BikeDataPtr ModBike::Item(int id) const { return FindRow(BikeDataList, id); }

BikeDataPtr ModBike::Random() const { return UtilityExtension::Random(BikeDataList); }

std::vector<BikeDataPtr> ModBike::GetSortedDatas() const { return SortedRows(BikeDataList); }

// For an owned bike the result is the stored object itself, so writing through it changes the
// player's data.
BikeInfoPtr ModBike::GetBikeInfo(int id) const {
    const auto& owned = CurrentUser().BikeList;
    if (auto it = owned.find(id); it != owned.end()) return it->second;
    return std::make_shared<BikeInfo>(Item(id), 0, 0, 0, 0);
}

bool ModBike::IsAlreadyHave(int id) const { return CurrentUser().BikeList.contains(id); }

void ModBike::GainBike(int id) {
    auto& owned = CurrentUser().BikeList;
    // An owned bike stops here, so its upgraded record is not passed to Unlock a second time.
    if (owned.contains(id)) return;
    Unlock(owned, id, GetBikeInfo(id), id == DataDef::DefaultBike(), EventEnum::Bike_Unlock, ModuleSlot::Bike);
}

bool ModBike::BuyBike(int id) {
    BikeDataPtr row = Item(id);
    // The row is tested first because the price is read from it. If the payment fails, the bike is
    // not gained.
    if (!row || !Pay(row->Cost, row->CostAmount)) return false;
    GainBike(id);
    return true;
}

bool ModBike::UpgradeBike(int id, BikeUpgradeType type) {
    BikeDataPtr row = Item(id);
    // An upgrade of a bike that is not owned would be paid and then lost with the unstored record.
    if (!row || !IsAlreadyHave(id)) return false;
    BikeInfoPtr info = GetBikeInfo(id);
    // The price is looked up at the current level, before the raise: going from 2 to 3 costs
    // GetCost(2). A missing curve throws while the arguments are evaluated, so before anything is
    // paid.
    if (!Pay(row->LvUpgradeCost, row->Upgrade(type).GetCost(info->Level(type)))) return false;
    info->UpgradeItemLv[type] = info->Level(type) + 1;
    SendGameEvent(EventEnum::Bike_Upgrade, {id, static_cast<int>(type)});
    SaveData();
    return true;
}

bool ModBike::UpgradeMaxBike(int id) {
    BikeDataPtr row = Item(id);
    // Nothing left to raise when every level is at the cap: the price would buy nothing.
    if (!row || !IsAlreadyHave(id) || IsMaxBike(id)) return false;
    BikeInfoPtr info = GetBikeInfo(id);
    const int cap = LevelMax();
    // One price from the row covers everything still missing, whether that is one level or many.
    if (!Pay(row->MaxCost, row->MaxCostNum)) return false;
    // 0 to 3 are the four BikeUpgradeType values, so a new quality needs this bound and the one in
    // IsMaxBike raised. One event goes out per level gained: with a cap of 10 and levels 8, 10, 9
    // and 10 that is 2 + 0 + 1 + 0 = 3 events, followed by a single save.
    for (int t = 0; t <= 3; ++t) {
        const auto type = static_cast<BikeUpgradeType>(t);
        while (info->Level(type) < cap) {
            info->UpgradeItemLv[type] = info->Level(type) + 1;
            SendGameEvent(EventEnum::Bike_Upgrade, {id, t});
        }
    }
    SaveData();
    return true;
}

int ModBike::LevelMax() const { return Misc<int>("Bike.LevelMax"); }

// A bike that is not owned is judged by a new record at level 0, so it is not full while the cap
// is above 0.
bool ModBike::IsMaxBike(int id) const {
    BikeInfoPtr info = GetBikeInfo(id);
    const int cap = LevelMax();
    for (int t = 0; t <= 3; ++t)
        if (info->Level(static_cast<BikeUpgradeType>(t)) < cap) return false;
    return true;
}

// Reads settings common to all bikes, not the curve in a row. Each quality has a case, so -1 is
// left for a value outside the enum.
float ModBike::GetUpgradeBase(BikeUpgradeType type) const {
    switch (type) {
        case BikeUpgradeType::LimitNormalSpeed: return Misc<float>("Bike.NormalSpeedBase");
        case BikeUpgradeType::LimitBoostSpeed: return Misc<float>("Bike.BoostSpeedBase");
        case BikeUpgradeType::DriftReduce: return Misc<float>("Bike.DriftReduceBase");
        case BikeUpgradeType::Power: return Misc<float>("Bike.PowerBase");
    }
    return -1.0f;
}

// The counterpart of GetUpgradeBase: a new quality needs a case in both, or it gets -1.
float ModBike::GetUpgradeMax(BikeUpgradeType type) const {
    switch (type) {
        case BikeUpgradeType::LimitNormalSpeed: return Misc<float>("Bike.NormalSpeedMax");
        case BikeUpgradeType::LimitBoostSpeed: return Misc<float>("Bike.BoostSpeedMax");
        case BikeUpgradeType::DriftReduce: return Misc<float>("Bike.DriftReduceMax");
        case BikeUpgradeType::Power: return Misc<float>("Bike.PowerMax");
    }
    return -1.0f;
}

int ModBike::GetBikePowerSocre(int id) const {
    BikeInfoPtr info = GetBikeInfo(id);
    // The id may have no row, and the curves below are reached through Data.
    if (!info->Data) return 0;
    auto v = [&](BikeUpgradeType t) { return info->Data->Upgrade(t).GetValue(info->Level(t)); };
    float score = 0.0f;
    score += v(BikeUpgradeType::LimitNormalSpeed) * Misc<float>("Speed.Weight");
    score += v(BikeUpgradeType::LimitBoostSpeed) * Misc<float>("N2o.Weight");
    score += v(BikeUpgradeType::Power) * Misc<float>("Accelerate.Weight");
    score += v(BikeUpgradeType::DriftReduce) * Misc<float>("Operation.Weight");
    // The fraction is dropped once, after the sum. Values 200, 300, 50 and 40 with weights 1, 0.5,
    // 2 and 1.01 give 200 + 150 + 100 + 40.4 = 490.4, so 490.
    return static_cast<int>(score);
}

bool ModBike::CheckRedPoint() const { return AnyNewDot(CurrentUser().BikeList); }

void ModBike::SetRedPointShowed(int id) {
    BikeInfoPtr info = GetBikeInfo(id);
    // A bike that is not owned gets a new record in NotYetShow, so it leaves here and nothing is
    // saved.
    if (info->RedPointState != RedPointState::ShouldShow) return;
    info->RedPointState = RedPointState::AlreadyShow;
    SaveData();
}

void ModBike::InitData(Vantor::Data::SQLite::DbAccess& db) {
    // The left join keeps a bike even when no Item row matches its ID; its item columns are then
    // null.
    ReadRows(db, "select * from Bike left join Item on Item.ID == Bike.ID", "Bike", BikeDataList, &BikeData::FromRow);
}

void ModBike::InitInfo(const std::string& text) {
    // Empty text leaves the current list as it is.
    if (text.empty()) return;
    // The saved text holds levels and dot state but not the row, so each record gets its row back
    // by id. The previous list is replaced as a whole.
    CurrentUser().BikeList = ReadOwned<BikeInfo>(text, [this](int id, BikeInfo& info) { info.InitData(Item(id), false); });
}

std::string ModBike::ToJson(UserInfo* user) {
    // A null user stands for the current one.
    return Json::JsonMapper::ToJson((user ? *user : CurrentUser()).BikeList);
}

}  // namespace GameClient
