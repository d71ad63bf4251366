#pragma once
// The daily challenges (client module "Challenge"): the challenge races of table Challenge and, per
// player, how often each was played today. A new local calendar day (noticed from the saved reset
// time at start-up, or by the day-change event while the game runs) starts every count again.
//
// Saved text: [last reset time stamp, "<challenge list as JSON text>"], the list an object of
// challenge id to {"TaskResults", "IsStoryPlayed", "hasPlay", "LastTime"}.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "engine/core/Event.h"
#include "client/ModEventManager.h"
#include "client/records/MatchData.h"
#include "progression/BusListener.h"

namespace GameClient {

class ModChallenge : public ClientModule {
    VANTOR_COMPONENT(ModChallenge, ClientModule, "GameClient.ModChallenge")
public:
    // The module of the running client, or none.
    static ModChallenge* Current();

    std::map<int, std::shared_ptr<ChallengeData>> matchList;

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    // Restores today's counts or starts a new day; listens for the day change from then on. Saved
    // challenges the data no longer holds are skipped with a log line.
    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;
    void ResetData() override { matchList.clear(); }
    void OnDestroy() override;

    // The local date differs from the date of the last reset.
    bool NeedDailyReset() const;
    // A new challenge day: every challenge of the table with no plays.
    void DailyReset();
    // The player's record of that challenge, built from its row and kept when it is missing
    // (std::out_of_range for an id the table lacks).
    std::shared_ptr<ChallengeInfo> GetChallengeMatchInfo(int id);
    // One play started today (the race-preparation board counts it when the race starts).
    void AddPlay(int id);
    // The rows by required bike rank, lowest first.
    std::vector<std::shared_ptr<ChallengeData>> GetSortedMatchDatas() const;
    // The rule dialog's text.
    std::string Rule() const;

    // Raised after every daily reset; the challenge board reloads from it while it is open.
    Engine::Event<> OnDailyReset;

private:
    BusListener dayChange_{[this](EventEnum, const EventArgs&) { DailyReset(); }};
};

}  // namespace GameClient
