/*
 * Reads the challenge rows, restores the player's results for the day and starts the day over when
 * the saved reset date is not today's. InitData has to run first, since restoring and DailyReset
 * both work from matchList. InitInfo ends with either the saved list or a fresh one, and then
 * listens for the day change until OnDestroy.
 */
#include "progression/challenge/ModChallenge.h"

#include "client/records/RecordChecks.h"
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "client/Client.h"
#include "client/ModSystem.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "engine/core/Log.h"
#include "foundation/json/Json.h"
#include "ui/localization/Localization.h"
#include "foundation/time/DateTimeExt.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

using ChallengeList = std::map<int, std::shared_ptr<ChallengeInfo>>;

ModChallenge* ModChallenge::Current() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Challenge)) return nullptr;
    return Client::Challenge<ModChallenge>();
}

void ModChallenge::InitData(Vantor::Data::SQLite::DbAccess& db) {
    matchList.clear();
    auto reader = db.ReadFullTable("Challenge");
    while (reader && reader->Read()) {
        std::shared_ptr<ChallengeData> row = ChallengeData::FromChallengeRow(*reader);
        if (!matchList.emplace(row->ID, row).second)
            throw std::runtime_error("Challenge holds the id " + std::to_string(row->ID) + " twice");
    }
}

void ModChallenge::InitInfo(const std::string& text) {
    UserInfo& user = CurrentUser();
    Json::JRef<Json::JArray> saved;
    bool reset = text.empty();
    if (!reset) {
        saved = Json::JArray::Parse(text);
        if (!saved) throw Json::JsonException("the challenge save is not a JSON array");
        // A member that does not read costs only itself: the day's challenges start again.
        user.LastResetChallengeTime =
            SavedMemberOr<std::int64_t>("Challenge", "reset time", [&] { return (*saved)[0]->AsLong(); }, 0);
        reset = NeedDailyReset();
    }
    const std::string listText =
        reset ? std::string() : SavedMemberOr<std::string>("Challenge", "list", [&] { return (*saved)[1]->AsString(); }, "");
    // A missing or unreadable list also resets, even when the saved date is today's.
    if (reset || listText.empty()) {
        DailyReset();
    } else {
        // A list saved as null is nothing: the day stays and so does the list.
        const auto list = Json::JsonMapper::ToObject<std::optional<ChallengeList>>(listText);
        if (list) user.ChallengeInfoList.clear();
        // Only saved challenges are restored here; a row that is new in the game data gets its
        // record when GetChallengeMatchInfo is first asked for it.
        for (const auto& [id, info] : list.value_or(ChallengeList{})) {
            auto row = matchList.find(id);
            if (row == matchList.end() || !info) {
                Engine::Debug::LogWarning("[Challenge] The saved challenge " + std::to_string(id) +
                                          " is not in the game data; skipped");
                continue;
            }
            // The saved results stay; InitData would clear them.
            info->ReplaceData(row->second);
            info->MatchMode = MatchMode::Challenge;
            user.ChallengeInfoList[id] = info;
        }
    }
    // One listener, however often the player's data is read again.
    dayChange_.Listen(EventEnum::System_OverDay);
}

std::string ModChallenge::ToJson(UserInfo* user) {
    const UserInfo& u = user ? *user : CurrentUser();
    // The order is fixed: InitInfo reads the time at 0 and the list at 1. The list goes in as a
    // string of JSON text, not as a nested object, because InitInfo reads it with AsString and
    // parses it again.
    auto out = Json::JArray::New();
    out->Add(u.LastResetChallengeTime);
    out->Add(Json::JsonMapper::ToJson(u.ChallengeInfoList));
    return out->ToString();
}

void ModChallenge::OnDestroy() { dayChange_.Stop(); }

bool ModChallenge::NeedDailyReset() const {
    const DateTime last = DateTimeExt::ToDateTime(CurrentUser().LastResetChallengeTime);
    // Compares calendar dates, not elapsed hours: from 23:50 to 00:10 is a new day after twenty
    // minutes, while 00:10 to 23:50 is not. A clock set back to an earlier date resets as well.
    const DateTime now = ModSystem::DateOnLocal();
    return last.Year() != now.Year() || last.Month() != now.Month() || last.Day() != now.Day();
}

void ModChallenge::DailyReset() {
    Engine::Debug::Log("[Client] Challenge ： Reset Challenge.!!!!!!!!!!!!!!!");
    UserInfo& user = CurrentUser();
    user.LastResetChallengeTime = DateTimeExt::ToTimeStamp(ModSystem::DateOnLocal());
    // The records are replaced by new objects, so a pointer taken from GetChallengeMatchInfo
    // before the reset no longer belongs to the player's list.
    user.ChallengeInfoList.clear();
    const std::int64_t serverNow = Client::System()->TimeOnServer();
    for (const auto& [id, row] : matchList) {
        auto info = std::make_shared<ChallengeInfo>(row);
        info->SetLastTime(serverNow);
        user.ChallengeInfoList[id] = std::move(info);
    }
    SaveData();
    // Called last, when the new list is in place.
    OnDailyReset();
}

std::shared_ptr<ChallengeInfo> ModChallenge::GetChallengeMatchInfo(int id) {
    auto& list = CurrentUser().ChallengeInfoList;
    if (auto it = list.find(id); it != list.end()) return it->second;
    Engine::Debug::Log("未找到挑战关卡：" + std::to_string(id));
    auto row = matchList.find(id);
    if (row == matchList.end()) throw std::out_of_range("the challenge " + std::to_string(id) + " is not in the game data");
    auto info = std::make_shared<ChallengeInfo>(row->second);
    // The new record joins the list but is not saved here; AddPlay, for one, saves after its own
    // change.
    list[id] = info;
    return info;
}

void ModChallenge::AddPlay(int id) {
    // An unknown id throws here, before the count or the time changes.
    std::shared_ptr<ChallengeInfo> info = GetChallengeMatchInfo(id);
    ++info->hasPlay;
    info->SetLastTime(DateTimeExt::ToTimeStamp(ModSystem::DateOnLocal()));
    SaveData();
}

std::vector<std::shared_ptr<ChallengeData>> ModChallenge::GetSortedMatchDatas() const {
    std::vector<std::shared_ptr<ChallengeData>> rows;
    for (const auto& [id, row] : matchList) rows.push_back(row);
    // Rows with an equal LevelBike keep their id order from the map.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->LevelBike < b->LevelBike; });
    return rows;
}

std::string ModChallenge::Rule() const {
    return ::LocalizedUtil::ToLocalized("GAMECLIENT_MODCHALLENGE");
}

}  // namespace GameClient
