/*
 * Links the chapter and match rows of the game data, lays the player's saved progress over them
 * and answers what that progress opens or pays. InitData has to run before InitInfo, because the
 * fresh records are built from the rows and the saved ids are checked against them. Progress
 * itself lives in the user record, where the queries look it up at each call; judging a race or
 * paying a chapter's reward changes it there and then calls SaveData. Star counts feed both the
 * chapter locks and the reward state.
 */
#include "progression/ModMatch.h"

#include <algorithm>
#include <stdexcept>

#include "client/Client.h"
#include "client/records/ModItem.h"
#include "client/records/RecordTables.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "engine/core/Log.h"
#include "foundation/json/JsonMapper.h"
#include "foundation/sqlite/SqlReaderExt.h"
#include "progression/tasks/RaceTasks.h"

namespace GameClient {

using Vantor::Data::Json::JsonMapper;
using Vantor::Data::SQLite::SqlReaderExt;

namespace {

using ChapterTable = std::map<int, std::shared_ptr<ChapterInfo>>;

constexpr int kRacesForReview = 5;

std::string Id(int id) { return std::to_string(id); }

bool HasUser() { return Client::Ins && Client::Ins->HasModule(ModuleSlot::User); }

}  // namespace

ModMatch* ModMatch::Current() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Match)) return nullptr;
    return Client::Match<ModMatch>();
}

// ---- game data --------------------------------------------------------------------------------

void ModMatch::InitData(Vantor::Data::SQLite::DbAccess& db) {
    chapterList.clear();
    matchList.clear();
    // Chapters load before matches because the loop below looks up each match's chapter; in the
    // other order no match would find one.
    ReadRows(db, "select * from Chapter", "Chapter", chapterList, &ChapterData::FromRow);
    auto reader = db.ReadFullTable("Match");
    while (reader && reader->Read()) {
        MatchDataPtr row = MatchData::FromMatchRow(*reader);
        if (!matchList.emplace(row->ID, row).second)
            throw std::runtime_error("Match holds the id " + Id(row->ID) + " twice");
        const auto chapterId = SqlReaderExt::GetNullable<int>(*reader, "ChapterID");
        // A match with a NULL ChapterID stays in matchList only, so it appears in no chapter's
        // Matches and adds nothing to the star totals.
        if (!chapterId) continue;
        ChapterDataPtr chapter = GetChapter(*chapterId);
        if (!chapter) {
            Engine::Debug::LogWarning("[Client.Match] Match " + Id(row->ID) + " names the chapter " + Id(*chapterId) +
                                      ", which is not in the game data; it is kept outside the chapters");
            row->Chapter.reset();
            continue;
        }
        // The link up to the chapter is weak and read through lock(), so the two rows do not keep
        // each other alive once both lists are cleared.
        row->Chapter = chapter;
        chapter->Matches[row->ID] = row;
    }
    // The chapter boards pass a cell's place in the sorted list as the chapter id.
    const auto sorted = GetSortedChapterDatas();
    // A mismatch is logged and loading goes on. Ids 0, 1, 2 with the same indexes pass; ids 1, 2,
    // 3 with indexes 0, 1, 2 log an error for every place.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i]->ID != static_cast<int>(i) || sorted[i]->Index != static_cast<int>(i))
            Engine::Debug::LogError("[Client.Match] Chapter " + Id(sorted[i]->ID) + " has the index " +
                                    Id(sorted[i]->Index) + " at place " + Id(static_cast<int>(i)) +
                                    " of the chapter list; the chapter boards expect all three to be equal");
}

void ModMatch::ResetData() {
    chapterList.clear();
    matchList.clear();
}

// ---- the player's progress --------------------------------------------------------------------

void ModMatch::InitInfo(const std::string& text) {
    // A text that cannot be read throws here, before the record changes.
    const ChapterTable saved = text.empty() ? ChapterTable{} : JsonMapper::ToObject<ChapterTable>(text);

    ChapterTable& live = CurrentUser().ChapterInfoList;
    live.clear();
    // Every chapter gets a fresh record first, since ToJson leaves out levels without a star or
    // played story; those must still exist after loading, and the merge below only overwrites what
    // was saved.
    for (const auto& [id, row] : chapterList) live[id] = std::make_shared<ChapterInfo>(row);

    for (const auto& [chapterId, chapter] : saved) {
        auto liveChapter = live.find(chapterId);
        if (liveChapter == live.end()) {
            Engine::Debug::LogWarning("[Client.Match] The saved chapter " + Id(chapterId) +
                                      " is not in the game data; skipped");
            continue;
        }
        if (!chapter) continue;
        for (const auto& [matchId, match] : chapter->matchInfoList) {
            auto level = liveChapter->second->matchInfoList.find(matchId);
            if (level == liveChapter->second->matchInfoList.end()) {
                Engine::Debug::LogWarning("[Client.Match] The saved level " + Id(matchId) + " of chapter " +
                                          Id(chapterId) + " is not in the game data; skipped");
                continue;
            }
            if (!match) continue;
            MatchInfo& own = *level->second;
            // Copies no further than the shortest of the saved results, the level's own results
            // and three. With three saved results and a level that now has two, two are copied;
            // with one saved, the level's others keep their fresh values.
            const std::size_t n = std::min({match->TaskResults.size(), own.TaskResults.size(), std::size_t{3}});
            for (std::size_t i = 0; i < n; ++i) own.TaskResults[i] = match->TaskResults[i];
            own.IsStoryPlayed = match->IsStoryPlayed;
        }
        // Taken over even when some saved levels were skipped above, so a reward already taken is
        // not offered again.
        liveChapter->second->IsRewarded = chapter->IsRewarded;
    }
}

