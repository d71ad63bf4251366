#pragma once
// Checkers of race outcomes: the end-of-race report Game_End (by position: 0 game mode, 1 match id,
// 2 online, 3 championship, 4 hero id, 5 bike id, 6 rank, 7 time in whole seconds, 8 crashes,
// 9 completed, 10 match mode), the stars won (Game_Star) and rivals knocked out (Game_KillEnemy).
// The same classes serve a race's level tasks, daily tasks and achievements.
#include <string>

#include "progression/tasks/CounterCheckers.h"

namespace GameClient {

namespace GameEndArg {
constexpr std::size_t GameMode = 0, MatchId = 1, Online = 2, Championship = 3, Hero = 4, Bike = 5, Rank = 6,
                      Time = 7, Crashes = 8, Completed = 9, MatchMode = 10;
}

// Race ends, completed or not.
class GameChecker final : public EventCounterChecker {
public:
    static constexpr const char* TypeName = "Game";
    GameChecker() : EventCounterChecker(EventEnum::Game_End, TypeName) {}

protected:
    std::optional<int> Amount(const EventArgs&) const override { return 1; }
};

// Completed races in which one Game_End argument equals the parameter.
class GameEndMatchChecker : public ParamCounterChecker {
protected:
    GameEndMatchChecker(const char* typeName, std::size_t at)
        : ParamCounterChecker(EventEnum::Game_End, typeName, typeName), at_(at) {}
    std::optional<int> Amount(const EventArgs& args) const override;

private:
    std::size_t at_;
};

class GameHeroChecker final : public GameEndMatchChecker {
public:
    static constexpr const char* TypeName = "GameHero";
    GameHeroChecker() : GameEndMatchChecker(TypeName, GameEndArg::Hero) {}
};

class GameBikeChecker final : public GameEndMatchChecker {
public:
    static constexpr const char* TypeName = "GameBike";
    GameBikeChecker() : GameEndMatchChecker(TypeName, GameEndArg::Bike) {}
};

class GameModeChecker final : public GameEndMatchChecker {
public:
    static constexpr const char* TypeName = "GameMode";
    GameModeChecker() : GameEndMatchChecker(TypeName, GameEndArg::GameMode) {}
};

class MatchModeChecker final : public GameEndMatchChecker {
public:
    static constexpr const char* TypeName = "MatchMode";
    MatchModeChecker() : GameEndMatchChecker(TypeName, GameEndArg::MatchMode) {}
};

// Online races, completed or not.
class GameOnlineChecker final : public EventCounterChecker {
public:
    static constexpr const char* TypeName = "GameOnline";
    GameOnlineChecker() : EventCounterChecker(EventEnum::Game_End, TypeName) {}

protected:
    std::optional<int> Amount(const EventArgs& args) const override;
};

// Championship races, completed or not.
class GameChampionshipChecker final : public EventCounterChecker {
public:
    static constexpr const char* TypeName = "GameChampionship";
    GameChampionshipChecker() : EventCounterChecker(EventEnum::Game_End, TypeName) {}

protected:
    std::optional<int> Amount(const EventArgs& args) const override;
};

// Stars won in chapter levels; the text shows the count beyond the goal (12/10).
class GameStarChecker final : public EventCounterChecker {
public:
    static constexpr const char* TypeName = "GameStar";
    GameStarChecker() : EventCounterChecker(EventEnum::Game_Star, TypeName) {}
    std::string ProgressStr() override;

protected:
    std::optional<int> Amount(const EventArgs& args) const override { return EventInt(args, 0); }
};

// Rivals knocked out. A checker made during a race counts under a key of its own, so two level
// tasks of one race count apart; daily tasks and achievements share the plain key.
class KillEnemyChecker final : public EventCounterChecker {
public:
    static constexpr const char* TypeName = "KillEnemy";
    // Numbers the race's checkers for the whole run; never reset.
    static inline int KeyCount = 0;
    KillEnemyChecker();
    std::string Key;

protected:
    std::optional<int> Amount(const EventArgs& args) const override { return EventInt(args, 0); }
};

// The "at most" results of the last race: the value is replaced, not added. A fresh counter reads
// as goal + 1 (and is stored so), so that an unraced task is not met at once.
class GameResultChecker : public TaskLessChecker {
public:
    std::vector<EventEnum> EventEnums() const override { return {EventEnum::Game_End}; }
    int TaskProgress() override;
    // The localised "not met" text while the progress is above the goal, else "met".
    std::string ProgressStr() override;

protected:
    explicit GameResultChecker(std::string key) : key_(std::move(key)) {}
    // The counter becomes argument `at` of the report, then the test runs.
    void TakeArgument(EventEnum eventType, const EventArgs& args, std::size_t at);
    // Whether a stored 0 (or nothing) is seeded now.
    virtual bool Seeds() { return true; }
    std::string key_;
};

class GameRankChecker final : public GameResultChecker {
public:
    static constexpr const char* TypeName = "GameRank";
    GameRankChecker() : GameResultChecker(TypeName) {}
    void OnEvent(EventEnum eventType, const EventArgs& args) override;
    std::string ProgressStr() override;
};

// The run time of the last completed race; tested after every race end.
class GameTimeChecker final : public GameResultChecker {
public:
    static constexpr const char* TypeName = "GameTime";
    GameTimeChecker() : GameResultChecker(TypeName) {}
    void OnEvent(EventEnum eventType, const EventArgs& args) override;
};

// Crashes of the last race. Only the first read of 0 seeds: afterwards a stored 0 is a race without
// a crash.
class GameCrashChecker final : public GameResultChecker {
public:
    static constexpr const char* TypeName = "GameCrash";
    GameCrashChecker() : GameResultChecker(TypeName) {}
    void OnEvent(EventEnum eventType, const EventArgs& args) override;

protected:
    bool Seeds() override;

private:
    bool _init = false;
};

// The time left of the last completed timed race, at least the goal. Whether a race has been
// completed since the checker was made is known to this object only (after a restart the task
// waits for the next race).
class GameTimeLeftChecker final : public TaskChecker {
public:
    static constexpr const char* TypeName = "GameTimeLeft";
    std::vector<EventEnum> EventEnums() const override { return {EventEnum::Game_End}; }
    int TaskProgress() override { return GetStatInt(TypeName); }
    void OnEvent(EventEnum eventType, const EventArgs& args) override;
    bool Check() override;
    std::string ProgressStr() override;

private:
    bool _finish = false;
};

}  // namespace GameClient
