/*
 * Turns rows of the Hero table into hero data and keeps the player's owned heroes with their
 * levels. FromRow resolves its item references through the item module, so the item table has to
 * be loaded before the heroes. Saved records hold no table data, so InitInfo links each one to its
 * row by id and needs InitData to have run first. Purchases and upgrades go through Pay before
 * anything changes, so a refused payment leaves the hero as it was. The owned map lives in the
 * current user and is shared by the lookups, the unlocks and the red point checks.
 */
#include "client/records/ModHero.h"

#include <algorithm>
#include <stdexcept>

#include "client/DataDef.h"
#include "client/records/ModItem.h"
#include "client/records/RecordTables.h"
#include "client/records/RecordTexts.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "foundation/scene/UtilityExtension.h"
#include "foundation/sqlite/SqlReaderExt.h"
#include "foundation/FoundationSeams.h"

namespace GameClient {

using Vantor::Data::SQLite::SqlReaderExt;
namespace Json = Vantor::Data::Json;

float HeroData::GetAbilityValue(int index, int lv) const {
    if (index < 0 || index >= static_cast<int>(AbilityValue.size()))
        throw std::out_of_range(
            Vantor::Foundation::FoundationSeams::ToLocalized("GAMECLIENT_HERODATA_GETABILITYVALUE") +
            std::to_string(index) + "/" + std::to_string(AbilityValue.size()));
    return AbilityValue[static_cast<size_t>(index)].GetValue(lv);
}

// Cells that pack several values are split by NeedParts, which is told how many parts the cell has
// to supply before they are indexed below.
HeroDataPtr HeroData::FromRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    auto d = std::make_shared<HeroData>();
    d->ReadItemColumns(row);
    d->Sort = SqlReaderExt::Get<int>(row, "Sort");
    d->Prefab = SqlReaderExt::Get<std::string>(row, "Prefab");
    d->UpgradeDatas.emplace(HeroUpgradeType::N2oAdd,
                            FloatLevelData(NeedParts(SqlReaderExt::Get<std::string>(row, "N2oAdd"), 2)));
    d->UpgradeDatas.emplace(HeroUpgradeType::Control,
                            FloatLevelData(NeedParts(SqlReaderExt::Get<std::string>(row, "Control"), 2)));
    d->AbilityFuncName = ParseNameList(SqlReaderExt::Get<std::string>(row, "AbilityFuncName"));
    d->AbilityDesc = SqlReaderExt::Get<std::string>(row, "AbilityDesc");
    const std::string curves = SqlReaderExt::Get<std::string>(row, "AbilityValue");
    // An empty cell means a hero without ability curves: AbilityValue stays empty and
    // GetAbilityValue throws for every index. Otherwise '_' separates the curves, and each curve
    // supplies two numbers of its own.
    if (!curves.empty())
        for (const std::string& curve : NeedParts(curves, 1, '_')) d->AbilityValue.emplace_back(NeedParts(curve, 2));
    // The cell holds the id of the item paid, followed by the two numbers of the price curve.
    const auto lvUp = NeedParts(SqlReaderExt::Get<std::string>(row, "LvUpCost"), 3);
    d->heroItem = Client::Item()->Item(ParseIntCell(lvUp[0]));
    d->LvUpCost = IntLevelData(ParseIntCell(lvUp[1]), ParseIntCell(lvUp[2]));
    const auto cost = NeedParts(SqlReaderExt::Get<std::string>(row, "Cost"), 2);
    d->CostItem = Client::Item()->Item(ParseIntCell(cost[0]));
    d->CostAmount = ParseIntCell(cost[1]);
    return d;
}

// ---- HeroInfo ---------------------------------------------------------------------------------

HeroInfo::HeroInfo(const Json::JRef<Json::JObject>& json)
    : HeroInfo(Client::Hero()->Item((*json)["ID"]->AsInt()), (*json)["Level"]->AsInt()) {}

// One value per curve, in the order of the data row, taken at the current level. AbilityDesc fills
// its placeholders from this list, so the order of the curves in the table matters to the text. A
// record without a row gives an empty list.
std::vector<float> HeroInfo::AbilityValue() const {
    std::vector<float> values;
    if (!Data) return values;
    for (const FloatLevelData& curve : Data->AbilityValue) values.push_back(curve.GetValue(Level));
    return values;
}

std::string HeroInfo::AbilityDesc() const { return Data ? FillPlaceholders(Data->AbilityDesc, AbilityValue()) : ""; }

