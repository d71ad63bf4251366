/*
 * Runs the countdown clock of a timed race. The zones of the check points call PassTimeCheckPoint
 * and RecoverTime, which record progress and earned seconds; Update later moves those seconds onto
 * TimeLeft and finishes the player when the clock is empty. Two indices walk the same ring of
 * check points, _passIndex for counting and _recoverIndex for paid time, and each accepts just the
 * check point after its own position. PrepareGame resets the run and Start fills Checkers, on
 * which the index arithmetic depends.
 */
#include "race/modes/GameModeTiming.h"

#include <algorithm>
#include <stdexcept>

#include "client/records/MatchData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "race/bike/BikeManager.h"
#include "race/game/RacerInfo.h"
#include "race/modes/PlayerRacer.h"
#include "race/modes/TimeCheckPoint.h"
#include "race/modes/TimeCheckerManager.h"
#include "race/track/RaceLine.h"

namespace Game {
namespace {

// Gives null when a link between the race manager and the component is missing, so callers test
// just the result.
TimeCheckerManager* CheckerManager() {
    RaceManager* rm = RaceManager::Ins();
    RaceLine* line = rm ? rm->raceLine.get() : nullptr;
    Engine::GameObject* checkers = line ? line->TimeCheckerManager.get() : nullptr;
    return checkers ? checkers->GetComponent<TimeCheckerManager>() : nullptr;
}

}  // namespace

float GameModeTiming::ReportedTime(const RacerInfo*) const { return TimeLeft; }

bool GameModeTiming::AllCheckPointsPassed() const { return PassCount() == CheckerCount(); }

int GameModeTiming::CheckerCount() const {
    const RaceManager* rm = RaceManager::Ins();
    const int turn = rm ? rm->Turn() : facts_.Turn;
    // With 8 check points and 3 laps the run takes 8 * 3 + 1 = 25 passes.
    return static_cast<int>(Checkers.size()) * turn + 1;
}

void GameModeTiming::PrepareGame(GameClient::MatchInfo* matchInfo, GameClient::PlayerInfo* player) {
    GameModeBase::PrepareGame(matchInfo, player);
    timeRun_ = 0.0f;
    // From -1 NextCheckerIndex gives 0, so counting and paying both begin at the first check point
    // of the list.
    _recoverIndex = -1;
    _recoverValue = 0.0f;
    _isPerfectPass = false;
    normalGathered_ = perfectGathered_ = appliedPerfectTaken_ = false;
    lateValue_ = 0.0f;
    _passIndex = -1;
    passCount_ = 0;
    recoverRate_ = matchInfo && matchInfo->Data ? matchInfo->Data->TimeRate : 1.0f;
    TimeLeft = 10.0f;
}

void GameModeTiming::Start() {
    Checkers.clear();
    if (TimeCheckerManager* manager = CheckerManager())
        for (TimeCheckPoint* c : manager->GetCheckPointList())
            // A check point whose template failed to load can never be passed; counting it would
            // leave the run impossible to complete.
            if (c) Checkers.emplace_back(c);
    if (Checkers.empty()) throw std::runtime_error("[Game Timing] No time check points !!!");
}

void GameModeTiming::Update() {
    const RaceManager* rm = RaceManager::Ins();
    if (!rm || rm->GamePhase() != GamePhase::Gaming) return;
    const float dt = Engine::Time::deltaTime();
    timeRun_ += dt;
    // The clock is held at 0 before earnings are added, and the finish test comes last. With 0.01
    // s left, a frame of 0.02 s and 15 s gathered, TimeLeft goes to 0, then to 15, and the race
    // goes on.
    TimeLeft = std::max(0.0f, TimeLeft - dt);
    if (lateValue_ > 0.0f) {
        TimeLeft += lateValue_;
        OnRecoverTime.Invoke(true, lateValue_);
    }
    lateValue_ = 0.0f;
    if (normalGathered_) {
        // Applied once the check point is counted, with whatever its zones gathered; a check point
        // worth nothing still moves on, so it does not stop the later ones from earning.
        if (_recoverValue > 0.0f) {
            TimeLeft += _recoverValue;
            OnRecoverTime.Invoke(_isPerfectPass, _recoverValue);
        }
        // Remembers whether this payment already held the perfect share, so that
        // RecoverLatePerfect cannot pay it a second time.
        appliedPerfectTaken_ = perfectGathered_;
        _isPerfectPass = false;
        perfectGathered_ = false;
        _recoverValue = 0.0f;
        normalGathered_ = false;
        // Moving the index closes the check point just paid; RecoverTime now gathers for the one
        // after it.
        _recoverIndex = NextCheckerIndex(_recoverIndex);
    }
    if (TimeLeft <= 0.0f) FinishPlayerRacer();
}

int GameModeTiming::IndexOf(const TimeCheckPoint* checker) const {
    if (!checker) return -1;
    for (size_t i = 0; i < Checkers.size(); ++i)
        if (Checkers[i].get() == checker) return static_cast<int>(i);
    return -1;
}

int GameModeTiming::NextCheckerIndex(int index) const {
    const int next = index + 1;
    // With 4 check points, 3 wraps to 0.
    return next >= static_cast<int>(Checkers.size()) ? 0 : next;
}

int GameModeTiming::PreCheckerIndex(int index) const {
    const int pre = index - 1;
    // With 4 check points, 0 wraps to 3. An empty list would give -1, so PreChecker tests for that
    // before indexing.
    return pre < 0 ? static_cast<int>(Checkers.size()) - 1 : pre;
}

TimeCheckPoint* GameModeTiming::NextChecker() const {
    if (Checkers.empty()) return nullptr;
    return Checkers[static_cast<size_t>(NextCheckerIndex(_passIndex))].get();
}

TimeCheckPoint* GameModeTiming::PreChecker() const {
    if (Checkers.empty()) return nullptr;
    return Checkers[static_cast<size_t>(PreCheckerIndex(_passIndex))].get();
}

bool GameModeTiming::IsCheckerVailed(const TimeCheckPoint* checker, int nowIndex) const {
    const int index = IndexOf(checker);
    return index >= 0 && index == NextCheckerIndex(nowIndex);
}

void GameModeTiming::PassTimeCheckPoint(TimeCheckPoint* checker) {
    // A check point entered out of order is dropped here and changes neither the index nor the
    // count.
    if (!IsCheckerVailed(checker, _passIndex)) return;
    // PreChecker works from this index, so it has to move first: after check point 2 is counted,
    // check point 1 is switched on again.
    _passIndex = IndexOf(checker);
    ++passCount_;
    // The one before may be passed again on the next lap.
    if (TimeCheckPoint* pre = PreChecker()) pre->gameObject()->SetActive(true);
    if (passCount_ == CheckerCount()) FinishPlayerRacer();
}

void GameModeTiming::RecoverTime(TimeCheckPoint* checker, float recoverTime, float rewardRate) {
    // The check point may still be the one paid last, with its perfect zone entered late, so the
    // call is handed on instead of dropped.
    if (!IsCheckerVailed(checker, _recoverIndex)) {
        RecoverLatePerfect(checker, recoverTime, rewardRate);
        return;
    }
    // OnNormalEnter counts before it asks for time, so the closing pass already shows in
    // passCount_ here. It earns nothing, and the check points are hidden.
    if (passCount_ >= CheckerCount()) {
        if (TimeCheckerManager* manager = CheckerManager()) manager->HideTimeChecker();
        return;
    }
    // Each zone's share is taken once per check point, however often its zone is entered.
    if (rewardRate < 0.0f) {
        if (normalGathered_) return;
        normalGathered_ = true;
        _recoverValue += recoverRate_ * recoverTime;
    } else {
        if (perfectGathered_) return;
        perfectGathered_ = true;
        // At a match rate of 1, a 15 s check point gathers 15 from the normal zone and 0.2 * 15 =
        // 3 from the perfect one, 18 s in one payment.
        _recoverValue += rewardRate * recoverRate_ * recoverTime;
        if (rewardRate > 0.0f) _isPerfectPass = true;
    }
}

void GameModeTiming::RecoverLatePerfect(TimeCheckPoint* checker, float recoverTime, float rewardRate) {
    // The perfect zone of the check point whose time was just applied: its share still counts, once.
    if (rewardRate < 0.0f || appliedPerfectTaken_ || IndexOf(checker) != _recoverIndex || _recoverIndex < 0) return;
    if (passCount_ >= CheckerCount()) return;
    appliedPerfectTaken_ = true;
    // Kept apart from _recoverValue, which by now belongs to the next check point and waits for
    // that one's normal zone. Update pays this share on its next run while Gaming.
    lateValue_ += rewardRate * recoverRate_ * recoverTime;
}

float GameModeTiming::NextDis() const {
    const RaceManager* rm = RaceManager::Ins();
    if (!rm || rm->GamePhase() != GamePhase::Gaming) return 0.0f;
    const RaceLine* line = rm->raceLine.get();
    const WaypointManager* wm = line ? line->WaypointManager.get() : nullptr;
    const TimeCheckPoint* next = NextChecker();
    const BikeManager* bm = BikeManager::Ins();
    if (!wm || !next || !bm) return 0.0f;
    return wm->GetDisToWayPoint(bm->CurrentBike(), next->WayPoint.get());
}

}  // namespace Game
