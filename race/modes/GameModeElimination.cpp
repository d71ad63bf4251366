/*
 * Runs the knock-out countdown during the Gaming phase and announces who enters and leaves last
 * place. Update handles the clock first; a knock-out ends that frame's work, so the new last racer
 * is looked up on a later frame.
 */
#include "race/modes/GameModeElimination.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "race/bike/BikeFSM.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/RaceEvents.h"
#include "race/game/RacerInfo.h"
#include "race/hud/BikeLabels.h"
#include "race/modes/PlayerRacer.h"
#include "race/scene/LayersAndTags.h"

namespace Game {
namespace {

// One bike is one scene object, whatever component stands for it.
bool SameBike(const BikeBase* a, const BikeBase* b) {
    return a && b && a->gameObject() == b->gameObject();
}

}  // namespace

void GameModeElimination::Awake() {
    GameModeBaseT<GameModeElimination>::Awake();
    timeRun_ = 0.0f;
    // With these values the first knock-out falls about 6 + 14 = 20 seconds into the race, and the
    // next ones 14 seconds apart.
    timeWait_ = 6.0f;
    timeInterval_ = 14.0f;
    timeTurn_ = -1.0f;
}

void GameModeElimination::Update() {
    RaceManager* rm = RaceManager::Ins();
    if (!rm || rm->GamePhase() != GamePhase::Gaming || rm->PlayerList.empty()) return;
    const float dt = Engine::Time::deltaTime();
    timeRun_ += dt;
    // A negative timeTurn_ means that the countdown has not begun, so the start event is not
    // repeated on later frames.
    if (timeRun_ >= timeWait_ && timeTurn_ < 0.0f) {
        timeTurn_ = timeInterval_;
        OnEliminateStart.Invoke();
    }
    if (timeTurn_ > 0.0f) {
        timeTurn_ -= dt;
        if (timeTurn_ <= 0.0f) {
            timeTurn_ = timeInterval_;
            EliminateLast();
            return;
        }
    }
    const size_t running = rm->PlayerList.size();
    if (RacerInfo* last = rm->Last()) {
        if (SameBike(_last.get(), last)) {
            // The last racer can stay the same while the others leave the list, so the sole
            // survivor is checked here too.
            if (running == 1) FinishPlayerRacer();
            return;
        }
        if (_last) OnEliminateLeave.Invoke(_last.get());
        _last = last;
        // A sole survivor is in no danger and is not announced.
        if (running > 1) OnEliminateEnter.Invoke(last);
    }
    if (rm->PlayerList.size() == 1) FinishPlayerRacer();
}

void GameModeElimination::EliminateLast() {
    RaceManager* rm = RaceManager::Ins();
    RacerInfo* out = rm ? rm->Last() : nullptr;
    if (!out) return;
    out->DoFinish();
    OnEliminate.Invoke(out);
    RaceEvents::RacerOut(out);
    // The player's knock-out ends the race for him; another racer's bike is deactivated instead.
    // Both then receive the crash event.
    if (out->gameObject()->CompareTag(Tags::Ins()->Player)) {
        FinishPlayerRacer();
    } else if (BikeManager* bm = BikeManager::Ins()) {
        bm->SetBikeActive(BikeManager::BikeOf(out), false);
    }
    if (BikeState* state = out->bikeState()) state->ProcessEvent(BikeFSM::Event::Crash, BikeDeathType::Eliminated);
    if (auto* hud = out->gameObject()->GetComponent<DisplayHud>()) hud->SetEnabled(false);
}

}  // namespace Game
