/*
 * Builds chapters, leaderboard pages and sign-in rewards from table rows or server JSON, counts a
 * chapter's stars, and stores changes to the small per-user records. Chapter rows resolve their
 * currency and background through the item and icon modules, which must be loaded first.
 * ChapterInfo wraps each match of its chapter and works out star totals on demand. The per-user
 * setters mark their module's slot dirty: those of SpreeInfo on every call, the others only when
 * the value changes.
 */
#include "client/records/Progress.h"

#include <algorithm>
#include <stdexcept>

#include "client/ModIcon.h"
#include "client/records/ModItem.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "foundation/sqlite/SqlReaderExt.h"
#include "foundation/FoundationSeams.h"

namespace GameClient {

using Vantor::Data::SQLite::SqlReaderExt;
namespace Json = Vantor::Data::Json;

ChapterDataPtr ChapterData::FromRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    auto d = std::make_shared<ChapterData>();
    d->ID = SqlReaderExt::Get<int>(row, "ID");
    d->Index = SqlReaderExt::Get<int>(row, "ChapterIndex");
    d->Name = SqlReaderExt::Get<std::string>(row, "Name");
    d->Icon = SqlReaderExt::Get<std::string>(row, "Icon");
    d->Description = SqlReaderExt::Get<std::string>(row, "Description");
    d->UnlockStarCount = SqlReaderExt::Get<int>(row, "UnlockStarCount");
    d->Currency = Client::Item()->Item(SqlReaderExt::Get<int>(row, "CurrencyID"));
    d->CurrencyAmount = SqlReaderExt::Get<int>(row, "CurrencyAmount");
    d->RewardList = RewardsFromPairs(SqlReaderExt::Get<std::string>(row, "RewardList"));
    d->LevelBg = (*Client::Icon())[SqlReaderExt::Get<int>(row, "LevelBg")];
    // NULL and an empty cell both leave UILine unset, whereas "[]" gives a line with no points. A
    // cell of "[[10,20],[30,40.5]]" gives the points (10, 20) and (30, 40.5).
    const std::string line = SqlReaderExt::GetNullableString(row, "LevelLine").value_or("");
    if (!line.empty()) {
        const auto points = Json::JArray::Parse(line);
        if (!points) throw CellFormatError("chapter " + std::to_string(d->ID) + ": \"LevelLine\" must be a JSON array");
        UILevelLineData data;
        for (int i = 0; i < points->Count(); ++i) {
            const auto p = (*points)[i];
            data.PointList.emplace_back((*p)[0]->AsFloat(), (*p)[1]->AsFloat());
        }
        d->UILine = std::move(data);
    }
    return d;
}

// ---- ChapterInfo ------------------------------------------------------------------------------

ChapterInfo::ChapterInfo(ChapterDataPtr data) : Data(std::move(data)) {
    // The matches are wrapped once, here, so the chapter's Matches must be filled before this
    // runs; a match added later gets no record. A null chapter leaves the list empty.
    if (!Data) return;
    for (const auto& [id, match] : Data->Matches) matchInfoList.emplace(id, std::make_shared<MatchInfo>(match));
}

std::vector<MatchInfoPtr> ChapterInfo::GetSortedMatches() const {
    std::vector<MatchInfoPtr> list;
    for (const auto& [id, info] : matchInfoList) list.push_back(info);
    // The map yields matches by id, and the stable sort keeps that order among equal indexes. Ids
    // 1, 2, 3 with indexes 2, 1, 1 come out as 2, 3, 1. A match without a row sorts as index 0.
    std::stable_sort(list.begin(), list.end(), [](const MatchInfoPtr& a, const MatchInfoPtr& b) {
        return (a->Data ? a->Data->Index : 0) < (b->Data ? b->Data->Index : 0);
    });
    return list;
}

int ChapterInfo::TotleStars() const {
    int stars = 0;
    // Each level task is worth one star, so three matches with three tasks each give 9; locked
    // matches count too.
    for (const auto& [id, info] : matchInfoList)
        if (info->Data) stars += static_cast<int>(info->Data->LevelTasks.size());
    return stars;
}

int ChapterInfo::TotleGetStars() const {
    int stars = 0;
    // Stars of a match that is still locked are left out of the sum.
    for (const auto& [id, info] : matchInfoList)
        if (info->IsUnlocked()) stars += info->GetStarCount();
    return stars;
}

bool ChapterInfo::IsGetAllStars() const {
    // The test is a fixed 3 stars per match, whatever its number of tasks, and locked matches are
    // included. A chapter without matches gives true.
    return std::all_of(matchInfoList.begin(), matchInfoList.end(),
                       [](const auto& e) { return e.second->GetStarCount() == 3; });
}

// ---- leaderboards -----------------------------------------------------------------------------

