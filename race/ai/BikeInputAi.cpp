/*
 * Drives a bike by writing throttle, steering, drift, boost and attack requests into its input,
 * and by using props directly. A fixed step first settles whether this device may drive the bike,
 * then steers, adjusts the pace, and at last fights and tries a prop. The chances in force are
 * shared state: SetAiLevel fills them from a table row, KeepPace overwrites the control part by
 * the gap to the player, and Steer reads the result one step later because it runs first.
 */
#include "race/ai/BikeInputAi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "client/records/PlayerInfo.h"
#include "engine/physics/Rigidbody.h"
#include "online/game/Lobby.h"
#include "online/room/RoomClient.h"
#include "online/room/Sessions.h"
#include "race/bike/BikeControl.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/BikeProp.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/game/RacerInfo.h"
#include "race/track/WaypointMath.h"

namespace Game {

using Engine::Mathf;
using Engine::Vector3;
using GameClient::PropType;

namespace {

// A chance of p percent: an integer draw from 0 ... 99 below p.
int Draw() { return Engine::Random::Range(0, 100); }

// Null while there is no manager, no current bike or no racer part on it, so callers must test the
// result.
RacerInfo* PlayerRacer() {
    BikeManager* manager = BikeManager::Ins();
    BikeBase* player = manager ? manager->CurrentBike() : nullptr;
    return player ? player->racerInfo() : nullptr;
}

// Online, a gap anywhere in the chain from lobby to own room player answers false, so a device
// without a full session drives no computer bikes except those the caller exempts.
bool DrivesComputerBikes() {
    if (RoomBasedClient::RoomClient::OfflineMode) return true;
    const Lobby* lobby = Lobby::Ins;
    const RoomBasedClient::RoomClient* client = lobby ? lobby->RoomClient.get() : nullptr;
    const RoomBasedClient::ToRoomClient* session = client ? client->ToRoomClient.get() : nullptr;
    const RoomBasedClient::RoomPlayer* mine = session ? session->MimePlayer() : nullptr;
    return mine && mine->IsMaster;
}

}  // namespace

const BikeInputAi::LevelRow& BikeInputAi::Row(int level) {
    // The index equals the level, with row 0 as the fallback: level 3 gives 50, 25, 25, 10, 1.3
    // and -0.8, while level 0 or 6 gives the first row.
    static const LevelRow rows[] = {
        {35, 20, 20, 0, 1.1f, -1.0f},   // any other level
        {35, 20, 20, 0, 0.9f, -4.0f},   {45, 30, 40, 5, 1.2f, -0.9f},   {50, 25, 25, 10, 1.3f, -0.8f},
        {50, 50, 50, 20, 1.4f, -0.7f},  {100, 100, 100, 30, 1.5f, -0.6f},
    };
    return level >= 1 && level <= 5 ? rows[level] : rows[0];
}


void BikeInputAi::ApplyControlRow(const LevelRow& row) {
    Turn = row.Turn;
    Drift = row.Drift;
    Boost = row.Boost;
    SpeedUp = row.SpeedUp;
    SpeedDown = row.SpeedDown;
}

void BikeInputAi::SetAiLevel(int level) {
    SetAiLevel(level, false);
    _aiLevel = level;
}

// Changes what is in force but leaves _aiLevel alone, so KeepPace can return to the chosen level
// later. The level comes back unchanged, even when it fell back to row 0.
int BikeInputAi::SetAiLevel(int level, bool onlyControl) {
    _tempAiLevel = level;
    const LevelRow& row = Row(level);
    ApplyControlRow(row);
    if (!onlyControl) Attack = UsePropRate = row.AttackAndProps;
    return level;
}

WaypointNode* BikeInputAi::NowPoint() const {
    const RacerInfo* racer = racerInfo();
    const WaypointNode* reached = racer ? racer->ActuallyPoint.get() : nullptr;
    WaypointManager* manager = waypointManager.get();
    // The negative index must be refused before the cast, which would turn -1 into a huge unsigned
    // number.
    if (!reached || !manager || reached->Index < 0) return nullptr;
    return manager->At(static_cast<size_t>(reached->Index));
}

void BikeInputAi::Start() {
    // ChangeLimits later overwrites LimitBoostSpeed, so its bounds need this value taken before
    // the first adjustment; otherwise they would drift along with the limit.
    if (BikeControl* control = bikeControl()) OriginLimitSpeedBoost = control->bikeSetting.LimitBoostSpeed;
}

void BikeInputAi::FixedUpdate() {
    RacerInfo* racer = racerInfo();
    BikeInput* in = Input();
    BikeControl* control = bikeControl();
    if (!racer || !in || !control || !racer->Running()) return;
    // Online, the room master's device drives every computer bike; a finished bike is driven where
    // it lives, and the player's own bike (handed to the computer) on the player's device.
    if (!racer->IsFinish() && racer != PlayerRacer() && !DrivesComputerBikes()) return;

    in->SetVertical(1);
    // In the air the steering is centred and the step ends, so no drift, boost, attack or prop is
    // decided until both wheels are down again.
    if (!control->Grounded()) {
        in->SetHorizontal(0);
        return;
    }
    Steer();
    // Off the grid nobody holds back for the player yet: the field would wait for it in a knot.
    if (racer->RunTime() >= kLaneHoldSeconds) KeepPace();
    if (racer->RunTime() < _wait) return;
    const RacerInfo* player = PlayerRacer();
    // Rank 1 is the front, so this admits racers at most one place ahead of the player: with the
    // player at rank 4, ranks 3, 4, 5 and beyond may attack.
    if (player && racer->Rank() >= player->Rank() - 1) {
        Fight();
        TryProp();
    }
}

void BikeInputAi::Steer() {
    WaypointNode* now = NowPoint();
    WaypointNode* next = now ? now->NextPoint.get() : nullptr;
    BikeInput* in = Input();
    BikeControl* control = bikeControl();
    if (!next || !in || !control) return;
    Engine::Transform* self = transform();
    const Vector3 pos = self->position();

    const float d = WaypointMath::DisPoint2Line(pos, next->Left, next->Right);
    WaypointNode* aim = next;
    // Close to the next gate the aim moves one gate further, so the bike does not turn sharply at
    // a point beside it. With gates 40 apart this happens within 4 of the gate line; at the end of
    // the chain the aim stays.
    if (d < now->NextDistance * 0.1f && next->NextPoint) aim = next->NextPoint.get();

    // Level 5 aims exactly; lower levels scatter by 1.5 m a level (the range runs high to low).
    const float scatter = 1.5f * static_cast<float>(_aiLevel - 5);
    const float rx = Engine::Random::Range(-scatter, scatter);
    const float rz = Engine::Random::Range(-scatter, scatter);
    Target = aim->Position() + Vector3(rx, 0, rz);

    // Every driver aiming at one line from a full grid would close in on its neighbours at once:
    // each keeps its own lane first and joins the line once the grid has spread out.
    const RacerInfo* racer = racerInfo();
    // Without a racer the time counts as the end of the lane phase, which makes the lane share 0
    // and skips the calm start.
    const float runTime = racer ? racer->RunTime() : kLaneFreeSeconds;
    const bool calm = runTime < kCalmStartSeconds;
    if (!_laneTaken && racer) {
        _laneTaken = true;
        const Vector3 across = (next->Right - next->Left).normalized();
        // The lane keeps 1.5 inside the gate's edge: a half width of 6 allows offsets from -4.5 to
        // 4.5. The maximum with 0 keeps the clamp bounds in order on a gate narrower than that.
        const float room = std::max(0.0f, next->HalfWidth - 1.5f);
        _lane = Mathf::Clamp(Vector3::Dot(pos - next->Position(), across), -room, room);
    }
    if (const float share = LaneShare(runTime); share > 0)
        Target += (aim->Right - aim->Left).normalized() * (_lane * share);

    const Vector3 toTarget = Target - pos;
    const float distance = toTarget.magnitude();
    const float angle = Vector3::Angle(toTarget, self->forward());
    const float lx = self->InverseTransformPoint(Target).x;
    // The angle has no sign, so the side comes from the target's local x. An angle of 40 with the
    // target 10 to the right gives 40 * 5 / 200 = 1; the same target on the left gives -1.
    const float steer = angle * (lx * 0.5f) / 200.0f;

    // A failed draw sets no new steering, so a low Turn chance makes the driver react late rather
    // than steer less.
    if (angle > 9 && Draw() < Turn) in->SetHorizontal(steer);
    if (calm) return;
    if ((angle > 20 || std::fabs(steer) > 2.5f) && Draw() < Drift) in->OnDrift();
    const WaypointManager* manager = waypointManager.get();
    const bool wide = manager && distance > manager->WayWidth;
    if ((control->BoostingEnergy() > 20 && angle < 16 && std::fabs(steer) < 2) || wide) {
        // KeepPace sets _needBoost in the step before; a draw of 0 then passes for any Boost
        // chance above 0.
        const int r = _needBoost ? 0 : Draw();
        if (r < Boost) in->OnBoost();
    }
}

float BikeInputAi::LaneShare(float runTime) {
    if (runTime <= kLaneHoldSeconds) return 1.0f;
    // Falls in a straight line from 1 at 4 s to 0 at 8 s, so at 6 s half of the lane offset
    // remains and at 7 s a quarter.
    return Mathf::Clamp01((kLaneFreeSeconds - runTime) / (kLaneFreeSeconds - kLaneHoldSeconds));
}

void BikeInputAi::KeepPace() {
    // The player's bike may not exist yet, so the lookup is repeated each step until it succeeds
    // and is then kept.
    if (!_followBike) {
        BikeManager* manager = BikeManager::Ins();
        BikeBase* player = manager ? manager->CurrentBike() : nullptr;
        _followBike = player ? player->bikeControl() : nullptr;
        if (!_followBike) return;
    }
    BikeControl* control = bikeControl();
    // The player's own bike can be driven by the computer too, and must not chase itself.
    if (!control || _followBike.get() == control) return;
    _needBoost = false;
    const RacerInfo* racer = racerInfo();
    const RacerInfo* player = _followBike->racerInfo();
    if (!racer || !player) return;

    const float gap = racer->Distance() - player->Distance();
    // Only a lead beyond twice the level restores the chosen row and lowers the limits; at level 5
    // that is a lead above 10. A bike closer than that, level or behind gets full chances,
    // refilled energy and rising limits, here 1.5 * 0.5 = 0.75 a step.
    if (gap > 2.0f * static_cast<float>(_aiLevel)) {
        _tempAiLevel = _aiLevel;
        ApplyControlRow(Row(_aiLevel));
        ChangeLimits(SpeedDown * 0.5f);
    } else {
        _tempAiLevel = 5;
        Turn = Drift = Boost = 100;
        SpeedUp = 1.5f;
        SpeedDown = -0.6f;
        control->SetBoostingEnergy(100);
        _needBoost = true;
        ChangeLimits(SpeedUp * 0.5f);
    }
}

void BikeInputAi::ChangeLimits(float increase) {
    BikeControl* control = bikeControl();
    if (!control) return;
    const bool low = _aiLevel >= -1 && _aiLevel <= 1;
    // At level 1 with an original boost limit of 200 the bounds are 200 - 150 = 50 and 200 + 10 -
    // 70 = 140. Both limits share these bounds.
    const float lower = OriginLimitSpeedBoost - (low ? static_cast<float>(_aiLevel) * 150.0f : 0.0f);
    const float upper = OriginLimitSpeedBoost + static_cast<float>(_aiLevel) * 10.0f - 70.0f;
    // Lower bound first: for levels 2 ... 5 it exceeds the upper one, which snaps every value to
    // one of the two.
    BikeSetting& s = control->bikeSetting;
    s.LimitNormalSpeed = Mathf::Clamp(s.LimitNormalSpeed + increase, lower, upper);
    s.LimitBoostSpeed = Mathf::Clamp(s.LimitBoostSpeed + increase, lower, upper);
    if (Engine::Rigidbody* body = control->Rigidbody)
        body->SetVelocity(body->velocity() * (increase > 0 ? 1.0000001f : 0.999999f));
}

bool BikeInputAi::Fight() {
    const BikeAttack* attack = bikeAttack();
    BikeBase* target = attack ? attack->Target.get() : nullptr;
    if (!target) {
        // Forgetting the target when the lock is lost gives the same bike a fresh draw once it is
        // targeted again.
        _preTarget = nullptr;
        return false;
    }
    if (target == _preTarget.get()) return false;
    const BikeHealth* health = target->bikeHealth();
    if (!health || health->Life <= 0) return false;
    // Each new target gets exactly one draw.
    _preTarget = target;
    if (Draw() < Attack) {
        if (BikeInput* in = Input()) in->OnAttack(std::nullopt);
        return true;
    }
    return false;
}

// Returns true only when a prop was tried. The timer restarts before the draw, so a failed chance
// or an unsuitable prop also costs a full interval, 5 s by default.
bool BikeInputAi::TryProp() {
    if (Engine::Time::timeSinceLevelLoad() < _startActionTime) return false;
    _actionTimer += Engine::Time::fixedDeltaTime();
    if (!(_actionTimer > _actionIntervialTime)) return false;
    _actionTimer = 0;
    if (Draw() >= UsePropRate) return false;

    BikeProp* props = bikeProp();
    // Only the front slot counts; an equipped prop is considered just when that slot yields no
    // type. A picked-up prop that does not fit the moment therefore blocks the equipped ones.
    PropType type = props && !props->PropSlots.empty() ? props->PropSlots.front()->Type() : PropType::None;
    const bool fromSlot = type != PropType::None;
    GameClient::PropInfoPtr equipped;
    if (!fromSlot) {
        if (!info || info->EquipedProps.empty()) return false;
        const int count = static_cast<int>(info->EquipedProps.size());
        equipped = info->EquipedProps[static_cast<size_t>(Engine::Random::Range(0, count))];
        if (!equipped || equipped->Amount() < 1) return false;
        const auto row = equipped->PropData();
        if (!row) return false;
        type = row->PropType;
    }

    const RacerInfo* racer = racerInfo();
    const BikeControl* control = bikeControl();
    // Each type waits for a use: a missile needs someone ahead, a shield needs a lock on this
    // bike, energy needs less than 50 left. Other types are left unused.
    switch (type) {
        case PropType::Missile:
            if (!racer || racer->IsFirst()) return false;
            break;
        case PropType::Shield:
            if (const BikeAttack* attack = bikeAttack(); !attack || !attack->BeLocked()) return false;
            break;
        case PropType::Energy:
            if (!control || control->BoostingEnergy() >= 50) return false;
            break;
        default:
            return false;
    }
    // The try counts as made whatever the use returns.
    if (fromSlot) {
        props->Use(0);
    } else {
        if (props) props->Use(type);
        equipped->ChangeAmountWithoutSave(-1);
    }
    return true;
}

}  // namespace Game