std::string ModMatch::ToJson(UserInfo* user) {
    const UserInfo& u = user ? *user : CurrentUser();
    ChapterTable out;
    for (const auto& [id, chapter] : u.ChapterInfoList) {
        // A new chapter record is filled rather than the live one trimmed, so saving never removes
        // levels from the player's list. The kept levels are the live objects, shared and not
        // copied.
        auto kept = std::make_shared<ChapterInfo>();
        if (chapter) {
            kept->IsRewarded = chapter->IsRewarded;
            for (const auto& [matchId, match] : chapter->matchInfoList)
                if (match && (match->GetStarCount() > 0 || match->IsStoryPlayed)) kept->matchInfoList.emplace(matchId, match);
        }
        out.emplace(id, std::move(kept));
    }
    return JsonMapper::ToJson(out);
}

// ---- queries ----------------------------------------------------------------------------------

ChapterDataPtr ModMatch::GetChapter(int id) const { return FindRow(chapterList, id); }

MatchDataPtr ModMatch::GetMatch(int id) const { return FindRow(matchList, id); }

std::vector<ChapterDataPtr> ModMatch::GetSortedChapterDatas() const {
    std::vector<ChapterDataPtr> list;
    for (const auto& [id, row] : chapterList) list.push_back(row);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Index < b->Index; });
    return list;
}

std::shared_ptr<ChapterInfo> ModMatch::GetChapterInfo(int chapterId) {
    ChapterTable& list = CurrentUser().ChapterInfoList;
    // An entry that holds a null pointer counts as missing and is replaced below.
    if (auto it = list.find(chapterId); it != list.end() && it->second) return it->second;
    ChapterDataPtr row = GetChapter(chapterId);
    if (!row) throw std::out_of_range("[Client.Match] No chapter " + Id(chapterId) + " in the game data");
    auto info = std::make_shared<ChapterInfo>(row);
    list[chapterId] = info;
    return info;
}

MatchInfoPtr ModMatch::GetMatchInfo(int matchId) {
    MatchDataPtr row = GetMatch(matchId);
    if (!row) throw std::out_of_range("[Client.Match] No match " + Id(matchId) + " in the game data");
    ChapterDataPtr chapter = row->Chapter.lock();
    if (!chapter) throw std::out_of_range("[Client.Match] Match " + Id(matchId) + " belongs to no chapter");
    // The operator[] adds an empty slot for a missing level, and the reference lets the next line
    // fill it in place. It outlives the temporary chapter pointer because the user's list holds
    // that chapter record too.
    MatchInfoPtr& level = GetChapterInfo(chapter->ID)->matchInfoList[matchId];
    if (!level) level = std::make_shared<MatchInfo>(row);
    return level;
}

// Takes a place, not a match id: a chapter with three levels accepts 0 to 2, whatever ids those
// levels have.
MatchInfoPtr ModMatch::GetMatchInfo(int chapterId, int position) {
    const auto levels = GetChapterInfo(chapterId)->GetSortedMatches();
    if (position < 0 || static_cast<std::size_t>(position) >= levels.size()) {
        Engine::Debug::LogError("[Client.Match]:Match index error");
        return nullptr;
    }
    return levels[static_cast<std::size_t>(position)];
}

// Counts from the rows, not from the player's records, so it needs no user: levels with 3, 3 and 2
// tasks offer 8 stars.
int ModMatch::GetChapterTotalStar(int chapterId) const {
    ChapterDataPtr row = GetChapter(chapterId);
    if (!row) throw std::out_of_range("[Client.Match] No chapter " + Id(chapterId) + " in the game data");
    int stars = 0;
    for (const auto& [id, match] : row->Matches) stars += static_cast<int>(match->LevelTasks.size());
    return stars;
}

int ModMatch::GetChapterOwnedStar(int chapterId) {
    int stars = 0;
    for (const auto& [id, match] : GetChapterInfo(chapterId)->matchInfoList)
        if (match) stars += match->GetStarCount();
    return stars;
}

