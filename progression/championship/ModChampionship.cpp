/*
 * Keeps the player's results in the server's timed races and moves them between the saved text,
 * the server and the boards. The results live in the current user's ChampionshipInfoList, which
 * List reaches, so the module holds no copy of its own. InitInfo loads them, HaveChampionship
 * fetches the offer and UpdateList merges the two, after which RecordRace, GetRank and GetRewards
 * change single entries and save. Server answers arrive later, so their callbacks hold a Ref to
 * the module and test it before using it.
 */
#include "progression/championship/ModChampionship.h"

#include <algorithm>

#include "client/Client.h"
#include "client/RegionEnum.h"
#include "client/records/ModItem.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "engine/core/Log.h"
#include "foundation/json/Json.h"
#include "ui/localization/Localization.h"
#include "ui/common/Dialogs.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

namespace {

std::string Localized(std::string_view key) { return ::LocalizedUtil::ToLocalized(key); }

// Gives -1 when the user has no Setting, so the server calls still carry a defined id.
int UserId() {
    const UserInfo& user = CurrentUser();
    return user.Setting ? user.Setting->UserId() : -1;
}

std::string RegionText() {
    const UserInfo& user = CurrentUser();
    return std::string(RegionName(user.Setting ? user.Setting->Region() : RegionEnum::UnKnown));
}

}  // namespace

ModChampionship* ModChampionship::Current() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Championship)) return nullptr;
    return Client::Championship<ModChampionship>();
}

// Const for the module only: the reference is to the live record, so whatever a caller changes in
// an entry is what SaveData has to store.
std::map<int, std::shared_ptr<ChampionshipInfo>>& ModChampionship::List() const {
    return CurrentUser().ChampionshipInfoList;
}

void ModChampionship::InitInfo(const std::string& text) {
    if (text.empty()) return;
    auto list = Json::JsonMapper::ToObject<std::map<int, std::shared_ptr<ChampionshipInfo>>>(text);
    // Empty entries are dropped here because GetChampionshipList reads each entry without testing
    // it.
    for (auto it = list.begin(); it != list.end();) {
        if (!it->second) {
            it = list.erase(it);
            continue;
        }
        // The mode is not part of the saved text, so it has to be set again after every load.
        it->second->MatchMode = MatchMode::Championship;
        ++it;
    }
    List() = std::move(list);
}

std::string ModChampionship::ToJson(UserInfo* user) {
    return Json::JsonMapper::ToJson((user ? *user : CurrentUser()).ChampionshipInfoList);
}

void ModChampionship::HaveChampionship(std::function<void(bool)> onDone) {
    Engine::Ref<ModChampionship> self(this);
    Interface::GetCompetitionInfo([self, onDone](bool ok, Interface::Championships list) {
        // A failed or empty answer skips the merge; otherwise UpdateList would find nothing
        // offered and erase every saved result.
        const bool any = ok && !list.empty();
        if (any && self) self->UpdateList(list);
        if (onDone) onDone(any && self);
    });
}

void ModChampionship::UpdateList(const Interface::Championships& list) {
    auto& mine = List();
    // With championships 1 and 2 saved and 2 and 3 offered, this loop erases 1, and the next one
    // refreshes 2 and adds 3.
    for (auto it = mine.begin(); it != mine.end();)
        it = list.count(it->first) ? std::next(it) : mine.erase(it);
    for (const auto& [id, fresh] : list) {
        // An id offered without data survives the loop above, so the player's entry for it stays
        // as it was.
        if (!fresh) continue;
        auto it = mine.find(id);
        if (it == mine.end() || !it->second) {
            mine[id] = fresh;
            continue;
        }
        // The entry is updated in place rather than replaced, so its results stay and anyone
        // already holding the pointer sees the new race.
        ChampionshipInfo& kept = *it->second;
        kept.ChampionshipData = fresh->ChampionshipData;
        kept.ReplaceData(fresh->Data);
        kept.MatchMode = MatchMode::Championship;
    }
    SaveData();
}

std::vector<std::shared_ptr<ChampionshipInfo>> ModChampionship::GetChampionshipList() const {
    std::vector<std::shared_ptr<ChampionshipInfo>> sorted;
    for (const auto& [id, info] : List()) sorted.push_back(info);
    const auto sort = [](const std::shared_ptr<ChampionshipInfo>& c) {
        return c->ChampionshipData ? c->ChampionshipData->Sort : 0;
    };
    // Entries with the same Sort, or with no server data and so 0, keep the ascending id order in
    // which the map delivered them.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return sort(a) < sort(b); });
    return sorted;
}

std::shared_ptr<ChampionshipInfo> ModChampionship::GetChampionshipInfo(int id) const {
    const auto& list = List();
    auto it = list.find(id);
    return it == list.end() ? nullptr : it->second;
}