RankData::RankData(const Json::JRef<Json::JObject>& item, bool isSelf) {
    if (!item) throw Json::JInvalidTypeException("a leaderboard row must be a JSON object");
    Rank = (*item)["ranking"]->AsInt();
    PlayerID = (*item)["player_id"]->AsInt();
    // Pages can be read before the user module exists; no row then counts as the player's own, and
    // the server's nickname is used.
    const UserInfo* user = Client::Ins && Client::Ins->HasModule(ModuleSlot::User) ? &CurrentUser() : nullptr;
    const bool own = user && user->Setting && (isSelf || PlayerID == user->Setting->UserId());
    const auto nickname = (*item)["nickname"];
    if (own)
        NickName = user->Setting->Nickname();
    else if (nickname->IsValid())
        NickName = nickname->AsString();
    else
        NickName = Vantor::Foundation::FoundationSeams::ToLocalized("ISNETWORKCONNECTED");
    Hero = Client::Hero()->Item((*item)["hero_id"]->AsInt());
    Bike = Client::Bike()->Item((*item)["bike_id"]->AsInt());
    RunTime = (*item)["record_time"]->AsFloat();
    // An unknown country reads as UnKnown rather than losing the whole page.
    Region = ParseRegion((*item)["country"]->OptString("")).value_or(RegionEnum::UnKnown);
}

RankInfo::RankInfo(const Json::JRef<Json::JArray>& data) {
    // The page is read by position: id, sort, name, rows, own row. In [7, 1, "Speed", [], null]
    // the id is 7, the list is empty and there is no own row.
    if (!data) throw Json::JInvalidTypeException("a leaderboard page must be a JSON array");
    ID = (*data)[0]->AsInt();
    sort = (*data)[1]->AsInt();
    Name = (*data)[2]->AsString();
    const auto rows = (*data)[3];
    // Something other than an array here leaves the list empty, but a malformed row inside the
    // array throws and ends the whole page.
    if (rows && rows->IsArray())
        for (int i = 0; i < rows->Count(); ++i) ListItems.push_back(std::make_shared<RankData>((*rows)[i]->AsObject()));
    const auto self = (*data)[4];
    // Passing true shows the local nickname on this row even if its player id differs from the
    // user's.
    if (self && !self->IsNull()) SelfData = std::make_shared<RankData>(self->AsObject(), true);
}

void RankInfo::SetLocalData(std::vector<std::shared_ptr<RankData>> list, std::shared_ptr<RankData> self) {
    // Replaces only the local pair; the rows read from the server stay as they are.
    LocalListItems = std::move(list);
    LocalSelfData = std::move(self);
}

// ---- sign-in, gift packs and adverts ----------------------------------------------------------

SignData SignData::FromRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    SignData d;
    d.Day = SqlReaderExt::Get<int>(row, "Day");
    d.Reward = RewardItemInfo(SqlReaderExt::Get<int>(row, "ItemID"), SqlReaderExt::Get<int>(row, "Amount"));
    return d;
}

namespace {
// Skipping an equal value avoids marking a module for saving when nothing changed. With the
// schedule at -1, setting 0 marks the slot and setting 0 again does not. The JSON descriptions use
// the same setters, so loading a record passes through here as well.
template <class T>
void StoreChanged(T& field, T value, ModuleSlot owner) {
    if (field == value) return;
    field = value;
    MarkDirty(owner);
}
}  // namespace

void SignInfo::SetLastSignTime(std::int64_t value) { StoreChanged(_lastSignTime, value, ModuleSlot::Sign); }
void SignInfo::SetSchedule(int value) { StoreChanged(_schedule, value, ModuleSlot::Sign); }

// Marks the slot even when the value stays the same. AlreadyPay is a plain field with no setter,
// so changing it marks nothing by itself.
void SpreeInfo::SetIsGetFirstSpree(bool value) {
    _isGetFirstSpree = value;
    MarkDirty(ModuleSlot::Spree);
}

void SpreeInfo::SetCanGetFirstSpree(bool value) {
    _canGetFirstSpree = value;
    MarkDirty(ModuleSlot::Spree);
}

void SensorSpreeInfo::SetLastRecieveTime(std::int64_t value) {
    StoreChanged(_lastRecieveTime, value, ModuleSlot::SensorSpree);
}

// All three advert values share one slot, so a change to any of them marks the whole record.
void AdsInfo::SetLastResetAdsTime(std::int64_t value) { StoreChanged(_lastResetAdsTime, value, ModuleSlot::Ads); }
void AdsInfo::SetLastRewardTime(std::int64_t value) { StoreChanged(_lastRewardTime, value, ModuleSlot::Ads); }
void AdsInfo::SetSchedule(int value) { StoreChanged(_schedule, value, ModuleSlot::Ads); }

}  // namespace GameClient
