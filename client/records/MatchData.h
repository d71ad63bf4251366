#pragma once
// A race to run: the fixed description of one level (table Match or Challenge, or built by the
// championship and online code) and the run-time match built on it, with the player's star results.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/GameMode.h"
#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/ModProp.h"
#include "client/records/ModWeapon.h"
#include "client/records/PlayerInfo.h"
#include "foundation/json/Json.h"

namespace GameClient {

struct SceneData;
struct ChapterData;
class TaskData;
struct IconData;

// One scripted opponent of the "Enemy" array.
struct MatchEnemyData {
    std::string Nickname;
    BikeDataPtr Bike;
    int BikeLv = 0;
    HeroDataPtr Hero;
    int HeroLv = 0;
    int AI = 1;
    WeaponDataPtr Weapon;
    PropDataPtr Prop;
    std::string Avatar;

    // "Bike", "Hero", "Weapon" and "Prop" are required integers (JInvalidTypeException).
    static MatchEnemyData FromJson(const Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>& json);
};

class MatchData {
public:
    virtual ~MatchData() = default;

    int ID = 0;
    // The chapter, owned by the match module's chapter table; none for a match outside chapters.
    std::weak_ptr<ChapterData> Chapter;
    int Index = 0;
    GameClient::GameMode GameMode = GameClient::GameMode::None;
    std::string Name;
    const SceneData* Scene = nullptr;
    int Turn = 0;
    std::string RaceLine;
    std::string ObjLine;
    float TimeLimit = 0.0f;
    float TimeRate = 1.0f;
    int EnemyCount = 0;
    float EnemyDensity = 0.0f;
    // One per star, in order; an entry is none when the task module has no such level task.
    std::vector<const TaskData*> LevelTasks;
    int UnlockStarCount = 0;
    HeroDataPtr NeedHero;
    BikeDataPtr NeedBike;
    int NeedStamina = 0;
    int LevelBike = 0;
    int MatchTimes = 0;
    std::string BG;
    std::vector<MatchEnemyData> EnemyDatas;

    // A row of table Match.
    static std::shared_ptr<MatchData> FromMatchRow(const Vantor::Data::SQLite::SqliteDataReader& row);

    // The opponents as racers, with spawn positions 0, 1, 2 ... in order.
    std::vector<PlayerInfoPtr> GetEnemys() const;

protected:
    // The columns tables Match and Challenge share.
    void ReadSharedColumns(const Vantor::Data::SQLite::SqliteDataReader& row);
};

using MatchDataPtr = std::shared_ptr<MatchData>;

// A row of table Challenge.
class ChallengeData : public MatchData {
public:
    static std::shared_ptr<ChallengeData> FromChallengeRow(const Vantor::Data::SQLite::SqliteDataReader& row);
};

class MatchInfo {
public:
    MatchInfo() = default;
    explicit MatchInfo(MatchDataPtr data);
    MatchInfo(MatchDataPtr data, std::vector<PlayerInfoPtr> enemy, GameClient::MatchMode mode);
    virtual ~MatchInfo() = default;

    MatchDataPtr Data;
    std::vector<bool> TaskResults = {false, false, false};
    bool IsStoryPlayed = false;
    GameClient::MatchMode MatchMode = GameClient::MatchMode::Normal;

    void InitData(MatchDataPtr data);
    // A new description of the same race: the results stay, the opponents are built again from it.
    void ReplaceData(MatchDataPtr data);
    virtual void SetStoryPlayed();

    // Built once from the row when none were given.
    const std::vector<PlayerInfoPtr>& Enemys();
    int PlayerNum() { return static_cast<int>(Enemys().size()) + 1; }
    int GetStarCount() const;
    bool IsUnlocked() const;
    // The sum of the first three level tasks' reward amounts at that position (std::out_of_range
    // when the match has fewer than three).
    int GetRewardAmount(int index) const;
    std::string GetMatchName() const;
    std::string GetMathSymbol() const;

    // The reduced form online rooms send {"SceneID", "RaceLine", "Turn", "ObjLine"} as UTF-8 JSON.
    static std::vector<std::uint8_t> OnlineSerialize(const MatchInfo* info);
    // An Online match of a new row (id -1, Racing); every member required, the scene must exist.
    static std::shared_ptr<MatchInfo> OnlineDeserialize(const std::vector<std::uint8_t>& bytes);

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<MatchInfo>& t) {
        t.Field("TaskResults", &MatchInfo::TaskResults).Field("IsStoryPlayed", &MatchInfo::IsStoryPlayed);
    }

protected:
    std::optional<std::vector<PlayerInfoPtr>> _enemys;
};

using MatchInfoPtr = std::shared_ptr<MatchInfo>;

class ChallengeInfo : public MatchInfo {
public:
    ChallengeInfo() = default;
    explicit ChallengeInfo(std::shared_ptr<ChallengeData> data);

    int hasPlay = 0;
    std::int64_t LastTime() const { return _lastTime; }
    void SetLastTime(std::int64_t value) { _lastTime = value; }
    // Plays of the challenge are left today.
    bool OutOfTimes() const;
    void SetStoryPlayed() override {}

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<ChallengeInfo>& t) {
        t.Property("LastTime", &ChallengeInfo::LastTime, &ChallengeInfo::SetLastTime)
            .Field("hasPlay", &ChallengeInfo::hasPlay)
            .Base<MatchInfo>();
    }

private:
    std::int64_t _lastTime = 0;
};

enum class LimitBikeType : std::int32_t { ID = 0, Rank = 1 };

struct ChampionshipRewardData {
    int Rank = 0;
    RewardItemInfo Reward;
    int Condition = 0;
};

struct ChampionshipData {
    int Id = 0;
    int Sort = 0;
    std::vector<ChampionshipRewardData> GameReward;
    std::vector<ChampionshipRewardData> RankReward;
    std::int64_t StartTime = 0;
    std::int64_t FinishTime = 0;
    const IconData* Icon = nullptr;
    std::string Description;
    GameClient::LimitBikeType LimitBikeType = GameClient::LimitBikeType::ID;
    std::string LimitBikeRank;
};

class ChampionshipInfo : public MatchInfo {
public:
    using MatchInfo::MatchInfo;
    ChampionshipInfo() = default;

    std::shared_ptr<GameClient::ChampionshipData> ChampionshipData;
    int Rank = -1;
    bool IsGetReward = false;

    float BestTime() const { return _bestTime; }
    // Kept only when no time is stored yet (0) or the new one is smaller.
    void SetBestTime(float value);
    std::int64_t RemainTime() const;

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<ChampionshipInfo>& t) {
        t.Property("BestTime", &ChampionshipInfo::BestTime, &ChampionshipInfo::SetBestTime)
            .Field("Rank", &ChampionshipInfo::Rank)
            .Field("IsGetReward", &ChampionshipInfo::IsGetReward)
            .Base<MatchInfo>();
    }

private:
    float _bestTime = 0.0f;
};

}  // namespace GameClient
