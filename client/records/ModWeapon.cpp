/*
 * Reads the joined weapon rows into a table keyed by id and manages the user's weapon records,
 * which live in the current user's WeaponList, not in the module. A lookup prefers the owned
 * record and otherwise builds a zero record over the table row. InitInfo finds the row of each
 * saved id in that table, so InitData has to run before it.
 */
#include "client/records/ModWeapon.h"

#include <algorithm>
#include <stdexcept>

#include "client/records/LevelCurve.h"
#include "client/records/ModItem.h"
#include "client/records/RecordTables.h"
#include "client/records/RecordTexts.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "foundation/scene/UtilityExtension.h"
#include "foundation/sqlite/SqlReaderExt.h"

namespace GameClient {

using Vantor::Data::SQLite::SqlReaderExt;
namespace Json = Vantor::Data::Json;

WeaponDataPtr WeaponData::FromRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    auto d = std::make_shared<WeaponData>();
    d->ReadItemColumns(row);
    d->Sort = SqlReaderExt::Get<int>(row, "Sort");
    d->Prefab = SqlReaderExt::Get<std::string>(row, "Prefab");
    // The currency id is resolved here, so the item module needs its own table loaded before
    // weapons are read.
    d->Currency = Client::Item()->Item(SqlReaderExt::Get<int>(row, "CurrencyID"));
    d->CurrencyAmount = SqlReaderExt::Get<int>(row, "CurrencyAmount");
    d->AtkRange = SqlReaderExt::Get<float>(row, "AtkRange");
    d->AbilityDesc = SqlReaderExt::Get<std::string>(row, "AbilityDesc");
    // Names and values are two lists paired by position; their lengths are not compared here, so
    // readers must check the index.
    d->AbilityFuncName = ParseNameList(SqlReaderExt::Get<std::string>(row, "AbilityFuncName"));
    d->AbilityValues = ParseFloatList(SqlReaderExt::Get<std::string>(row, "AbilityValue"));
    d->Consum = SqlReaderExt::Get<bool>(row, "Consum");
    d->Type = static_cast<WeaponType>(SqlReaderExt::Get<int>(row, "Type"));
    return d;
}

// ---- WeaponInfo -------------------------------------------------------------------------------

WeaponInfo::WeaponInfo(const Json::JRef<Json::JObject>& json)
    : ItemInfo(Client::Weapon()->Item((*json)["ID"]->AsInt()), 0) {}

// Gives null when Data is empty or holds another kind of item, which is why callers test the
// result. The type is written with its namespace because inside this class the plain name means
// this method.
std::shared_ptr<WeaponData> WeaponInfo::WeaponData() const {
    return std::dynamic_pointer_cast<GameClient::WeaponData>(Data);
}

std::string WeaponInfo::AbilityDesc() const {
    auto row = WeaponData();
    return row ? FillPlaceholders(row->AbilityDesc, row->AbilityValues) : "";
}

void WeaponInfo::SaveData() {
    KeepOwned(CurrentUser().WeaponList, *this);
    MarkDirty(ModuleSlot::Weapon);
}

Json::JRef<Json::JObject> WeaponInfo::ToJson() const {
    auto o = Json::JObject::New();
    // A record without a row is written as ID 0. The amount is left out, so the receiving side
    // builds the record with amount 0.
    o->Set("ID", Data ? Data->ID : 0);
    return o;
}

// ---- ModWeapon --------------------------------------------------------------------------------

WeaponDataPtr ModWeapon::Item(int id) const { return FindRow(WeaponDataList, id); }

WeaponDataPtr ModWeapon::Random() const { return UtilityExtension::Random(WeaponDataList); }

WeaponInfoPtr ModWeapon::GetWeaponInfo(int id) const {
    const auto& owned = CurrentUser().WeaponList;
    // An owned record is returned shared, so edits to it change the user's own data. For a weapon
    // not owned, each call makes a separate object.
    if (auto it = owned.find(id); it != owned.end()) return it->second;
    return std::make_shared<WeaponInfo>(Item(id), 0);
}

std::vector<WeaponInfoPtr> ModWeapon::GetSortedInfo() const {
    std::vector<WeaponInfoPtr> infos;
    for (const WeaponDataPtr& row : SortedRows(WeaponDataList)) infos.push_back(GetWeaponInfo(row->ID));
    return infos;
}

bool ModWeapon::BuyWeapon(const WeaponInfoPtr& info) {
    // Only consumable weapons are sold here. A non-null row also proves that info is set, which
    // the dereference below relies on.
    auto row = info ? info->WeaponData() : nullptr;
    if (!row || !row->Consum) return false;
    return BuyOne(row->Currency, row->CurrencyAmount, *info);
}

bool ModWeapon::CheckRedPoint() const { return AnyNewDot(CurrentUser().WeaponList); }

void ModWeapon::SetRedPointShowed(int id) {
    GetWeaponInfo(id)->RedPointState = RedPointState::AlreadyShow;
    SaveData();
}

void ModWeapon::InitData(Vantor::Data::SQLite::DbAccess& db) {
    // The left join keeps a weapon that has no Item row; its item columns then arrive as NULL.
    ReadRows(db, "select * from Weapon left join Item on Item.ID == Weapon.ID", "Weapon", WeaponDataList,
             &WeaponData::FromRow);
}

void ModWeapon::InitInfo(const std::string& text) {
    // Replaces the whole owned map, and the callback gives each record its table row back.
    CurrentUser().WeaponList = ReadOwned<WeaponInfo>(text, [this](int id, WeaponInfo& info) { info.InitData(Item(id)); });
}

std::string ModWeapon::ToJson(UserInfo* user) {
    return Json::JsonMapper::ToJson((user ? *user : CurrentUser()).WeaponList);
}

}  // namespace GameClient
