/*
 * Loads the prop rows, indexes them by id and by kind, and keeps the player's prop amounts and the
 * equipped prop. Currency references are resolved through the item module, so items have to be
 * loaded first. Owned amounts are saved under the prop module, but the equipped prop belongs to
 * the user record, so changing it marks the user module dirty instead.
 */
#include "client/records/ModProp.h"

#include <algorithm>
#include <stdexcept>

#include "client/records/ModItem.h"
#include "client/records/RecordTables.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "foundation/scene/UtilityExtension.h"
#include "foundation/sqlite/SqlReaderExt.h"

namespace GameClient {

using Vantor::Data::SQLite::SqlReaderExt;
namespace Json = Vantor::Data::Json;

// PropType::Missile, for example, gives "PropType6001".
std::string PropStatKey(PropType type) { return "PropType" + std::to_string(static_cast<int>(type)); }

PropDataPtr PropData::FromRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    auto d = std::make_shared<PropData>();
    d->ReadItemColumns(row);
    d->Sort = SqlReaderExt::Get<int>(row, "Sort");
    d->PropType = static_cast<GameClient::PropType>(SqlReaderExt::Get<int>(row, "PropType"));
    d->CDTime = SqlReaderExt::Get<float>(row, "CDTime");
    d->Currency = Client::Item()->Item(SqlReaderExt::Get<int>(row, "CurrencyID"));
    d->CurrencyAmount = SqlReaderExt::Get<int>(row, "CurrencyAmount");
    return d;
}

// The base record holds a plain item row, so the prop columns need a checked cast. The result is
// null when there is no row or the row is not a prop; BuyProp relies on that to refuse.
std::shared_ptr<PropData> PropInfo::PropData() const { return std::dynamic_pointer_cast<GameClient::PropData>(Data); }

void PropInfo::SaveData() {
    KeepOwned(CurrentUser().PropList, *this);
    MarkDirty(ModuleSlot::Prop);
}

// ---- ModProp ----------------------------------------------------------------------------------

PropDataPtr ModProp::Item(int id) const { return FindRow(PropDataList, id); }

PropDataPtr ModProp::GetDataByType(PropType type) const { return FindRow(PropDataDic, type); }

PropDataPtr ModProp::Random() const { return UtilityExtension::Random(PropDataList); }

// Unlike ModHero::GetHeroInfo, a lookup here changes the user: the new record enters PropList, so
// later changes to it are kept.
PropInfoPtr ModProp::GetPropInfo(int id) {
    auto& owned = CurrentUser().PropList;
    if (auto it = owned.find(id); it != owned.end()) return it->second;
    auto info = std::make_shared<PropInfo>(Item(id), 0);
    owned.emplace(id, info);
    return info;
}

std::vector<PropInfoPtr> ModProp::GetSortedInfos() {
    std::vector<PropInfoPtr> infos;
    // Building the list goes through GetPropInfo, so it also adds a zero record to PropList for
    // each row not owned yet.
    for (const PropDataPtr& row : SortedRows(PropDataList)) infos.push_back(GetPropInfo(row->ID));
    return infos;
}

bool ModProp::BuyProp(const PropInfoPtr& info) {
    auto row = info ? info->PropData() : nullptr;
    return row && BuyOne(row->Currency, row->CurrencyAmount, *info);
}

void ModProp::EquipProp(int propId) {
    // The whole list is replaced, so equipping a second prop takes the first one off. The id is
    // not checked here; ModUser::CheckAgainstData drops unknown ids on load.
    CurrentUser().EquipedPropList = {propId};
    MarkDirty(ModuleSlot::User);
}

void ModProp::RemoveProp() {
    CurrentUser().EquipedPropList.clear();
    MarkDirty(ModuleSlot::User);
}

bool ModProp::CheckRedPoint() const { return AnyNewDot(CurrentUser().PropList); }

// Sets the state whatever it was before and always saves, whereas the hero version acts only on
// ShouldShow.
void ModProp::SetRedPointShowed(int id) {
    GetPropInfo(id)->RedPointState = RedPointState::AlreadyShow;
    SaveData();
}

void ModProp::InitData(Vantor::Data::SQLite::DbAccess& db) {
    ReadRows(db, "select * from Prop left join Item on Item.ID == Prop.ID", "Prop", PropDataList, &PropData::FromRow);
    for (const auto& [id, row] : PropDataList)
        if (!PropDataDic.emplace(row->PropType, row).second)
            throw std::runtime_error("Prop holds the kind " + std::to_string(static_cast<int>(row->PropType)) +
                                     " twice");
}

void ModProp::InitInfo(const std::string& text) {
    CurrentUser().PropList = ReadOwned<PropInfo>(text, [this](int id, PropInfo& info) { info.InitData(Item(id)); });
}

std::string ModProp::ToJson(UserInfo* user) {
    return Json::JsonMapper::ToJson((user ? *user : CurrentUser()).PropList);
}

}  // namespace GameClient
