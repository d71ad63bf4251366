/*
 * Moves a race through its phases and keeps its standings. PrepareRace stores the rules and spawns
 * the lines; StartMatch hands that race line's waypoints to the racers, so it has to come after
 * PrepareRace for them to have gates to follow. Update sorts the running racers by distance, and
 * RacerInfo::DoFinish moves a racer from the running list to the finish list. The rank queries
 * join both lists in an order that depends on the race mode.
 */
#include "race/game/RaceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "race/game/GameModeBase.h"
#include "race/game/RacerInfo.h"
#include "race/track/LineManager.h"

namespace Game {

std::string RaceModeName(RaceMode mode) {
    switch (mode) {
        case RaceMode::None: return "None";
        case RaceMode::Racing: return "Racing";
        case RaceMode::Elimination: return "Elimination";
        case RaceMode::Timing: return "Timing";
    }
    return std::to_string(static_cast<int>(mode));
}

namespace {
int IndexOf(const std::vector<RacerInfo*>& list, const RacerInfo* r) {
    auto it = std::find(list.begin(), list.end(), r);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace

// The rules are stored before the line manager is looked up, so a throw leaves them set. The race
// line manager is required, the object line manager optional.
void RaceManager::PrepareRace(int turn, int playerNum, const std::string& raceLineName, const std::string& ObjLine,
                              Game::RaceMode mode) {
    RaceMode = mode;
    playerNum_ = playerNum;
    turn_ = turn;
    RaceLineManager* lines = RaceLineManager::Ins();
    if (!lines) throw std::runtime_error("the track scene has no race line manager");
    raceLine = lines->SpawnLine(raceLineName);
    if (ObjLineManager* objects = ObjLineManager::Ins()) objects->SpawnLine(ObjLine);
}

void RaceManager::StartWaiting() {
    phase_ = Game::GamePhase::Waiting;
    OnWaitingStart.Invoke();
}

void RaceManager::StartCountDown() {
    phase_ = Game::GamePhase::CountDown;
    OnCountDownStart.Invoke();
}

void RaceManager::StartMatch() {
    // The phase changes before the racers start, so their start handlers already see Gaming; the
    // mode's State follows only after the OnMatchStart handlers.
    phase_ = Game::GamePhase::Gaming;
    WaypointManager* wm = raceLine ? raceLine->WaypointManager.get() : nullptr;
    const auto running = PlayerList;  // a start handler may change the list
    for (RacerInfo* r : running) r->DoStart(wm);
    OnMatchStart.Invoke();
    if (GameModeBase* mode = GameModeBase::Ins()) mode->State = GameState::Gaming;
}

void RaceManager::FinishGame() {
    phase_ = Game::GamePhase::Over;
    OnGameFinish.Invoke();
}

int RaceManager::GetPlayerRank(const RacerInfo* player) const {
    const int running = IndexOf(PlayerList, player);
    const int finished = IndexOf(FinishList, player);
    switch (RaceMode) {
        case Game::RaceMode::Timing: return 1;
        case Game::RaceMode::Elimination:
            if (running >= 0) return running + 1;
            // DoFinish puts the latest racer out at the front of the finish list, so with 5 still
            // running it ranks 5 + 0 + 1 = 6 and those out earlier follow.
            if (finished >= 0) return static_cast<int>(PlayerList.size()) + finished + 1;
            return 0;
        case Game::RaceMode::Racing:
            // Finishers come first here: with 2 finished, the leader of the running racers ranks 2
            // + 0 + 1 = 3.
            if (finished >= 0) return finished + 1;
            if (running >= 0) return static_cast<int>(FinishList.size()) + running + 1;
            return 0;
        default: throw std::runtime_error("Race mode " + RaceModeName(RaceMode) + " not exist");
    }
}

RacerInfo* RaceManager::GetPlayerByRank(int rank) const {
    if (rank < 1 || rank > playerNum_) return nullptr;
    // The racer count is set apart from the lists and may exceed them, so an index past a list's
    // end gives null.
    const auto at = [](const std::vector<RacerInfo*>& list, int i) -> RacerInfo* {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
    };
    const int running = static_cast<int>(PlayerList.size());
    const int finished = static_cast<int>(FinishList.size());
    switch (RaceMode) {
        case Game::RaceMode::Elimination:
            return rank <= running ? at(PlayerList, rank - 1) : at(FinishList, rank - 1 - running);
        case Game::RaceMode::Racing:
            return rank <= finished ? at(FinishList, rank - 1) : at(PlayerList, rank - 1 - finished);
        default: throw std::runtime_error("GetPlayerByRank 在该模式下不可用");
    }
}

void RaceManager::SortByDistance(std::vector<RacerInfo*>& list) {
    const auto key = [](const RacerInfo* r) {
        const float d = r->Distance();
        // A NaN fails every ordered comparison and would stop the insertion early; as minus
        // infinity it sinks to the end.
        return std::isnan(d) ? -std::numeric_limits<float>::infinity() : d;
    };
    // Insertion sort: stable like std::stable_sort but without its buffer, and nearly linear on
    // last frame's order, which changes by a place or two at a time.
    for (std::size_t i = 1; i < list.size(); ++i) {
        RacerInfo* r = list[i];
        const float k = key(r);
        std::size_t j = i;
        for (; j > 0 && k > key(list[j - 1]); --j) list[j] = list[j - 1];
        list[j] = r;
    }
}

void RaceManager::Update() { SortByDistance(PlayerList); }

void RaceManager::Forget(const RacerInfo* racer) {
    std::erase(PlayerList, racer);
    std::erase(FinishList, racer);
}


}  // namespace Game
