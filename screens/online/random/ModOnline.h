#pragma once
// The random online mode's module (client module "Online"): it makes a match against five
// computer opponents presented as matched players, offers the modes with their reward, gives the
// rooms their computer players, and checks the network every few seconds while the random match
// board is open. It saves nothing.
#include <functional>
#include <map>
#include <vector>

#include "client/ClientModule.h"
#include "client/GameMode.h"
#include "client/records/MatchData.h"
#include "foundation/anticheat/cint.h"

namespace GameClient {

struct OnlineReward {
    cint ID;
    cint Amount;
};

class ModOnline : public ClientModule {
    VANTOR_COMPONENT(ModOnline, ClientModule, "GameClient.ModOnline")
public:
    static constexpr float RefreshTime = 5.0f;  // unscaled seconds between two network checks
    static constexpr int CoinId = 1001;

    std::map<GameMode, std::vector<OnlineReward>> rewardList;
    // The modes offered, in this order.
    std::vector<GameMode> NetMatchModes{GameMode::Racing, GameMode::RacingProp, GameMode::Elimination,
                                        GameMode::EliminationProp};
    // Raised when a check finds the internet unreachable.
    std::function<void()> OnNetworkDisable;

    ModOnline();
    static ModOnline* Current();

    void Update() override;

    // True when the internet is reachable; otherwise raises OnNetworkDisable and answers false.
    bool CheckNetwork();
    void StartOnline();
    void StopOnline() { _inOnlineMode = false; }
    bool InOnlineMode() const { return _inOnlineMode; }

    const std::vector<GameMode>& GetMatchMode() const { return NetMatchModes; }
    // The mode's rewards, or none for a mode without.
    const std::vector<OnlineReward>* GetReward(GameMode mode) const;
    // The players already in when the matching starts: 0..4.
    static int GetAlreadyInPlayerCount();
    // A match on a random scene and line; five opponents (none for Timing).
    MatchInfoPtr GetMatchInfo(GameMode mode, MatchMode matchMode) const;
    PlayerInfoPtr GetRandomPlayerInfo(int spawnPos) const;
    static HeroInfoPtr GetRandomHeroInfo();
    static BikeInfoPtr GetRandomBikeInfo();
    static WeaponInfoPtr GetRandomWeaponInfo();

    // Answers the random nickname (empty when no name library is loaded).
    static inline std::function<std::string()> RandomNickname;

private:
    bool _inOnlineMode = false;
    float _timer = 0.0f;
};

}  // namespace GameClient
