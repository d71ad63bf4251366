/*
 * Follows one racer round the track's gates and turns that into laps, distance, rank and warnings.
 * DoStart puts the racer on the start gate; from then on Update moves the gate pointers, adds run
 * time, measures the distance that RaceManager sorts by, and runs the stuck and wrong-way watches.
 * Passing a gate can lead through DoPassPoint and DoPassFinishPoint to DoFinish, which takes the
 * racer out of the running list. DoReset puts the bike back on the road at its current gate
 * without touching laps or run time.
 */
#include "race/game/RacerInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceManager.h"
#include "race/track/WaypointMath.h"

namespace Game {

using Engine::Vector2;
using Engine::Vector3;

// Joining the running list here is what lets StartMatch reach the racer; either manager may be
// absent.
void RacerInfo::Awake() {
    BikeBase::Awake();
    if (RaceManager* rm = RaceManager::Ins()) rm->PlayerList.push_back(this);
    if (BikeManager* bm = BikeManager::Ins()) bm->Bikes.emplace_back(this);
}

void RacerInfo::OnDestroy() {
    if (BikeManager* bm = BikeManager::Ins())
        std::erase_if(bm->Bikes, [this](const Engine::Ref<RacerInfo>& r) { return r.get() == this; });
    // A racer that goes away must not be left behind in the standings as a dangling entry.
    if (RaceManager* rm = RaceManager::Ins()) rm->Forget(this);
}

float RacerInfo::Speed() const {
    if (const BikeControl* c = bikeControl()) return c->Speed();
    return measuredSpeed_;
}

bool RacerInfo::ControlActive() const {
    if (const BikeControl* c = bikeControl()) return c->ActiveControl;
    return controlActive_;
}

// The racer's own flag is written even when a bike control exists, but ControlActive reads it only
// on a bike without one.
void RacerInfo::SetControlActive(bool active) {
    controlActive_ = active;
    if (BikeControl* c = bikeControl()) c->ActiveControl = active;
}

// Only the timers and the stay flag are cleared. stuck_ and wrongDirection_ stay, so after a reset
// the next check that finds the bike moving or facing forward still sends OnUnStuck or
// OnRightDirection.
void RacerInfo::ClearWatches() {
    _stayWrongDirection = false;
    _stayWrongDirectionTime = 0.0f;
    _stuckTime = 0.0f;
}

void RacerInfo::DoStart(WaypointManager* wm) {
    WaypointMnager = wm;
    turn_ = 0;
    _reservePassFinishPoint = 0;
    // Below the 0 measured at the start gate, until the first Update in the race replaces it.
    distance_ = -1.0f;
    runTime_ = 0.0f;
    ClearWatches();
    isFinish_ = wrongDirection_ = stuck_ = isPassFinishPoint_ = false;
    Result.clear();
    PassPoint.clear();
    ReservePassPoint.clear();
    SetControlActive(true);
    running_ = true;
    // Without a manager or start gate the racer still counts as running, but Update returns before
    // any gate, time or distance work.
    WaypointNode* start = wm ? wm->StartPoint.get() : nullptr;
    NowPoint = start;
    ActuallyPoint = start;
    if (start) PassPoint.push_back(start);
    OnStart.Invoke(this);
}

// ReservePassPoint holds one entry for each gate the bike has gone back over. Driving forward
// again uses these up first, so two gates back and two forward leave PassPoint as it was and add
// no distance.
void RacerInfo::RecordPass() {
    if (!ReservePassPoint.empty())
        ReservePassPoint.pop_back();
    else
        PassPoint.push_back(ActuallyPoint.get());
}

void RacerInfo::Update() {
    const Vector3 pos = transform()->position();
    const float dt = Engine::Time::deltaTime();
    // Metres per second times 3.6 gives km/h: 0.5 m in 0.02 s is 25 m/s, or 90 km/h. It runs ahead
    // of the phase check, so the speed is also known before the start.
    if (hasLastPosition_ && dt > 0.0f) measuredSpeed_ = Vector3::Distance(pos, lastPosition_) / dt * 3.6f;
    lastPosition_ = pos;
    hasLastPosition_ = true;

    RaceManager* rm = RaceManager::Ins();
    if (!rm || (rm->GamePhase() != GamePhase::Gaming && rm->GamePhase() != GamePhase::Over)) return;
    if (!NowPoint || !ActuallyPoint || !WaypointMnager) return;

    // Forward over the next gate.
    if (NowPoint.get() == ActuallyPoint.get()) {
        if (WaypointMath::CheckPassWaypoint(pos, NowPoint.get(), NowPoint->NextPoint.get())) {
            // DoPassPoint goes first because RecordPass stores the ActuallyPoint it has just
            // moved. It also means a lap is judged by the gates recorded before this one.
            DoPassPoint();
            RecordPass();
        }
    } else if (WaypointNode* next = ActuallyPoint->NextPoint.get();
               next && WaypointMath::CheckPassWaypoint(pos, ActuallyPoint.get(), next)) {
        // The bike is regaining ground it had lost: only ActuallyPoint advances, while NowPoint
        // keeps the farthest gate, so no pass event is sent and no lap is counted.
        ActuallyPoint = next;
        if (next == WaypointMnager->FinishPoint.get()) --_reservePassFinishPoint;
        RecordPass();
    }

    // Back behind the gate it was past.
    if (WaypointNode* next = ActuallyPoint->NextPoint.get();
        next && ActuallyPoint->PrePoint && WaypointMath::CheckPassWaypoint(pos, next, ActuallyPoint.get())) {
        ActuallyPoint = ActuallyPoint->PrePoint.get();
        ReservePassPoint.push_back(ActuallyPoint.get());
        const WaypointNode* start = WaypointMnager->StartPoint.get();
        // Counts steps back onto a gate that shares the start gate's predecessor; regaining the
        // finish gate lowers the count. While it is 1 or more, DoPassPoint counts no finish.
        if (start && ActuallyPoint->PrePoint.get() == start->PrePoint.get()) ++_reservePassFinishPoint;
    }

    // Time and distance stand still once the last lap is counted. A finished racer, or a timing
    // race that is over, also leaves before the watches below.
    if (rm->Turn() > 0 && turn_ < rm->Turn()) {
        if ((rm->RaceMode == RaceMode::Timing && rm->GamePhase() == GamePhase::Over) || isFinish_) return;
        runTime_ += dt;
        distance_ = GetDistance();
    }

    const BikeHealth* health = bikeHealth();
    const bool alive = health ? health->IsAlive() : true;
    if (running_ && alive && ControlActive() && rm->GamePhase() == GamePhase::Gaming) {
        CheckStuck(dt);
        CheckWrongDirection(dt);
    }
}

void RacerInfo::DoPassPoint() {
    WaypointNode* next = NowPoint ? NowPoint->NextPoint.get() : nullptr;
    if (!next) return;
    NowPoint = next;
    ActuallyPoint = next;
    const RaceManager* rm = RaceManager::Ins();
    const int laps = rm ? rm->Turn() : 0;
    if (WaypointMnager && next == WaypointMnager->FinishPoint.get() && _reservePassFinishPoint < 1 && turn_ < laps)
        DoPassFinishPoint();
    OnPassPoint.Invoke(this);
}

void RacerInfo::DoPassFinishPoint() {
    // A lap needs more than two recorded gates and no lost ground left to regain. Otherwise the
    // finish event is still sent, but nothing is counted.
    if (PassPoint.size() > 2 && ReservePassPoint.empty()) {
        ++turn_;
        float done = 0.0f;
        for (const TurnResult& r : Result) done += r.RunTime;
        // The lap time is the run time less the earlier laps: at 120 s after laps of 40 and 38 s,
        // this one took 42 s. The rank is read before DoFinish changes the lists.
        Result.push_back({runTime_ - done, turn_, Rank()});
        const RaceManager* rm = RaceManager::Ins();
        if (rm && rm->Turn() > 0 && turn_ == rm->Turn() && rm->RaceMode == RaceMode::Racing) {
            isPassFinishPoint_ = true;
            DoFinish();
        }
    }
    OnPassFinishPoint.Invoke(this);
}

void RacerInfo::DoFinish() {
    if (isFinish_) return;
    isFinish_ = true;
    // The distance is set to whole laps: 3 laps of 1200 m give 3600, whatever the last measurement
    // was.
    distance_ = WayLength() * static_cast<float>(turn_);
    if (RaceManager* rm = RaceManager::Ins()) {
        std::erase(rm->PlayerList, this);
        // In an elimination a racer that goes out later places better, so it goes in front; in
        // other modes the list keeps the order of finishing.
        if (rm->RaceMode == RaceMode::Elimination)
            rm->FinishList.insert(rm->FinishList.begin(), this);
        else
            rm->FinishList.push_back(this);
    }
    OnFinish.Invoke(this);
}

// Needs a non-null gate. Where the gate lines are less than 5 degrees apart, the distance from the
// gate's own line is enough.
float RacerInfo::DistancePastGate(const WaypointNode* last, Vector3 pos) const {
    const WaypointNode* next = last->NextPoint.get();
    if (!next) return WaypointMath::DisPoint2Line(pos, last->Left, last->Right);
    const Vector3 lastDir = last->Right - last->Left;
    const Vector3 nextDir = next->Right - next->Left;
    if (Vector3::Angle(lastDir, nextDir) < 5.0f) return WaypointMath::DisPoint2Line(pos, last->Left, last->Right);

    // A bend: the bike's progress is measured along the line between the gate centres by the ray
    // from the bend's centre O through the bike.
    const Vector3 lc = last->Position();
    const Vector3 nc = next->Position();
    Vector2 o, p;
    // The intersections lie in the ground plane, so a result's y is the world z; the height is
    // filled in as the mean of the two centres.
    if (WaypointMath::GetIntersection(last->Left, last->Right, next->Left, next->Right, o) != 0 &&
        WaypointMath::GetIntersection(lc, nc, pos, Vector3(o.x, 0.0f, o.y), p) != 0) {
        const Vector3 projected(p.x, (lc.y + nc.y) * 0.5f, p.y);
        const float d = Vector3::Distance(projected, lc);
        if (std::isfinite(d)) return d;
    }
    // No crossing (parallel lines in the ground plane): the bike's projection onto the line between
    // the centres, which the crossing point tends to as the lines approach parallel.
    const Vector3 along = nc - lc;
    const float len = along.magnitude();
    if (len <= 0.0f || !std::isfinite(len)) return 0.0f;
    const float d = std::fabs(Vector3::Dot(pos - lc, along) / len);
    return std::isfinite(d) ? d : 0.0f;
}

// Adds the lengths between the recorded gates, then the way past the last one. With sections of 30
// and 40 done and 20 into one of 50 the result is 90; a reading of 65 there is capped at 50 and
// gives 120. PassPoint keeps growing over the laps, so the sum covers the whole race.
float RacerInfo::GetDistance() const {
    const WaypointNode* start = WaypointMnager ? WaypointMnager->StartPoint.get() : nullptr;
    auto first = std::find(PassPoint.begin(), PassPoint.end(), start);
    if (!start || first == PassPoint.end()) return 0.0f;
    float sum = 0.0f;
    for (auto it = first; it + 1 < PassPoint.end(); ++it) sum += (*it)->NextDistance;
    // Never beyond the next gate: a bike off the road (under it, or round a gate's end) must not
    // gain on the racers that pass the gates.
    const WaypointNode* last = PassPoint.back();
    const float past =
        std::min(std::max(DistancePastGate(last, transform()->position()), 0.0f), std::max(last->NextDistance, 0.0f));
    const float total = sum + past;
    return std::isfinite(total) ? total : sum;
}

void RacerInfo::CheckStuck(float dt) {
    if (Speed() < _stuckSpeedValue) {
        _stuckTime += dt;
        // stuck_ limits the event to one for each stop, though the timer goes on running.
        if (_stuckTime >= _stuckTimeValue && !stuck_) {
            stuck_ = true;
            OnStuck.Invoke(this);
        }
    } else {
        _stuckTime = 0.0f;
        if (stuck_) {
            stuck_ = false;
            OnUnStuck.Invoke(this);
        }
    }
}

void RacerInfo::CheckWrongDirection(float dt) {
    const WaypointNode* next = ActuallyPoint->NextPoint.get();
    if (!next) return;
    const float angle = Vector3::Angle(transform()->forward(), next->Position() - ActuallyPoint->Position());
    // The limit is above 90 degrees, so a bike standing square across the road does not count as
    // going the wrong way.
    const bool wrong = angle > 100.0f;
    if (wrong != wrongDirection_) {
        wrongDirection_ = wrong;
        if (wrong) {
            OnWrongDirection.Invoke(this);
        } else {
            _stayWrongDirection = false;
            _stayWrongDirectionTime = 0.0f;
            OnRightDirection.Invoke(this);
        }
    }
    if (wrongDirection_) {
        _stayWrongDirectionTime += dt;
        if (_stayWrongDirectionTime >= _stayWrongDirectionTimeValue && !_stayWrongDirection) {
            _stayWrongDirection = true;
            OnStayWrongDirection.Invoke(this);
        }
    }
}

void RacerInfo::ResetParts(RacerResetStep step) {
    // The racer is itself a BikeBase, so the search can return it too; it is left out.
    for (BikeBase* part : GetComponents<BikeBase>())
        if (part != this) part->OnRacerReset(step);
}

// Parts are told in three steps: Begin before the move, Placed once the pose is set, Protect after
// the body and timers are cleared. Without a current gate only Begin is sent and the bike stays
// where it is. With resetPos false the bike keeps its place but is still set on the road and
// turned towards the next gate.
void RacerInfo::DoReset(bool resetPos) {
    ResetParts(RacerResetStep::Begin);
    if (!ActuallyPoint) return;
    const WaypointNode* a = ActuallyPoint.get();
    Vector3 target;
    if (resetPos) {
        target = a->Position() + a->transform()->forward().normalized();
        // The random shift along the world axes keeps bikes reset at the same gate from all
        // landing on one spot.
        target.z += static_cast<float>(Engine::Random::Range(-5, 5));
        target.x += static_cast<float>(Engine::Random::Range(-5, 5));
    } else {
        target = transform()->localPosition();
    }
    target.y += 2.0f;
    target = WaypointMath::AttachRoadPoint(target);
    target.y += 0.1f;
    transform()->SetLocalPosition(target);
    if (const WaypointNode* next = a->NextPoint.get()) {
        const Vector3 look = next->Position() - a->Position();
        // Two gates at the same place give no direction to look along, so the old rotation stays.
        if (look.sqrMagnitude() > 0.0f) transform()->SetRotation(Engine::Quaternion::LookRotation(look, Vector3::up()));
    }
    // Drops the old position so the jump is not measured as speed in the next Update.
    hasLastPosition_ = false;
    ResetParts(RacerResetStep::Placed);
    if (BikeManager* bm = BikeManager::Ins()) bm->SetBikeActive(this, true);
    if (BikeControl* c = bikeControl()) {
        // The body takes the new pose at once: the upright correction queued this frame, or read
        // from the body before the next step, would otherwise put an upturned bike back on its back.
        if (Engine::Rigidbody* body = c->Rigidbody) {
            body->CancelMoves();
            body->SetPosition(transform()->position());
            body->SetRotation(transform()->rotation());
        }
        c->ClearBikeRigidbody();
        c->SetBoosting(false);
    }
    ClearWatches();
    OnResetHud.Invoke(this);
    ResetParts(RacerResetStep::Protect);
    if (BikeState* state = bikeState()) state->ProcessEvent(BikeFSM::Event::Reset);
    OnReset.Invoke(this);
}

// A bike without a racer has no gate to return to, so only its state machine gets the reset.
void RacerInfo::ResetOnRoad(BikeBase& bike, bool toRoad) {
    if (RacerInfo* racer = bike.racerInfo())
        racer->DoReset(toRoad);
    else if (BikeState* s = bike.bikeState())
        s->ProcessEvent(BikeFSM::Event::Reset);
}

void RacerInfo::DoDrop() {
    DoReset(true);
    OnDrop.Invoke(this);
}

int RacerInfo::Rank() const {
    const RaceManager* rm = RaceManager::Ins();
    return rm ? rm->GetPlayerRank(this) : 0;
}

// False until the race is over. An elimination then counts as complete even for a racer that went
// out; a race needs the last lap counted.
bool RacerInfo::IsCompleteGame() const {
    const RaceManager* rm = RaceManager::Ins();
    if (!rm || rm->GamePhase() != GamePhase::Over) return false;
    switch (rm->RaceMode) {
        case RaceMode::Elimination: return true;
        case RaceMode::Timing: {
            const GameModeBase* mode = GameModeBase::Ins();
            return mode && mode->AllCheckPointsPassed();
        }
        default: return isPassFinishPoint_;
    }
}

bool RacerInfo::IsFirst() const { return Rank() == 1; }

bool RacerInfo::IsLast() const {
    const RaceManager* rm = RaceManager::Ins();
    return rm && Rank() == rm->PlayerNum();
}

RacerInfo* RacerInfo::Before() const {
    const RaceManager* rm = RaceManager::Ins();
    // In a timing race the rank is 1, so the lookup, which throws in that mode, is not reached.
    return !rm || IsFirst() ? nullptr : rm->GetPlayerByRank(Rank() - 1);
}

RacerInfo* RacerInfo::After() const {
    const RaceManager* rm = RaceManager::Ins();
    return !rm || IsLast() ? nullptr : rm->GetPlayerByRank(Rank() + 1);
}

float RacerInfo::WayLength() const { return WaypointMnager ? WaypointMnager->WayLength() : 0.0f; }

float RacerInfo::WaysLength() const {
    const RaceManager* rm = RaceManager::Ins();
    return WayLength() * static_cast<float>(rm ? rm->Turn() : 0);
}

float RacerInfo::TotalSchedule() const {
    const float total = WaysLength();
    // The clamp turns the starting distance of -1 into 0. With 3 laps of 1200 m, 1800 m gives 0.5.
    return total > 0.0f ? std::clamp(distance_ / total, 0.0f, 1.0f) : 0.0f;
}

float RacerInfo::SingleTurnSchedule() const {
    const float lap = WayLength();
    // Takes off the counted laps: at 1800 m with one lap of 1200 m counted, 600 / 1200 gives 0.5.
    // Once the last lap is counted this is back at 0.
    return lap > 0.0f ? std::clamp((distance_ - lap * static_cast<float>(turn_)) / lap, 0.0f, 1.0f) : 0.0f;
}

float RacerInfo::SingleTurnDistance() const {
    const float lap = WayLength();
    float d = distance_;
    // Whole laps off, as many as leave more than nothing of the current one.
    if (lap > 0.0f && std::isfinite(d) && d > lap) d -= lap * (std::ceil(d / lap) - 1.0f);
    return d;
}

}  // namespace Game