// Levels count from 0, so the last one is one below the configured number: with Hero.LevelMax at
// 10, level 9 is already the maximum.
bool HeroInfo::IsMaxLv() const { return Level >= Client::Hero()->MaxLevel() - 1; }

Json::JRef<Json::JObject> HeroInfo::ToJson() const {
    auto o = Json::JObject::New();
    o->Set("ID", Data ? Data->ID : 0);
    o->Set("Level", Level);
    return o;
}

// ---- ModHero ----------------------------------------------------------------------------------

HeroDataPtr ModHero::Item(int id) const { return FindRow(HeroDataList, id); }

HeroDataPtr ModHero::Random() const { return UtilityExtension::Random(HeroDataList); }

std::vector<HeroDataPtr> ModHero::GetSortedDatas() const { return SortedRows(HeroDataList); }

HeroInfoPtr ModHero::GetHeroInfo(int id) const {
    const auto& owned = CurrentUser().HeroList;
    if (auto it = owned.find(id); it != owned.end()) return it->second;
    return std::make_shared<HeroInfo>(Item(id), 0);
}

bool ModHero::IsAlreadyHave(int id) const { return CurrentUser().HeroList.contains(id); }

// A repeated grant ends at the ownership check, so an owned hero keeps its level and no second
// unlock event is sent.
void ModHero::GainHero(int id) {
    auto& owned = CurrentUser().HeroList;
    if (owned.contains(id)) return;
    Unlock(owned, id, GetHeroInfo(id), id == DataDef::DefaultHero(), EventEnum::Hero_Unlock, ModuleSlot::Hero);
}

bool ModHero::BuyHero(int id) {
    HeroDataPtr row = Item(id);
    if (!row || !Pay(row->CostItem, row->CostAmount)) return false;
    GainHero(id);
    return true;
}

bool ModHero::UpgradeHero(int id) {
    HeroDataPtr row = Item(id);
    // A level bought for a hero that is not owned would be lost with the unstored record.
    if (!row || !IsAlreadyHave(id)) return false;
    HeroInfoPtr info = GetHeroInfo(id);
    // The price is read at the level being left, before the increase: going from level 0 to 1
    // costs LvUpCost.GetValue(0).
    if (!Pay(row->heroItem, row->LvUpCost.GetValue(info->Level))) return false;
    info->Level += 1;
    SendGameEvent(EventEnum::Hero_Upgrade, {id});
    SaveData();
    return true;
}

int ModHero::MaxLevel() const { return Misc<int>("Hero.LevelMax"); }

// Without a default label, a value outside the two kinds falls through to -1.
float ModHero::GetUpgradeBase(HeroUpgradeType type) const {
    switch (type) {
        case HeroUpgradeType::N2oAdd: return Misc<float>("Hero.N2oAddBase");
        case HeroUpgradeType::Control: return Misc<float>("Hero.InitControlBase");
    }
    return -1.0f;
}

float ModHero::GetUpgradeMax(HeroUpgradeType type) const {
    switch (type) {
        case HeroUpgradeType::N2oAdd: return Misc<float>("Hero.N2oAddMax");
        case HeroUpgradeType::Control: return Misc<float>("Hero.InitControlMax");
    }
    return -1.0f;
}

bool ModHero::CheckRedPoint() const { return AnyNewDot(CurrentUser().HeroList); }

// Only ShouldShow moves on to AlreadyShow. A hero that is not owned gets a fresh record in the
// state NotYetShow, so the call returns without saving.
void ModHero::SetRedPointShowed(int id) {
    HeroInfoPtr info = GetHeroInfo(id);
    if (info->RedPointState != RedPointState::ShouldShow) return;
    info->RedPointState = RedPointState::AlreadyShow;
    SaveData();
}

void ModHero::InitData(Vantor::Data::SQLite::DbAccess& db) {
    // The left join keeps a Hero row that has no Item row with the same ID; its item columns are
    // then NULL.
    ReadRows(db, "select * from Hero left join Item on Item.ID == Hero.ID", "Hero", HeroDataList, &HeroData::FromRow);
}

void ModHero::InitInfo(const std::string& text) {
    if (text.empty()) return;
    // The JSON form carries the level, the unlock flag and the red point state but no table data,
    // so the row is attached here. An id without a row leaves Data empty, which AbilityValue,
    // AbilityDesc and ToJson each check for.
    CurrentUser().HeroList = ReadOwned<HeroInfo>(text, [this](int id, HeroInfo& info) { info.InitData(Item(id)); });
}

std::string ModHero::ToJson(UserInfo* user) {
    return Json::JsonMapper::ToJson((user ? *user : CurrentUser()).HeroList);
}

}  // namespace GameClient
