#pragma once
// The race singleton of a track scene: phase, rules, laps and racer count, the spawned race line
// and the standings.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "foundation/scene/Singleton.h"

namespace Game {

class RaceLine;
class RacerInfo;

enum class GamePhase { Waiting = 0, CountDown = 1, Gaming = 2, Over = 3 };
enum class RaceMode { None = 0, Racing = 1, Elimination = 2, Timing = 3 };

// "Racing", ... or the number for a value without a name.
std::string RaceModeName(RaceMode mode);

class RaceManager : public Singleton<RaceManager> {
    VANTOR_COMPONENT(RaceManager, Singleton<RaceManager>, "Game.RaceManager")
public:
    std::vector<RacerInfo*> PlayerList;  // running, farthest first after each frame's sort
    std::vector<RacerInfo*> FinishList;  // out of the running
    Game::RaceMode RaceMode = Game::RaceMode::None;
    Engine::Ref<RaceLine> raceLine;

    Engine::Event<> OnCountDownStart;
    Engine::Event<> OnMatchStart;
    Engine::Event<> OnGameFinish;
    Engine::Event<> OnWaitingStart;

    Game::GamePhase GamePhase() const { return phase_; }
    void SetGamePhase(Game::GamePhase p) { phase_ = p; }
    int PlayerNum() const { return playerNum_; }
    void SetPlayerNum(int n) { playerNum_ = n; }
    int Turn() const { return turn_; }
    void SetTurn(int t) { turn_ = t; }

    // Stores the rules and spawns the race line (a missing one throws) and the object line.
    void PrepareRace(int turn, int playerNum, const std::string& raceLineName, const std::string& ObjLine,
                     Game::RaceMode mode);
    void StartWaiting();
    void StartCountDown();
    // Gaming: every running racer starts at the race line's start gate.
    void StartMatch();
    void FinishGame();

    // 1..PlayerNum; 0 for a racer in neither list. Throws for a race mode without ranks.
    int GetPlayerRank(const RacerInfo* player) const;
    // Null outside 1..PlayerNum; throws in a mode without a rank order.
    RacerInfo* GetPlayerByRank(int rank) const;
    RacerInfo* First() const { return PlayerList.empty() ? nullptr : PlayerList.front(); }
    RacerInfo* Last() const { return PlayerList.empty() ? nullptr : PlayerList.back(); }

    // The standings sort: farthest along the track first. The key is the racer's distance with a
    // non-number taken as the lowest value; racers at the same distance keep their order.
    static void SortByDistance(std::vector<RacerInfo*>& list);

    void Update() override;

    // Removes a racer that goes away from both lists.
    void Forget(const RacerInfo* racer);

private:
    Game::GamePhase phase_ = Game::GamePhase::Waiting;
    int playerNum_ = 0;
    int turn_ = 0;
};

}  // namespace Game