void ModChampionship::RecordRace(float runTime, int rank, bool complete) {
    const std::shared_ptr<ChampionshipInfo> info = GetCurrentChampionshipInfo();
    if (!info) {
        Engine::Debug::LogWarning("[Championship] No championship " + std::to_string(CurrentId) +
                                  " to record the race in");
        return;
    }
    // Slot 0 is finishing, 1 is first place and 2 is beating the time limit. A list loaded with
    // fewer slots is filled up with false before it is indexed, and the lines below only ever set
    // a slot, so a worse race takes nothing away.
    info->TaskResults.resize(3, false);
    if (info->Data && runTime < info->Data->TimeLimit) info->TaskResults[2] = true;
    if (rank == 1) info->TaskResults[1] = true;
    if (complete) info->TaskResults[0] = true;
    info->SetBestTime(runTime);
    SaveData();
    // The stored best time is sent, not this race's, so a slower run uploads the earlier record
    // again.
    UploadResult(info->BestTime());
}

void ModChampionship::UploadResult(float time) {
    const UserInfo& user = CurrentUser();
    Engine::Ref<ModChampionship> self(this);
    Interface::UpdateCompetitionInfo(
        UserId(), CurrentId, user.ChoosedHeroID(), user.ChoosedBikeID(), time, RegionText(), [self, time](bool ok) {
            if (ok || !self) return;
            // The best time stays saved here either way; the player decides whether to send it again.
            GameUI::CommonDialog::Show(
                Localized("GAMECLIENT_MODCHAMPIONSHIP_UPLOADRESULT").c_str(),
                Localized("GAMECLIENT_MODCHAMPIONSHIP_UPLOADRESULT_1"),
                Localized("GAMECLIENT_MODCHAMPIONSHIP_UPLOADRESULT_2"),
                Localized("GAMECLIENT_MODCHAMPIONSHIP_UPLOADRESULT_3"),
                [self, time] {
                    if (self) self->UploadResult(time);
                },
                nullptr);
        });
}

void ModChampionship::GetRank(int championshipId, OnRank onDone) {
    Engine::Ref<ModChampionship> self(this);
    Interface::GetRanking(UserId(), championshipId,
                          [self, championshipId, onDone](bool ok, RankList list,
                                                         std::shared_ptr<ChampionshipRankInfo> own) {
                              // The rank has to be read before own is moved into the callback
                              // below.
                              if (own && self)
                                  if (auto info = self->GetChampionshipInfo(championshipId)) {
                                      info->Rank = own->Rank;
                                      self->SaveData();
                                  }
                              if (onDone) onDone(ok, std::move(list), std::move(own));
                          });
}

void ModChampionship::GetRewards(int championshipId, OnRewards onDone) {
    const auto refuse = [&] {
        if (onDone) onDone(false, nullptr);
    };
    const std::shared_ptr<ChampionshipInfo> info = GetChampionshipInfo(championshipId);
    if (!info) return refuse();
    if (info->IsGetReward) {
        Engine::Debug::LogWarning("[Championship] The rewards of championship " + std::to_string(championshipId) +
                                  " were taken already");
        return refuse();
    }
    RewardList rewards;
    const auto collect = [&](const RewardItemInfo& reward) {
        // Server rewards of an unknown item or no amount are left out of what is granted and shown.
        if (!reward.Data || reward.Amount() <= 0) {
            Engine::Debug::LogWarning("[Championship] A reward of item " +
                                      (reward.Data ? std::to_string(reward.Data->ID) : std::string("(unknown)")) +
                                      " and amount " + std::to_string(static_cast<int>(reward.Amount())) +
                                      " is skipped");
            return;
        }
        rewards.push_back(reward);
    };
    if (const auto& data = info->ChampionshipData) {
        // Goals and their rewards are paired by position, up to the end of the shorter list.
        for (std::size_t i = 0; i < info->TaskResults.size() && i < data->GameReward.size(); ++i)
            if (info->TaskResults[i]) collect(data->GameReward[i].Reward);
        // A rank of -1 means no place, which earns no ranking reward. At rank 3, rewards for ranks
        // 1, 3 and 10 give the last two.
        if (info->Rank != -1)
            for (const ChampionshipRewardData& r : data->RankReward)
                if (r.Rank >= info->Rank) collect(r.Reward);
    }
    // Nothing earned leaves IsGetReward unset, so the rewards can still be collected after a
    // better result.
    if (rewards.empty()) return refuse();
    // Marked before granting, so that nothing the grant sets off can collect the same rewards again.
    info->IsGetReward = true;
    SaveData();
    Client::Item()->GetRewards(rewards, false);
    // The list is a local, so the pointer is good only during the callback; a receiver that needs
    // it longer must copy it.
    if (onDone) onDone(true, &rewards);
}

std::string ModChampionship::Rule() const { return Localized("GAMECLIENT_MODCHAMPIONSHIP"); }

}  // namespace GameClient
