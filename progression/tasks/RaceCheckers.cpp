/*
 * Turns race events into task progress in two ways. The counting checkers only say how much one
 * event is worth, or nothing when it does not qualify. The result checkers store a value from the
 * latest report in place of the old one and then run the shared test; the "at most" ones also seed
 * an empty counter above the goal.
 */
#include "progression/tasks/RaceCheckers.h"

#include "foundation/FoundationSeams.h"

namespace GameClient {

namespace {

constexpr const char* kMet = "GAMECLIENT_GAMECRASHCHECKER";
constexpr const char* kNotMet = "GAMECLIENT_GAMECRASHCHECKER_1";

std::string Localized(const char* key) {
    return Vantor::Foundation::FoundationSeams::ToLocalized(key);
}

}  // namespace

std::optional<int> GameEndMatchChecker::Amount(const EventArgs& args) const {
    if (!EventFlag(args, GameEndArg::Completed)) return std::nullopt;
    return OneWhen(args, at_);
}

std::optional<int> GameOnlineChecker::Amount(const EventArgs& args) const {
    if (args.size() < 3 || !EventFlag(args, GameEndArg::Online)) return std::nullopt;
    return 1;
}

std::optional<int> GameChampionshipChecker::Amount(const EventArgs& args) const {
    if (args.size() < 4 || !EventFlag(args, GameEndArg::Championship)) return std::nullopt;
    return 1;
}

std::string GameStarChecker::ProgressStr() {
    return std::to_string(TaskProgress()) + "/" + std::to_string(TaskGoal());
}

// The key is fixed at construction. With KeyCount at 0, two checkers made during a race use
// "KillEnemy0" and "KillEnemy1"; one made outside a race uses "KillEnemy".
KillEnemyChecker::KillEnemyChecker() : EventCounterChecker(EventEnum::Game_KillEnemy, TypeName) {
    if (TaskRaceRunning()) Key = std::to_string(KeyCount++);
    key_ = std::string(TypeName) + Key;
}

// ---- at most ----------------------------------------------------------------------------------

int GameResultChecker::TaskProgress() {
    int value = GetStatInt(key_);
    if (value == 0 && Seeds()) {
        value = TaskGoal() + 1;
        SetStat(key_, value);
    }
    return value;
}

std::string GameResultChecker::ProgressStr() { return Localized(TaskProgress() > TaskGoal() ? kNotMet : kMet); }

void GameResultChecker::TakeArgument(EventEnum eventType, const EventArgs& args, std::size_t at) {
    const std::optional<int> value = EventInt(args, at);
    if (!value) return;  // a shorter report: no change, no test
    SetStat(key_, *value);
    // The base version is named outright: a plain OnEvent call would go to the derived override,
    // which calls this method again without end.
    TaskChecker::OnEvent(eventType, args);
}

void GameRankChecker::OnEvent(EventEnum eventType, const EventArgs& args) {
    TakeArgument(eventType, args, GameEndArg::Rank);
}

std::string GameRankChecker::ProgressStr() {
    // The stored rank as it is: none reads as 0.
    return Localized(GetStatInt(key_) > TaskGoal() ? kNotMet : kMet);
}

void GameTimeChecker::OnEvent(EventEnum eventType, const EventArgs& args) {
    if (EventFlag(args, GameEndArg::Completed))
        if (const std::optional<int> time = EventInt(args, GameEndArg::Time)) SetStat(key_, *time);
    TaskChecker::OnEvent(eventType, args);
}

void GameCrashChecker::OnEvent(EventEnum eventType, const EventArgs& args) {
    TakeArgument(eventType, args, GameEndArg::Crashes);
}

// With goal 0 and an empty counter, the first read stores 1, so the task starts unmet. A race
// without a crash then stores 0, which is no longer seeded, and 0 <= 0 meets the goal.
bool GameCrashChecker::Seeds() {
    if (_init) return false;
    _init = true;
    return true;
}

// ---- time left --------------------------------------------------------------------------------

void GameTimeLeftChecker::OnEvent(EventEnum eventType, const EventArgs& args) {
    if (EventFlag(args, GameEndArg::Completed)) {
        _finish = true;
        if (const std::optional<int> left = EventInt(args, GameEndArg::Time)) SetStat(TypeName, *left);
    }
    TaskChecker::OnEvent(eventType, args);
}

// An absent statistic reads as 0, so without _finish a goal of 0 would be met before any race.
bool GameTimeLeftChecker::Check() { return Judge(_finish && TaskProgress() >= TaskGoal()); }

std::string GameTimeLeftChecker::ProgressStr() {
    return Localized(_finish && TaskProgress() >= TaskGoal() ? kMet : kNotMet);
}

}  // namespace GameClient
