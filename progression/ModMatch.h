#pragma once
// The chapter module (client module "Match"): the story chapters and their levels from the game
// data, and the player's progress in them (up to three stars a level, whether its story was played,
// whether the chapter's all-stars reward was taken), kept in the user record's ChapterInfoList.
//
// Saved text: {"<chapter id>": {"IsRewarded": b, "matchInfoList": {"<match id>": {"TaskResults":
// [b, b, b], "IsStoryPlayed": b}}}}: every chapter of the player's list, and inside it only the levels
// with a star or with their story played. Saved ids the data no longer holds are skipped.
//
// Besides the module's own queries it holds the rules the chapter and level boards and the
// game-over board apply to these numbers, so that each lives in one place.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "client/records/MatchData.h"
#include "client/records/Progress.h"

namespace GameClient {

// How the chapter list shows a chapter cell.
enum class ChapterLockState { Locked, Current, Open };

// The chapter's star chest.
enum class RewardCaseState { None = -1, NotReach = 0, CanGet = 1, Rewarded = 2 };

class ModMatch : public ClientModule {
    VANTOR_COMPONENT(ModMatch, ClientModule, "GameClient.ModMatch")
public:
    // The module of the running client, or none.
    static ModMatch* Current();

    // Chapter rows and match rows by id; a match row in a chapter is also in its chapter's Matches.
    std::map<int, ChapterDataPtr> chapterList;
    std::map<int, MatchDataPtr> matchList;

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    // Every chapter of the data with fresh levels, then the saved progress merged in. A text that
    // cannot be read throws before the record changes.
    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;
    void ResetData() override;

    // The row, or none when the id is unknown.
    ChapterDataPtr GetChapter(int id) const;
    MatchDataPtr GetMatch(int id) const;
    // Every chapter row by Index, ascending.
    std::vector<ChapterDataPtr> GetSortedChapterDatas() const;
    // The player's record of the chapter, built from the row and added when missing
    // (std::out_of_range for an id the data does not hold).
    std::shared_ptr<ChapterInfo> GetChapterInfo(int chapterId);
    // The player's record of a chapter level, built and added when missing (std::out_of_range for a
    // match the data does not hold or that belongs to no chapter).
    MatchInfoPtr GetMatchInfo(int matchId);
    // The level at that place of the chapter's levels by Index; none, with an error line, outside them.
    MatchInfoPtr GetMatchInfo(int chapterId, int position);

    // Stars the chapter's levels offer (one per level task).
    int GetChapterTotalStar(int chapterId) const;
    int GetChapterOwnedStar(int chapterId);
    // Owned over the player's chapters; obtainable over every chapter of the data.
    int GetTotalOwnedStar() const;
    int GetTotalStar() const;

    // Grants the chapter's all-stars reward (owned heroes and bikes as their cost), marks it taken
    // and saves; onDone(true). Refused (false, onDone(false), nothing granted) unless every level of
    // the chapter has its three stars and the reward was not taken yet.
    bool GetPerfectReward(int chapterId, const std::function<void(bool)>& onDone = nullptr);

    // The chapter cell at that place of the sorted list. A later chapter than the current one whose
    // star threshold the player's stars reach opens at once: it becomes the current chapter
    // (UserInfo.Chapter, saved by the user module). Chapter ids, indexes and places are one number.
    ChapterLockState CheckChapterLock(int position);
    // The place of the last chapter whose stars the player has (0 when any chapter exists); -1 without chapters.
    int HighestOpenChapter() const;
    // The level to play next: the lowest Index among the chapter's unlocked levels without a star;
    // none when every unlocked level has one.
    MatchInfoPtr GetCurrentMatch(int chapterId);
    // Rewarded once taken, CanGet with every star (an empty chapter has them all), else NotReach.
    RewardCaseState GetRewardCaseState(int chapterId);

    // Counts a finished race (UserInfo.PlayCount) and tells whether the store review is due now:
    // after the level of Index 2 in the chapter of Index 0, or at the fifth race; the count then
    // starts again.
    bool CountPlayForReview(const MatchInfo& match);

    // A chapter race's end: every done level task pays its coins, and its stars go to the level's
    // own record (the race's match when the level is not a chapter level), which is saved. Returns
    // the new stars.
    int JudgeRace(MatchInfo& match);
};

}  // namespace GameClient
