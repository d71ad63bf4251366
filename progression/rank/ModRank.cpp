/*
 * Loads the leaderboards into RankList and answers lookups from there, so nothing is found until a
 * fetch has filled it. Looking up a board also moves CurrentRankID, which the country request then
 * sends. Boards are shared pointers: one already handed out stays valid when a later fetch
 * replaces the list.
 */
#include "progression/rank/ModRank.h"

#include "client/Client.h"
#include "client/RegionEnum.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "engine/core/Log.h"
#include "services/net/Interface.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

namespace {

const SettingInfo* Setting() {
    const UserInfo& user = CurrentUser();
    return user.Setting.get();
}

// Without a settings record the id sent is -1.
int UserId() { return Setting() ? Setting()->UserId() : -1; }

}  // namespace

ModRank* ModRank::Current() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Rank)) return nullptr;
    return Client::Rank<ModRank>();
}

void ModRank::GetRank(std::function<void(bool)> onDone) {
    // The reply may arrive after the module is gone, so the callback holds a Ref and tests it
    // before use; the caller is then still called back, with false.
    Engine::Ref<ModRank> self(this);
    Interface::GetAllRanking(UserId(), [self, onDone](bool ok, Json::JRef<Json::JArray> result) {
        if (ok && result && self) {
            try {
                self->UpdateRankData(result);
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("[Rank] The leaderboards cannot be read: ") + e.what());
                // A reply that cannot be read counts as a failed fetch for the caller.
                ok = false;
            }
        }
        if (onDone) onDone(ok && self);
    });
}

void ModRank::UpdateRankData(const Json::JRef<Json::JArray>& result) {
    std::vector<std::shared_ptr<RankInfo>> boards;
    for (int i = 0; result && i < result->Count(); ++i) boards.push_back(std::make_shared<RankInfo>((*result)[i]->AsArray()));
    // The boards are built in a local list first, so a throw in the loop leaves RankList and
    // CurrentRankID as they were.
    RankList = std::move(boards);
    CurrentRankID = RankList.empty() ? -1 : RankList.front()->ID;
}

std::shared_ptr<RankInfo> ModRank::GetRankInfo() {
    // With no boards, IsLocal and CurrentRankID stay unchanged.
    if (RankList.empty()) return nullptr;
    IsLocal = false;
    CurrentRankID = RankList.front()->ID;
    return RankList.front();
}

std::shared_ptr<RankInfo> ModRank::GetRankInfo(int rankId) {
    // Set before the search, so it takes the requested id even when no board has it.
    CurrentRankID = rankId;
    std::shared_ptr<RankInfo> found;
    for (const auto& board : RankList)
        if (board->ID == rankId) found = board;
    return found;
}

void ModRank::GetLocalRankInfo(int rankId, std::function<void(std::shared_ptr<RankInfo>)> onDone) {
    std::shared_ptr<RankInfo> board = GetRankInfo(rankId);
    // A country list that is already filled is answered from memory, so onDone can run before this
    // function returns; otherwise it runs when the reply comes.
    if (!board || !IsLocal || !board->LocalListItems.empty()) {
        if (onDone) onDone(board);
        return;
    }
    const std::string region(RegionName(Setting() ? Setting()->Region() : RegionEnum::UnKnown));
    // CurrentRankID equals rankId here, because GetRankInfo has just set it.
    Interface::GetRankingByCountry(UserId(), CurrentRankID, region,
                                   [board, onDone](bool ok, std::vector<std::shared_ptr<RankData>> list,
                                                   std::shared_ptr<RankData> own) {
                                       // The captured pointer keeps the board alive even if
                                       // RankList is replaced during the request. On failure the
                                       // board is still handed over, its country list empty.
                                       if (ok) board->SetLocalData(std::move(list), std::move(own));
                                       if (onDone) onDone(board);
                                   });
}

std::vector<RankItemInfo> ModRank::GetRankItemList() const {
    std::vector<RankItemInfo> items;
    for (const auto& board : RankList) items.emplace_back(board->ID, board->Name);
    return items;
}

}  // namespace GameClient