int ModMatch::GetTotalOwnedStar() const {
    // Without a user module the answer is 0, so star totals can be asked for before a player
    // record exists.
    if (!HasUser()) return 0;
    int stars = 0;
    for (const auto& [id, chapter] : CurrentUser().ChapterInfoList)
        if (chapter)
            for (const auto& [matchId, match] : chapter->matchInfoList)
                if (match) stars += match->GetStarCount();
    return stars;
}

int ModMatch::GetTotalStar() const {
    int stars = 0;
    for (const auto& [id, row] : chapterList) stars += GetChapterTotalStar(id);
    return stars;
}

// ---- rewards and the boards' rules ------------------------------------------------------------

bool ModMatch::GetPerfectReward(int chapterId, const std::function<void(bool)>& onDone) {
    const auto chapter = GetChapterInfo(chapterId);
    const RewardCaseState state = GetRewardCaseState(chapterId);
    if (state != RewardCaseState::CanGet) {
        Engine::Debug::LogWarning("[Client.Match] The all-stars reward of chapter " + Id(chapterId) +
                                  (state == RewardCaseState::Rewarded ? " was taken already" : " needs every star"));
        if (onDone) onDone(false);
        return false;
    }
    // The state check above has to come first, as nothing here tests again. The flag is set before
    // SaveData so that the save carries it, and onDone runs last, when GetRewardCaseState already
    // answers Rewarded.
    if (chapter->Data) Client::Item()->GetRewards(chapter->Data->RewardList, true);
    chapter->IsRewarded = true;
    SaveData();
    if (onDone) onDone(true);
    return true;
}

ChapterLockState ModMatch::CheckChapterLock(int position) {
    const auto sorted = GetSortedChapterDatas();
    if (position < 0 || static_cast<std::size_t>(position) >= sorted.size())
        throw std::out_of_range("[Client.Match] No chapter at place " + Id(position));
    UserInfo& user = CurrentUser();
    // Asking can change the record. With the current chapter at 1, a threshold of 30 at place 2
    // and 31 stars owned, asking for place 2 makes it the current chapter and returns Open; the
    // next call for it returns Current. Places below the current chapter are Open without a look
    // at the stars.
    if (position > user.Chapter()) {
        if (GetTotalOwnedStar() < sorted[static_cast<std::size_t>(position)]->UnlockStarCount)
            return ChapterLockState::Locked;
        user.SetChapter(position);
        return ChapterLockState::Open;
    }
    return position == user.Chapter() ? ChapterLockState::Current : ChapterLockState::Open;
}

int ModMatch::HighestOpenChapter() const {
    const auto sorted = GetSortedChapterDatas();
    const int stars = GetTotalOwnedStar();
    int open = sorted.empty() ? -1 : 0;
    // Place 0 is open without a star check, and the loop does not stop at a threshold that is
    // missed, so the last one reached wins. Thresholds 0, 10 and 20 with 12 stars give 1.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i] && stars >= sorted[i]->UnlockStarCount) open = static_cast<int>(i);
    return open;
}

MatchInfoPtr ModMatch::GetCurrentMatch(int chapterId) {
    // One star is enough to move past a level; the levels come sorted, so the first hit is the
    // lowest.
    for (const MatchInfoPtr& level : GetChapterInfo(chapterId)->GetSortedMatches())
        if (level->IsUnlocked() && level->GetStarCount() == 0) return level;
    return nullptr;
}

RewardCaseState ModMatch::GetRewardCaseState(int chapterId) {
    const auto chapter = GetChapterInfo(chapterId);
    // The flag is tested before the stars, so a chapter whose reward was taken stays Rewarded even
    // if it later gains levels without stars.
    if (chapter->IsRewarded) return RewardCaseState::Rewarded;
    return chapter->IsGetAllStars() ? RewardCaseState::CanGet : RewardCaseState::NotReach;
}

bool ModMatch::CountPlayForReview(const MatchInfo& match) {
    UserInfo& user = CurrentUser();
    ++user.PlayCount;
    const ChapterDataPtr chapter = match.Data ? match.Data->Chapter.lock() : nullptr;
    const bool milestone = chapter && chapter->Index == 0 && match.Data->Index == 2;
    // The count was raised above, so a stored 4 becomes 5 and is due. The milestone is due at any
    // count and also starts the count again; a match without a row or chapter can only reach it by
    // count.
    if (!milestone && user.PlayCount < kRacesForReview) return false;
    user.PlayCount = 0;
    return true;
}

int ModMatch::JudgeRace(MatchInfo& match) {
    MatchInfo* own = &match;
    // The race may have run on a different object than the stored record, so the stars are sent to
    // the stored one. The expired() test keeps a match outside the chapters from reaching
    // GetMatchInfo, which would throw; such a match is judged as given.
    if (match.Data)
        if (MatchDataPtr row = GetMatch(match.Data->ID); row && !row->Chapter.expired())
            own = GetMatchInfo(row->ID).get();
    const int stars = RaceTasks::JudgeNormal(*own);
    SaveData();
    return stars;
}

}  // namespace GameClient
