#pragma once
// The race singleton that creates the racers' bikes (through the room client, offline too), makes
// each the local player's bike, a rival or an AI-driven bike, keeps the list of racers and the
// player's bike, switches the player's input source and answers nearest-rival queries.
#include <functional>
#include <vector>

#include "client/records/SettingInfo.h"
#include "foundation/scene/Singleton.h"
#include "race/bike/BikeBase.h"

namespace GameClient {
class MatchInfo;
}

namespace Game {

using GameClient::GameControlMode;

class BikeManager : public Singleton<BikeManager> {
    VANTOR_COMPONENT(BikeManager, Singleton<BikeManager>, "Game.BikeManager")
public:
    // The racers, one per bike in the scene, in creation order; each adds itself at creation and
    // removes itself at destruction.
    std::vector<Engine::Ref<RacerInfo>> Bikes;
    // The bike a racer rides (null for none).
    static BikeBase* BikeOf(const RacerInfo* racer);
    // The match being raced: the running mode component's, else the game module's; null outside a
    // match.
    static GameClient::MatchInfo* RunningMatch();
    // The user's settings record; null without a client host.
    static GameClient::SettingInfo* UserSetting();

    BikeBase* CurrentBike() const { return _currentBike.get(); }
    void SetCurrentBike(BikeBase* bike) { _currentBike = bike; }

    // Creates the racer's bike at its spawn point; null (with an error) when the bike's template
    // or the spawn point is missing. Online, outside a room, the room client's exception passes.
    BikeBase* CreateBike(GameClient::PlayerInfo* info, bool isPlayer);
    // The spawn point of that index of the race line; a negative index is the last one offline
    // and the room's own spawn position online. Null for an index the list does not have.
    Engine::Transform* GetSpawnPoint(int spawnPos) const;
    void ApplyBikeInfo(GameClient::PlayerInfo* info, BikeBase* bike);
    void SetHud(BikeBase* bike, bool isPlayer);
    void SetBikeAsPlayer(BikeBase* bike);
    void SetBikeAsEnemy(BikeBase* bike, int aiLevel);
    void SetBikeAsAi(BikeBase* bike, int aiLevel);
    void ChangeController(BikeBase* bike, GameControlMode mode);
    void ChangeController(GameControlMode mode) { ChangeController(CurrentBike(), mode); }
    void SetBikeActive(BikeBase* bike, bool enable);
    void SetAllBikeActive(bool enable);

    // The nearest living rival within the range (a rival exactly at the range counts), measured
    // from the bike or from `self`; with an angle, only rivals less than that many degrees off the
    // forward direction. Null when there is none.
    BikeBase* FindNearstEneny(BikeBase* bike, float attackRange) const;
    BikeBase* FindNearstEneny(BikeBase* bike, float attackRange, float attackAngle) const;
    BikeBase* FindNearstEneny(BikeBase* user, const Engine::Transform* self, float attackRange,
                              float attackAngle) const;

    void Awake() override;
    void OnDestroy() override;

private:
    BikeBase* Nearest(const BikeBase* asking, Engine::Vector3 from, Engine::Vector3 forward, float range,
                      const float* angle) const;
    // Each racer's bike and health, looked up once a frame (and again when the list of racers
    // changes) for the nearest-rival queries, which every bike asks every frame.
    struct Rival {
        Engine::Ref<BikeBase> bike;
        Engine::Ref<BikeHealth> health;
    };
    const std::vector<Rival>& Rivals() const;
    // The player's bike crossed the finish: the AI rides it on and the race finishes.
    void OnPlayerFinish(BikeBase* bike);

    Engine::Ref<BikeBase> _currentBike;
    mutable std::vector<Rival> rivals_;
    mutable int rivalsFrame_ = -1;
    mutable std::vector<const RacerInfo*> rivalsOf_;  // the racers they were looked up for
    bool controlModeHooked_ = false;
    std::function<void(GameControlMode)> previousControlModeChange_;
};

}  // namespace Game
