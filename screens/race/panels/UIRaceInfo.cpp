/*
 * Keeps the texts and sounds of the in-race panel in step with the race. A base class writes time
 * and speed, and a subclass per kind of race adds places, laps, check points or the knock-out
 * countdown. Init prepares the panel on spawn, then Update polls the race through Step, whose
 * virtual hooks let a subclass put another clock in place of the running time. The elimination
 * panel also listens to its mode's events, which set the two flags that its clock and its warning
 * sounds read.
 */
#include "screens/race/panels/UIRaceInfo.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "client/records/MatchData.h"
#include "engine/core/Time.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/util/FastIntToString.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeManager.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/hud/MiniMap.h"
#include "race/modes/GameModeElimination.h"
#include "race/modes/GameModeTiming.h"
#include "race/scene/LayersAndTags.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "ui/localization/Localization.h"

namespace GameUI {


namespace {

std::string Num(int i) { return FastIntToString::ToStringFast(i); }

// 0 while there is no race manager.
int PlayerNum() {
    const Game::RaceManager* rm = Game::RaceManager::Ins();
    return rm ? rm->PlayerNum() : 0;
}

// 0 when no match is running or the match has no data.
int MatchTurn() {
    const GameClient::MatchInfo* match = Game::BikeManager::RunningMatch();
    return match && match->Data ? match->Data->Turn : 0;
}

// Only this exact lap count shows as endless; 98 still shows as a number.
constexpr int kEndlessTurn = 99;

}  // namespace

// ---- base ----

Game::RacerInfo* UIRaceInfoBase::PlayerRacer() { return Board::PlayerRacer(); }

void UIRaceInfoBase::SetText(Engine::Ref<Engine::Text>& text, const std::string& value) { Board::SetText(text, value); }

// Registers the panel with the HUD and zeroes the readouts, once per race. It leaves Inited alone:
// a subclass calls this first and then tests the flag for its own part, so raising it here would
// skip that part. The subclass raises it as its last step.
void UIRaceInfoBase::Init() {
    if (GamePlayBoard::Inited) return;
    if (GamePlayBoard* hud = GamePlayBoard::Ins())
        hud->RaceInfo = this;
    else
        Engine::Debug::LogError("==>GamePlayBoard.Ins  null");
    currentCoinCount = 0;
    if (Game::UIRaceTime* t = RaceTime.get()) t->SetTime(0.0f);
    SetText(Speed, "0");
}

void UIRaceInfoBase::Update() { Step(); }

// The four calls are virtual, and the last two do nothing in the base. Timed and elimination races
// override UpdateRaceTime to show a countdown here.
void UIRaceInfoBase::Step() {
    UpdateRaceTime();
    UpdateSpeed();
    UpdateRaceProgress();
    UpdateDistance();
}

void UIRaceInfoBase::UpdateRaceTime() {
    Game::RacerInfo* racer = PlayerRacer();
    Game::UIRaceTime* t = RaceTime.get();
    if (racer && t) t->SetTime(racer->RunTime());
}

void UIRaceInfoBase::UpdateSpeed() {
    Game::BikeBase* bike = Board::PlayerBike();
    Game::BikeControl* control = bike ? bike->bikeControl() : nullptr;
    // The cast cuts the fraction off: 87.9 shows as 87.
    if (control) SetText(Speed, Num(static_cast<int>(control->Speed())));
}

void UIRaceInfoBase::OnGameOver(Game::BikeBase*) { gameObject()->SetActive(false); }

// Hooks up to the racer the player has at this moment; without one, nothing is registered until
// the next enable. The callback goes through a Ref, so a finish after the panel is gone does
// nothing.
void UIRaceInfoBase::OnEnable() {
    Game::RacerInfo* racer = PlayerRacer();
    if (!racer) return;
    Engine::Ref<UIRaceInfoBase> self(this);
    finishToken_ = racer->OnFinish.Add([self](Game::BikeBase* bike) {
        if (UIRaceInfoBase* p = self.get()) p->OnGameOver(bike);
    });
    // The token belongs to this racer's event, so the racer is kept with it and OnDisable removes
    // the handler from the same object, whoever the player's racer is by then.
    finishRacer_ = racer;
}

// The handler is removed only while the race manager and a player racer still exist. The
// remembered racer is dropped either way, so a second disable has nothing to remove.
void UIRaceInfoBase::OnDisable() {
    auto* racer = dynamic_cast<Game::RacerInfo*>(finishRacer_.get());
    if (racer && Game::RaceManager::Ins() && PlayerRacer()) racer->OnFinish.Remove(finishToken_);
    finishRacer_ = nullptr;
}

// ---- lap races ----

std::string UIRaceInfoRacing::TurnText(int lap) const {
    // In a race of 3 laps, lap 2 gives "2/3".
    const int turn = MatchTurn();
    return turn == kEndlessTurn ? "\u221e" : Num(lap) + "/" + Num(turn);
}

void UIRaceInfoRacing::Init() {
    UIRaceInfoBase::Init();
    if (GamePlayBoard::Inited) return;
    currentTurn = 0;
    const int n = PlayerNum();
    // Until the first UpdateRank the player stands last: with 6 racers this reads "6/6".
    SetText(rank, Num(n) + "/" + Num(n));
    SetText(Turn, TurnText(1));
    GamePlayBoard::Inited = true;
}

void UIRaceInfoRacing::Update() {
    if (Engine::Time::frameCount() % 2 != 0) return;
    Step();
    UpdateRank();
    UpdateTurn();
}

void UIRaceInfoRacing::UpdateRank() {
    Game::RacerInfo* racer = PlayerRacer();
    if (!racer) return;
    currentRank = racer->Rank();
    SetText(rank, Num(currentRank) + "/" + Num(PlayerNum()));
}

// The text is rebuilt only when the lap changes. The racer's count is shown plus one, so a Turn()
// of 1 reads as lap 2; the 0 that Init stores matches the lap 1 it writes.
void UIRaceInfoRacing::UpdateTurn() {
    Game::RacerInfo* racer = PlayerRacer();
    if (!racer || racer->Turn() == currentTurn) return;
    currentTurn = racer->Turn();
    SetText(Turn, TurnText(currentTurn + 1));
}

// ---- timed races ----

void UIRaceInfoTiming::Init() {
    UIRaceInfoBase::Init();
    // Stands before the Inited test, so each spawn starts from white; Update blends towards red
    // again if time is short.
    if (Game::UIRaceTime* t = RaceTime.get()) t->SetColor(Engine::Color::white());
    if (GamePlayBoard::Inited) return;
    TargetColor = Engine::Color::white();
    _currentPassCount = 0;
    const Game::GameModeTiming* timing = Game::GameModeTiming::TypedIns();
    SetText(Turn, "0/" + Num(timing ? timing->CheckerCount() : 0));
    GamePlayBoard::Inited = true;
}

void UIRaceInfoTiming::Update() {
    Step();
    UpdateTurn();
    const Game::GameModeTiming* timing = Game::GameModeTiming::TypedIns();
    if (!timing) return;
    // The target flips at 10 seconds, but the shown colour covers only a deltaTime share of the
    // remaining way per frame: at 0.02 s that is 2 percent, so it fades over seconds. If TimeLeft
    // climbs back to 10 or more, it fades to white the same way.
    TargetColor = timing->TimeLeft < 10.0f ? Engine::Color::red() : Engine::Color::white();
    if (Game::UIRaceTime* t = RaceTime.get())
        t->SetColor(Engine::Color::Lerp(t->color(), TargetColor, Engine::Time::deltaTime()));
    SetText(CheckDis, Num(static_cast<int>(timing->NextDis())));
}

void UIRaceInfoTiming::UpdateTurn() {
    const Game::GameModeTiming* timing = Game::GameModeTiming::TypedIns();
    // The stored count is the one on screen, so the text is rebuilt only after it changes.
    if (!timing || timing->PassCount() == _currentPassCount) return;
    _currentPassCount = timing->PassCount();
    SetText(Turn, Num(_currentPassCount) + "/" + Num(timing->CheckerCount()));
}

void UIRaceInfoTiming::UpdateRaceTime() {
    const Game::GameModeTiming* timing = Game::GameModeTiming::TypedIns();
    Game::UIRaceTime* t = RaceTime.get();
    if (timing && t) t->SetTime(timing->TimeLeft);
}

// ---- elimination races ----

bool UIRaceInfoElimination::IsPlayer(const Game::BikeBase* bike) {
    const Game::Tags* tags = Game::Tags::Ins();
    return bike && tags && bike->gameObject()->CompareTag(tags->Player);
}

float UIRaceInfoElimination::TimeTurn() {
    const Game::GameModeElimination* mode = Game::GameModeElimination::TypedIns();
    return mode ? mode->TimeTurn() : 0.0f;
}

// The warning has an audio source of its own and is not played through SfxManager, so it has to be
// put into the effects mixer group here to follow that group's settings.
void UIRaceInfoElimination::Awake() {
    UIRaceInfoBase::Awake();
    SfxManager* sfx = SfxManager::Ins();
    Engine::AudioSource* source = SfxEliminateOver.get();
    if (sfx && source) source->SetOutputAudioMixerGroup(sfx->SfxGroup.get());
}

// The mode is remembered with the four tokens, so that Unsubscribe takes the handlers off the
// object they were added to and not off whichever mode is current then.
void UIRaceInfoElimination::Subscribe() {
    auto* mode = Game::GameModeElimination::TypedIns();
    if (!mode) return;
    mode_ = mode;
    Engine::Ref<UIRaceInfoElimination> self(this);
    startToken_ = mode->OnEliminateStart.Add([self] {
        if (auto* p = self.get()) p->OnEliminateStart();
    });
    enterToken_ = mode->OnEliminateEnter.Add([self](Game::BikeBase* b) {
        if (auto* p = self.get()) p->OnEliminateEnter(b);
    });
    leaveToken_ = mode->OnEliminateLeave.Add([self](Game::BikeBase* b) {
        if (auto* p = self.get()) p->OnEliminateLeave(b);
    });
    eliminateToken_ = mode->OnEliminate.Add([self](Game::BikeBase* b) {
        if (auto* p = self.get()) p->OnEliminate(b);
    });
}

void UIRaceInfoElimination::Unsubscribe() {
    auto* mode = dynamic_cast<Game::GameModeElimination*>(mode_.get());
    if (mode) {
        mode->OnEliminateStart.Remove(startToken_);
        mode->OnEliminateEnter.Remove(enterToken_);
        mode->OnEliminateLeave.Remove(leaveToken_);
        mode->OnEliminate.Remove(eliminateToken_);
    }
    // Cleared so that a second call, such as Init after a despawn, removes nothing.
    mode_ = nullptr;
}

void UIRaceInfoElimination::Init() {
    UIRaceInfoBase::Init();
    // Dropping the old handlers first keeps a single set when the panel spawns twice in a row; two
    // sets would handle each event twice. Both calls stand before the Inited test because a
    // despawn removes the handlers and a later spawn must restore them.
    Unsubscribe();
    Subscribe();
    Game::UIRaceTime* time = RaceTime.get();
    if (time) time->SetColor(Engine::Color::white());
    if (Engine::Text* tip = EliminatePlayerTip.get()) tip->gameObject()->SetActive(false);
    if (GamePlayBoard::Inited) return;
    isEliminateStart = false;
    isEliminatingSelf = false;
    currentRank = 0;
    lastUpdateRankTime = 0.0f;
    // The clock stays hidden until OnEliminateStart shows it.
    if (time) time->gameObject()->SetActive(false);
    const int n = PlayerNum();
    SetText(rank, Num(n) + "/" + Num(n));
    GamePlayBoard::Inited = true;
}

void UIRaceInfoElimination::OnUIDespawn() {
    if (Engine::Text* tip = EliminatePlayerTip.get()) tip->gameObject()->SetActive(false);
    Unsubscribe();
    UIRaceInfoBase::OnUIDespawn();
}

void UIRaceInfoElimination::Update() {
    if (Engine::Time::frameCount() % 2 != 0) return;
    Step();
    UpdateRank();
}

// A new place is shown at most every half second, so racers trading places do not make the text
// flicker. A change that comes too soon is not stored, so later updates try again: after a change
// at 10.0 s, one at 10.2 s shows from 10.5 s on, if it still holds.
void UIRaceInfoElimination::UpdateRank() {
    Game::RacerInfo* racer = PlayerRacer();
    const Game::RaceManager* rm = Game::RaceManager::Ins();
    if (!racer || !rm) return;
    const int r = racer->Rank();
    if (currentRank == r) return;
    const float now = Engine::Time::timeSinceLevelLoad();
    if (now - lastUpdateRankTime < 0.5f) return;
    currentRank = r;
    lastUpdateRankTime = now;
    SetText(rank, Num(currentRank) + "/" + Num(static_cast<int>(rm->PlayerList.size())));
}

// UpdateRank skips its work while the place is unchanged, so a smaller field needs its own
// rewrite: place 3 with the list down from 6 to 5 goes from "3/6" to "3/5".
void UIRaceInfoElimination::UpdateRanSum() {
    const Game::RaceManager* rm = Game::RaceManager::Ins();
    if (rm) SetText(rank, Num(currentRank) + "/" + Num(static_cast<int>(rm->PlayerList.size())));
}

void UIRaceInfoElimination::UpdateRaceTime() {
    Game::UIRaceTime* time = RaceTime.get();
    if (!time) return;
    if (isEliminateStart) time->SetTime(TimeTurn());
    time->SetColor(isEliminatingSelf ? Engine::Color::red() : Engine::Color::white());
}

void UIRaceInfoElimination::OnEliminateStart() {
    isEliminateStart = true;
    if (Game::UIRaceTime* time = RaceTime.get()) time->gameObject()->SetActive(true);
}

void UIRaceInfoElimination::OnEliminateEnter(Game::BikeBase* bike) {
    if (!IsPlayer(bike)) return;
    isEliminatingSelf = true;
    if (!isEliminateStart) return;
    // Without this, entering twice would leave two routines ticking side by side.
    StopRoutine(_checkTimeAnim);
    const float left = TimeTurn();
    // The first wait is the fraction of a second left: at 7.4 s it is 0.4 s, so the ticks fall
    // near 7, 6, 5 and so on.
    _checkTimeAnim = StartRoutine(CheckTimeAnim(left - std::floor(left)));
    Engine::AudioSource* warning = SfxEliminateOver.get();
    // With 3 seconds or less to go the warning starts at once, since the routine's first pass can
    // be almost a second away.
    if (left <= 3.0f && warning && !warning->isPlaying()) warning->Play();
}

Engine::Routine UIRaceInfoElimination::CheckTimeAnim(float targetTime) {
    co_await Engine::WaitForSeconds(targetTime);
    // The loop has no end of its own; OnEliminateLeave stops the routine.
    for (;;) {
        if (isEliminatingSelf) {
            if (TimeTurn() > 3.0f) {
                if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(SfxType::SFX_Countdown_Elimination);
            } else if (Engine::AudioSource* warning = SfxEliminateOver.get(); warning && !warning->isPlaying()) {
                // Reached only when the source is silent, so a clip longer than a second is not
                // restarted by each pass.
                warning->Play();
            }
        }
        co_await Engine::WaitForSeconds(1.0f);
    }
}

// Stopping the routine does not silence a warning already playing on its own source, so that is
// stopped too.
void UIRaceInfoElimination::OnEliminateLeave(Game::BikeBase* bike) {
    if (!IsPlayer(bike)) return;
    StopRoutine(_checkTimeAnim);
    isEliminatingSelf = false;
    if (Engine::AudioSource* warning = SfxEliminateOver.get()) warning->Stop();
}

// For the player only the tip is shown. For another racer the field size is rewritten and the
// marker on the small map hidden as well. A standard exception is logged here and does not reach
// the mode that raised the event.
void UIRaceInfoElimination::OnEliminate(Game::BikeBase* bike) {
    try {
        Game::RacerInfo* racer = bike ? bike->racerInfo() : nullptr;
        const int r = racer ? racer->Rank() : 0;
        if (IsPlayer(bike)) {
            ShowEliminateTip(r, true);
            return;
        }
        ShowEliminateTip(r, false);
        UpdateRanSum();
        if (const Game::MiniMapTag* tag = bike->GetComponent<Game::MiniMapTag>())
            if (Engine::Transform* marker = tag->tagInstance.get()) marker->gameObject()->SetActive(false);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("UIRaceInfoElimination.OnEliminate: ") + e.what());
    }
}

// The place i is used only in the message about another racer, between two localized parts. The
// tween is rewound before it plays, so a second knock-out repeats the whole movement.
void UIRaceInfoElimination::ShowEliminateTip(int i, bool isSelf) {
    Engine::Text* tip = EliminatePlayerTip.get();
    if (!tip) return;
    tip->gameObject()->SetActive(true);
    tip->SetText(isSelf ? LocalizedUtil::ToLocalized("GAMEUI_UIRACEINFOELIMINATION_SHOWELIMINATETIP")
                        : LocalizedUtil::ToLocalized("GAMEUI_UIRACEINFOELIMINATION_SHOWELIMINATETIP_1") + Num(i) +
                              LocalizedUtil::ToLocalized("GAMEUI_UIRACEINFOELIMINATION_SHOWELIMINATETIP_2"));
    if (TweenPosition* tw = EliminatePlayerTipTW.get()) {
        tw->ResetToBeginning();
        tw->PlayForward();
    }
}

}  // namespace GameUI
