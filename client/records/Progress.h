#pragma once
// The records behind progress outside the race and the shop's offers: chapters with their level
// map, leaderboard pages and rows, the sign-in table and record, and the small per-user records of
// gift packs, the body-sensing gift and rewarded advertising.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/RegionEnum.h"
#include "client/records/Items.h"
#include "client/records/MatchData.h"
#include "foundation/json/Json.h"

namespace GameClient {

struct UILevelPointData {
    float PosX = 0.0f;
    float PosY = 0.0f;
    UILevelPointData() = default;
    UILevelPointData(float x, float y) : PosX(x), PosY(y) {}
};

struct UILevelLineData {
    std::vector<UILevelPointData> PointList;
};

struct ChapterData {
    int ID = 0;
    int Index = 0;
    std::string Name;
    std::string Icon;
    std::string Description;
    int UnlockStarCount = 0;
    ItemDataPtr Currency;
    int CurrencyAmount = 0;
    GameClient::RewardList RewardList;
    const IconData* LevelBg = nullptr;
    // None when the cell is empty or NULL.
    std::optional<UILevelLineData> UILine;
    // Filled by the match module while it reads table Match.
    std::map<int, MatchDataPtr> Matches;

    // A row of table Chapter.
    static std::shared_ptr<ChapterData> FromRow(const Vantor::Data::SQLite::SqliteDataReader& row);
};

using ChapterDataPtr = std::shared_ptr<ChapterData>;

class ChapterInfo {
public:
    ChapterInfo() = default;
    explicit ChapterInfo(ChapterDataPtr data);

    ChapterDataPtr Data;
    bool IsRewarded = false;
    std::map<int, MatchInfoPtr> matchInfoList;

    std::vector<MatchInfoPtr> GetSortedMatches() const;
    int TotleStars() const;
    int TotleGetStars() const;
    bool IsGetAllStars() const;

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<ChapterInfo>& t) {
        t.Field("IsRewarded", &ChapterInfo::IsRewarded).Field("matchInfoList", &ChapterInfo::matchInfoList);
    }
};

struct RankItemInfo {
    int ID = 0;
    std::string Name;
    RankItemInfo() = default;
    RankItemInfo(int id, std::string name) : ID(id), Name(std::move(name)) {}
};

class RankData {
public:
    RankData() = default;
    // A server row; a missing member or one of another kind is an error. An absent or unknown
    // "country" reads as UnKnown. The player's own row (`isSelf`, or the row of the user's id) shows
    // the local nickname; another row without a nickname shows the no-connection text.
    explicit RankData(const Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>& item, bool isSelf = false);
    virtual ~RankData() = default;

    RegionEnum Region = RegionEnum::UnKnown;
    int PlayerID = 0;
    int Rank = 0;
    std::string NickName;
    HeroDataPtr Hero;
    BikeDataPtr Bike;
    float RunTime = 0.0f;
};

class ChampionshipRankInfo : public RankData {
public:
    using RankData::RankData;
};

class RankInfo {
public:
    RankInfo() = default;
    explicit RankInfo(const Vantor::Data::Json::JRef<Vantor::Data::Json::JArray>& data);

    int ID = 0;
    int sort = 0;
    std::string Name;
    std::vector<std::shared_ptr<RankData>> ListItems;
    std::shared_ptr<RankData> SelfData;
    std::vector<std::shared_ptr<RankData>> LocalListItems;
    std::shared_ptr<RankData> LocalSelfData;

    void SetLocalData(std::vector<std::shared_ptr<RankData>> list, std::shared_ptr<RankData> self);
};

struct SignData {
    int Day = 0;
    RewardItemInfo Reward;

    // A row of table Sign.
    static SignData FromRow(const Vantor::Data::SQLite::SqliteDataReader& row);
};

class SignInfo {
public:
    std::int64_t LastSignTime() const { return _lastSignTime; }
    void SetLastSignTime(std::int64_t value);
    int Schedule() const { return _schedule; }
    void SetSchedule(int value);

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<SignInfo>& t) {
        t.Property("LastSignTime", &SignInfo::LastSignTime, &SignInfo::SetLastSignTime)
            .Property("Schedule", &SignInfo::Schedule, &SignInfo::SetSchedule);
    }

private:
    std::int64_t _lastSignTime = 0;
    int _schedule = -1;
};

class SpreeInfo {
public:
    std::map<int, int> AlreadyPay;

    bool IsGetFirstSpree() const { return _isGetFirstSpree; }
    void SetIsGetFirstSpree(bool value);
    bool CanGetFirstSpree() const { return _canGetFirstSpree; }
    void SetCanGetFirstSpree(bool value);

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<SpreeInfo>& t) {
        t.Property("IsGetFirstSpree", &SpreeInfo::IsGetFirstSpree, &SpreeInfo::SetIsGetFirstSpree)
            .Property("CanGetFirstSpree", &SpreeInfo::CanGetFirstSpree, &SpreeInfo::SetCanGetFirstSpree)
            .Field("AlreadyPay", &SpreeInfo::AlreadyPay);
    }

private:
    bool _isGetFirstSpree = false;
    bool _canGetFirstSpree = false;
};

class SensorSpreeInfo {
public:
    std::int64_t LastRecieveTime() const { return _lastRecieveTime; }
    void SetLastRecieveTime(std::int64_t value);

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<SensorSpreeInfo>& t) {
        t.Property("LastRecieveTime", &SensorSpreeInfo::LastRecieveTime, &SensorSpreeInfo::SetLastRecieveTime);
    }

private:
    std::int64_t _lastRecieveTime = 0;
};

class AdsInfo {
public:
    std::int64_t LastResetAdsTime() const { return _lastResetAdsTime; }
    void SetLastResetAdsTime(std::int64_t value);
    std::int64_t LastRewardTime() const { return _lastRewardTime; }
    void SetLastRewardTime(std::int64_t value);
    int Schedule() const { return _schedule; }
    void SetSchedule(int value);

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<AdsInfo>& t) {
        t.Property("LastResetAdsTime", &AdsInfo::LastResetAdsTime, &AdsInfo::SetLastResetAdsTime)
            .Property("LastRewardTime", &AdsInfo::LastRewardTime, &AdsInfo::SetLastRewardTime)
            .Property("Schedule", &AdsInfo::Schedule, &AdsInfo::SetSchedule);
    }

private:
    std::int64_t _lastResetAdsTime = 0;
    std::int64_t _lastRewardTime = 0;
    int _schedule = 0;
};

}  // namespace GameClient
