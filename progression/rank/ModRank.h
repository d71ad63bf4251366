#pragma once
// The leaderboards (client module "Rank", nothing saved): the boards of the last fetch from the game
// server, each with its worldwide list and the player's own entry, and on demand the same board
// within the player's country, fetched at most once per fetch of the boards.
#include <functional>
#include <memory>
#include <vector>

#include "client/ClientModule.h"
#include "client/records/Progress.h"
#include "foundation/json/Json.h"

namespace GameClient {

class ModRank : public ClientModule {
    VANTOR_COMPONENT(ModRank, ClientModule, "GameClient.ModRank")
public:
    // The module of the running client, or none.
    static ModRank* Current();

    std::vector<std::shared_ptr<RankInfo>> RankList;
    int CurrentRankID = -1;
    // The country view is shown (the leaderboard board sets and clears it).
    bool IsLocal = false;

    // Fetches every board; a failure, or a reply that cannot be read, keeps the boards there were.
    void GetRank(std::function<void(bool)> onDone);
    // Replaces the boards by those of a server reply (throws for a board of the wrong shape, before
    // anything changes).
    void UpdateRankData(const Vantor::Data::Json::JRef<Vantor::Data::Json::JArray>& result);
    // The first board; the worldwide view.
    std::shared_ptr<RankInfo> GetRankInfo();
    // The board of that id (the last of several), none when absent.
    std::shared_ptr<RankInfo> GetRankInfo(int rankId);
    // The board, its country list fetched first when the country view is on and the list is empty;
    // called back in every case (none for an unknown id).
    void GetLocalRankInfo(int rankId, std::function<void(std::shared_ptr<RankInfo>)> onDone);
    std::vector<RankItemInfo> GetRankItemList() const;
};

}  // namespace GameClient
