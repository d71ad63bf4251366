#pragma once
// The championships (client module "Championship"): the timed races the game server offers and the
// player's result in each (the three goals, the best time, the server ranking, whether the rewards
// were taken). They are fetched again every time the championship board opens and merged into the
// player's list; a championship the server no longer offers leaves the list.
//
// Saved text: an object of championship id to {"TaskResults", "IsStoryPlayed", "Rank", "IsGetReward",
// "BestTime"}. Entries read from it have no race until the next fetch.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "client/records/MatchData.h"
#include "client/records/Progress.h"
#include "services/net/Interface.h"

namespace GameClient {

class ModChampionship : public ClientModule {
    VANTOR_COMPONENT(ModChampionship, ClientModule, "GameClient.ModChampionship")
public:
    using RankList = std::vector<std::shared_ptr<ChampionshipRankInfo>>;
    using OnRank = std::function<void(bool, RankList, std::shared_ptr<ChampionshipRankInfo>)>;
    // The granted rewards, none when nothing was granted.
    using OnRewards = std::function<void(bool, const RewardList*)>;

    // The module of the running client, or none.
    static ModChampionship* Current();

    // The championship being raced; the detail board sets it before a race.
    int CurrentId = 0;

    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;

    // Fetches the championships; true when the server answered with at least one (then merged).
    void HaveChampionship(std::function<void(bool)> onDone);
    // Keeps the goals, best time, rank and reward flag of every championship still offered.
    void UpdateList(const Interface::Championships& list);
    // By the server's sort order.
    std::vector<std::shared_ptr<ChampionshipInfo>> GetChampionshipList() const;
    std::shared_ptr<ChampionshipInfo> GetChampionshipInfo(int id) const;
    std::shared_ptr<ChampionshipInfo> GetCurrentChampionshipInfo() const { return GetChampionshipInfo(CurrentId); }

    // The race of the current championship is over: goals reached stay reached, the best time is
    // kept and uploaded.
    void RecordRace(float runTime, int rank, bool complete);
    // Uploads a time of the current championship; a failure asks the player whether to try again.
    void UploadResult(float time);
    // The server ranking; the player's own place becomes the championship's rank.
    void GetRank(int championshipId, OnRank onDone);
    // Grants the rewards earned: the goals reached, then every ranking reward at or below the
    // player's place. Refused when they were taken already.
    void GetRewards(int championshipId, OnRewards onDone);
    std::string Rule() const;

private:
    std::map<int, std::shared_ptr<ChampionshipInfo>>& List() const;
};

}  // namespace GameClient
