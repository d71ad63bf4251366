/*
 * Drives the in-race tips from race events and one polled refresh. Enabling the component resets
 * or merely hides the tips, then hooks the event bus, the player's racer and attack, the timing
 * mode and the level tasks; disabling it unhooks them. Handlers show a tip at once and leave its
 * fading or hiding to tweens and delayed steps, whose handles let some later events cancel a
 * pending step. Update polls the drift and boost distances, which no event reports here. The
 * finish flag ties these together: it switches the distance tips off and keeps the finish message
 * up through a respawn.
 */
#include "screens/race/tips/GameTip.h"

#include <cstdio>

#include "client/Client.h"
#include "client/ModIcon.h"
#include "client/records/ModProp.h"
#include "client/records/ModUser.h"
#include "engine/core/Time.h"
#include "client/records/MatchData.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scene/Delay.h"
#include "foundation/util/DeviceLevel.h"
#include "progression/tasks/RaceTasks.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeManager.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/BikeProp.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/modes/GameModeTiming.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using GameClient::Client;
using GameClient::EventEnum;
using GameClient::PropType;

namespace {

using namespace Board;


// Null while there is no client, so callers test the result before looking up a prop row.
GameClient::ModProp* Props() { return Client::Ins ? Client::Prop() : nullptr; }




// Rewinds before playing, so a tween already at its end runs again from the start; an unset
// reference is skipped.
template <class T>
void Replay(Engine::Ref<T>& tween) {
    if (T* t = tween.get()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}

// Formats one float through a fixed buffer; snprintf cuts off anything past 31 characters. For
// example 12.34 with "%.1f" gives "12.3".
std::string Fixed(float v, const char* format) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, static_cast<double>(v));
    return buf;
}

constexpr int kDistanceTipScore = 19;  // devices at or below this score show no distance tips
// One threshold serves both directions: a distance above it fades the tip in, one equal to it or
// below fades it out.
constexpr float kDistanceTipShown = 10.0f;

}  // namespace

// ---- set-up ----

void GameTip::OnEnable() {
    // The HUD's show count tells a new race from a respawn. The stored value starts at -1, and
    // while the count stays equal to it only the looks are put back.
    if (resetFor_ != GamePlayBoard::ShowCount()) {
        Reset();
        resetFor_ = GamePlayBoard::ShowCount();
    } else {
        HideTips();
    }
    Subscribe();
}

void GameTip::OnDisable() {
    // The host's routines (the delayed steps) end with it.
    Unsubscribe();
}

// The finish flag must be cleared before HideTips, which reads it to decide whether the distance
// tips are active and whether the finish message goes away.
void GameTip::Reset() {
    isGameOver = false;
    _taskResult = {};
    _killCount = 0;
    HideTips();
}

// Besides hiding, this looks up the tween and canvas group components that the other methods use
// later, so it has to run before any handler; OnEnable calls it before Subscribe on both of its
// paths.
void GameTip::HideTips() {
    auto distanceTip = [this](Engine::Ref<Engine::GameObject>& tip, Engine::Ref<TweenCanvasGroupAlpha>& alpha,
                              bool& shown) {
        // The flag must agree with the zero alpha set below. Left true, it would keep
        // UpdateDistanceTip from fading the tip in again.
        shown = false;
        Engine::GameObject* g = tip.get();
        if (!g) return;
        // During the race the object stays active and is hidden by alpha alone, so a fade is
        // enough to show it. After the finish it is switched off.
        g->SetActive(!isGameOver);
        if (auto* group = g->GetComponent<Engine::CanvasGroup>()) group->alpha = 0.0f;
        alpha = g->GetComponent<TweenCanvasGroupAlpha>();
    };
    distanceTip(DriftTip, _driftAlpha, _driftShow);
    distanceTip(BoostTip, _boostAlpha, _boostShow);
    SetActive(PropTip, false);
    SetActive(TaskTip, false);
    if (Engine::GameObject* task = TaskTip.get()) {
        _taskPosition = task->GetComponent<TweenPosition>();
        _taskCanvas = task->GetComponent<Engine::CanvasGroup>();
    }
    if (Game::KillEnermyTip* kill = KillEnermyTip.get()) kill->Reset();
    SetActive(LockedTip, false);
    SetActive(LockedUsePropText, false);
    // A respawn after the finish leaves the message and the place on screen.
    if (!isGameOver) SetActive(GameOverTip, false);
    SetActive(RecoverTimeTip, false);
    if (Engine::GameObject* recover = RecoverTimeTip.get()) {
        _recoverTimePosition = recover->GetComponent<TweenPosition>();
        _recoverTimeScale = recover->GetComponent<TweenScale>();
        _recoverTimeAlpha = recover->GetComponent<TweenCanvasGroupAlpha>();
    }
}

// Starts by unsubscribing, so a repeated call cannot register a handler twice. Every handler
// captures a Ref and tests it before use instead of relying on a raw pointer. Sources that do not
// exist at this moment are skipped.
void GameTip::Subscribe() {
    Unsubscribe();
    Engine::Ref<GameTip> self(this);
    if (GameClient::ModEventManager* bus = Client::Ins ? Client::EventMgr() : nullptr) {
        gainListener_ = GameClient::EventListener([self](EventEnum e, const GameClient::EventArgs& args) {
            if (GameTip* t = self.get()) t->OnGainPropEvent(e, args);
        });
        killListener_ = GameClient::EventListener([self](EventEnum e, const GameClient::EventArgs& args) {
            if (GameTip* t = self.get()) t->ShowKillEnermyTip(e, args);
        });
        // The listeners are kept as members because removal has to pass the same ones that were
        // added.
        bus->AddListener(EventEnum::Game_GainProp, gainListener_);
        bus->AddListener(EventEnum::Game_KillEnemy, killListener_);
        busSubscribed_ = true;
    }
    Game::BikeBase* bike = PlayerBike();
    if (Game::RacerInfo* racer = bike ? bike->racerInfo() : nullptr) {
        finishToken_ = racer->OnFinish.Add([self](Game::BikeBase* b) {
            if (GameTip* t = self.get()) t->OnGameOver(b);
        });
        // Remembers the racer actually hooked, so Unsubscribe works on that one and does not
        // depend on what PlayerBike returns later.
        racer_ = racer;
    }
    if (Game::BikeAttack* attack = bike ? bike->bikeAttack() : nullptr) {
        lockDelegate_ = Engine::Delegate<Game::BikeBase*, PropType>([self](Game::BikeBase* b, PropType type) {
            if (GameTip* t = self.get()) t->OnBeLocked(b, type);
        });
        unlockDelegate_ = Engine::Delegate<>([self] {
            if (GameTip* t = self.get()) t->OnBeLockedCancel();
        });
        attack->OnBeLocked += lockDelegate_;
        attack->OnBeLockedCancel += unlockDelegate_;
        attack_ = attack;
    }
    const Game::RaceManager* rm = Game::RaceManager::Ins();
    if (rm && rm->RaceMode == Game::RaceMode::Timing)
        if (Game::GameModeTiming* timing = Game::GameModeTiming::TypedIns()) {
            recoverToken_ = timing->OnRecoverTime.Add([self](bool perfect, float value) {
                if (GameTip* t = self.get()) t->OnRecoverTime(perfect, value);
            });
            timing_ = timing;
        }
    // Online matches hook no level tasks, so no task tip appears in them.
    if (!OnlineMatch())
        for (const auto& task : GameClient::RaceTasks::Tasks()) {
            if (!task) continue;
            Engine::Delegate<> handler([self] {
                if (GameTip* t = self.get()) t->OnTaskComplete();
            });
            task->TaskChecker().OnTaskComplete += handler;
            // The task is held weakly: the hook does not keep it alive, and Unsubscribe skips a
            // task that has expired.
            taskHooks_.push_back({task, handler});
        }
}

void GameTip::Unsubscribe() {
    if (busSubscribed_) {
        if (GameClient::ModEventManager* bus = Client::Ins ? Client::EventMgr() : nullptr) {
            bus->RemoveListener(EventEnum::Game_GainProp, gainListener_);
            bus->RemoveListener(EventEnum::Game_KillEnemy, killListener_);
        }
        busSubscribed_ = false;
    }
    // Also run while the track scene unloads: whatever has gone is skipped.
    if (auto* racer = dynamic_cast<Game::RacerInfo*>(racer_.get())) racer->OnFinish.Remove(finishToken_);
    // Clearing the reference makes a second Unsubscribe do nothing here; the same holds for the
    // attack and the timing mode below.
    racer_ = nullptr;
    if (auto* attack = dynamic_cast<Game::BikeAttack*>(attack_.get())) {
        attack->OnBeLocked -= lockDelegate_;
        attack->OnBeLockedCancel -= unlockDelegate_;
    }
    attack_ = nullptr;
    if (auto* timing = dynamic_cast<Game::GameModeTiming*>(timing_.get())) timing->OnRecoverTime.Remove(recoverToken_);
    timing_ = nullptr;
    for (const TaskHook& hook : taskHooks_)
        if (auto task = hook.task.lock()) task->TaskChecker().OnTaskComplete -= hook.handler;
    taskHooks_.clear();
}

// ---- drift and boost ----

void GameTip::Update() {
    // Tested before the timer, so on such devices both tips are switched off every frame and no
    // distance is read.
    if (DeviceLevel::Score() <= kDistanceTipScore) {
        SetActive(DriftTip, false);
        SetActive(BoostTip, false);
        return;
    }
    _timer += Engine::Time::deltaTime();
    // Limits the refresh to once per interval. With frames of 0.02 s the timer reads 0.02, 0.04,
    // 0.06, so every third frame refreshes; the remainder is dropped, not carried over.
    if (_timer < _intervial) return;
    _timer = 0.0f;
    if (isGameOver) {
        SetActive(DriftTip, false);
        SetActive(BoostTip, false);
        return;
    }
    Game::BikeBase* bike = PlayerBike();
    Game::BikeControl* control = bike ? bike->bikeControl() : nullptr;
    // Without a player bike the tips keep their last state.
    if (!control) return;
    UpdateDistanceTip(control->DriftDis(), DriftText.get(), _driftAlpha.get(), _driftShow);
    UpdateDistanceTip(control->BoostingDis(), BoostText.get(), _boostAlpha.get(), _boostShow);
}

// The flag makes each fade start once per crossing. Distances 9.8, 10.4, 10.0 and 0 give: text
// only, fade in, fade out, nothing. The text is not rewritten at 0, so "10.0" stays readable while
// the tip fades out.
void GameTip::UpdateDistanceTip(float distance, Engine::Text* text, TweenCanvasGroupAlpha* alpha, bool& shown) {
    if (distance > 0.0f && text) text->SetText(Fixed(distance, "%.1f"));
    if (distance > kDistanceTipShown && !shown) {
        if (alpha) alpha->PlayForward();
        shown = true;
    } else if (distance <= kDistanceTipShown && shown) {
        if (alpha) alpha->PlayReverse();
        shown = false;
    }
}

// ---- the picked-up prop ----

void GameTip::OnGainPropEvent(EventEnum, const GameClient::EventArgs& args) {
    if (args.empty()) return;
    PropType type = PropType::None;
    // The event may carry the type as the enum or as an int. The pointer form of any_cast returns
    // null on a mismatch instead of throwing, so any other payload is ignored.
    if (const auto* t = std::any_cast<PropType>(&args[0]))
        type = *t;
    else if (const auto* i = std::any_cast<int>(&args[0]))
        type = static_cast<PropType>(*i);
    else
        return;
    GameClient::ModProp* props = Props();
    GameClient::PropDataPtr row = props ? props->GetDataByType(type) : nullptr;
    Engine::GameObject* tip = PropTip.get();
    if (!row || !tip) return;
    // Both pending steps of an earlier pick-up are cancelled; otherwise its shrink or hide would
    // cut the new tip short.
    StopRoutine(propStep_);
    StopRoutine(propHide_);
    if (Engine::Image* image = PropImage.get(); image && row->Icon)
        image->SetSprite(dynamic_cast<Engine::Sprite*>(row->Icon->Sprite()));
    tip->SetActive(true);
    tip->transform()->SetLocalScale(Engine::Vector3::zero());
    // On the HUD's own prop button, wherever the layer puts the HUD.
    GamePlayBoard* hud = GamePlayBoard::Ins();
    UIGameControlBase* control = hud ? hud->GameControl.get() : nullptr;
    if (Game::BtnGameProp* btn = control ? control->BtnGameProp.get() : nullptr) {
        // Brings the button's rectangle up to date before its position is read on the next line.
        if (auto* rt = btn->gameObject()->GetComponent<Engine::RectTransform>()) rt->ForceUpdateRectTransforms();
        tip->transform()->SetPosition(btn->transform()->position());
    }
    // Grows for 0.2 s. The shrink starts 0.7 s after the pick-up and the tip is switched off 0.2 s
    // after that, about 0.9 s in all.
    TweenScale::Begin(tip, 0.2f, Engine::Vector3::one());
    Engine::Ref<GameTip> self(this);
    propStep_ = Delay::DelayInvoke(this, [self] {
        GameTip* t = self.get();
        Engine::GameObject* g = t ? t->PropTip.get() : nullptr;
        if (!g) return;
        // Forces full size first, so the shrink starts from there however far the growing tween
        // got.
        g->transform()->SetLocalScale(Engine::Vector3::one());
        TweenScale::Begin(g, 0.2f, Engine::Vector3::zero());
        t->StopRoutine(t->propHide_);
        // The hide has its own handle, so a new pick-up can cancel whichever of the two stages is
        // pending.
        t->propHide_ = Delay::DelayInvoke(t, [self] {
            GameTip* t2 = self.get();
            Engine::GameObject* g2 = t2 ? t2->PropTip.get() : nullptr;
            if (!g2) return;
            g2->transform()->SetPosition(Engine::Vector3::zero());
            g2->SetActive(false);
        }, 0.2f, false);
    }, 0.7f, false);
}

// ---- knock-outs ----

void GameTip::ShowKillEnermyTip(EventEnum, const GameClient::EventArgs&) {
    // Only Reset zeroes the count, so it runs on across respawns within a race.
    ++_killCount;
    if (Game::KillEnermyTip* kill = KillEnermyTip.get()) {
        // Resetting first lets a knock-out that arrives during the previous animation start it
        // over with the new number.
        kill->Reset();
        kill->SetCount(_killCount);
        kill->PlayForward();
    }
}

// ---- level tasks ----

void GameTip::OnTaskComplete() {
    // The event does not say which task fired, so the list is searched for the first completed
    // task not yet announced. If task 0 was announced and task 2 now completes, 0 is passed over
    // by its flag, 1 by its state, and 2 is shown.
    const auto& tasks = GameClient::RaceTasks::Tasks();
    for (size_t i = 0; i < tasks.size() && i < _taskResult.size(); ++i) {
        const auto& task = tasks[i];
        if (!task || task->State != GameClient::TaskState::Completed || _taskResult[i]) continue;
        _taskResult[i] = true;
        SetText(TaskInfoText, task->Data ? task->Data->Description : std::string());
        SetText(TaskProgressText, task->ProgressStr());
        SetActive(TaskTip, true);
        // The previous task's fade ends at alpha 0, so the group must be made opaque again.
        if (Engine::CanvasGroup* group = _taskCanvas.get()) group->alpha = 1.0f;
        Replay(_taskPosition);
        Engine::Ref<GameTip> self(this);
        // After 3 s the tip fades out over 0.2 s; it stays active but transparent.
        taskFade_ = Delay::DelayInvoke(this, [self] {
            if (GameTip* t = self.get()) TweenCanvasGroupAlpha::Begin(t->TaskTip.get(), 0.2f, 0.0f);
        }, 3.0f, false);
        // One call announces one task at most.
        return;
    }
}

// ---- missile lock ----

void GameTip::OnBeLocked(Game::BikeBase*, PropType type) {
    GameClient::ModProp* props = Props();
    GameClient::PropDataPtr row = props ? props->GetDataByType(type) : nullptr;
    // The prop's name sits between two localized pieces; with no row for the type the name is left
    // empty.
    SetText(LockedText, LocalizedUtil::ToLocalized("GAMEUI_GAMETIP_RESET") + (row ? row->Name : std::string()) +
                            LocalizedUtil::ToLocalized("GAMEUI_GAMETIP_RESET_1"));
    SetActive(LockedTip, true);
    if (TweenCanvasGroupAlpha* a = _lockedAlpha.get()) a->ResetToBeginning();
    _lockedAlpha = TweenCanvasGroupAlpha::Begin(LockedTip.get(), 0.2f, 1.0f);
    // An earlier unlock may still have its hide pending, which would switch off this new warning.
    StopRoutine(lockedHide_);

    GamePlayBoard* hud = GamePlayBoard::Ins();
    UIGameControlBase* control = hud ? hud->GameControl.get() : nullptr;
    // A picked-up shield first, then an equipped one.
    Game::BikeBase* bike = PlayerBike();
    Game::BikeProp* slots = bike ? bike->bikeProp() : nullptr;
    bool heldShield = false;
    if (slots)
        for (const auto& p : slots->PropSlots)
            if (p && p->Type() == PropType::Shield) heldShield = true;
    if (heldShield) {
        SetActive(LockedUsePropText, true);
        // Uses the shield through the button's own click handler. The return below keeps an
        // equipped shield from being used for the same lock.
        if (Game::BtnGameProp* btn = control ? control->BtnGameProp.get() : nullptr) btn->OnClick();
        return;
    }
    GameClient::ModUser* user = Client::Ins ? Client::User() : nullptr;
    if (!user || !props || user->UserInfo.EquipedPropList.empty()) return;
    bool equippedShield = false;
    // The list holds item ids, so each is resolved to its row and compared by type; ids without a
    // row are skipped.
    for (int id : user->UserInfo.EquipedPropList)
        if (GameClient::PropDataPtr p = props->Item(id); p && p->PropType == PropType::Shield) equippedShield = true;
    if (!equippedShield) return;
    SetActive(LockedUsePropText, true);
    if (BtnEquipProp* btn = control ? control->BtnEquipProp.get() : nullptr) btn->OnClick();
}

void GameTip::OnBeLockedCancel() {
    SetActive(LockedUsePropText, false);
    _lockedAlpha = TweenCanvasGroupAlpha::Begin(LockedTip.get(), 0.2f, 0.0f);
    // While inactive no delayed hide is started; HideTips switches the warning off at the next
    // enable.
    if (!gameObject()->activeInHierarchy()) return;
    Engine::Ref<GameTip> self(this);
    // The delay equals the fade time, so the tip is switched off once it has become transparent.
    lockedHide_ = Delay::DelayInvoke(this, [self] {
        if (GameTip* t = self.get()) SetActive(t->LockedTip, false);
    }, 0.2f, false);
}

// ---- time gained ----

void GameTip::OnRecoverTime(bool isPerfect, float recoverValue) {
    SetActive(RecoverTimeTip, true);
    if (Engine::Text* perfect = RecoverTimePerfectText.get()) perfect->gameObject()->SetActive(isPerfect);
    // The cast drops the fraction: 5.9 is shown as "+ 5 s".
    SetText(RecoverTimeValueText, "+ " + std::to_string(static_cast<int>(recoverValue)) + " s");
    Replay(_recoverTimePosition);
    Replay(_recoverTimeAlpha);
    Replay(_recoverTimeScale);
}

// ---- finish ----

void GameTip::OnGameOver(Game::BikeBase* self) {
    // From here Update switches the distance tips off at its next refresh, and a respawn keeps the
    // finish message.
    isGameOver = true;
    SetActive(GameOverTip, true);
    const Game::RaceManager* rm = Game::RaceManager::Ins();
    Game::RacerInfo* racer = self ? self->racerInfo() : nullptr;
    if (rm && rm->RaceMode == Game::RaceMode::Timing) {
        const Game::GameModeTiming* timing = Game::GameModeTiming::TypedIns();
        Game::BikeBase* player = PlayerBike();
        Game::RacerInfo* mine = player ? player->racerInfo() : nullptr;
        // In a timing race the player's own racer decides the message: completed shows the time
        // left with two decimals, such as "12.50", otherwise another text appears. No place is
        // shown in this mode.
        if (mine && mine->IsCompleteGame())
            SetText(GameOverText, LocalizedUtil::ToLocalized("GAMEUI_GAMETIP_ONGAMEOVER") +
                                      Fixed(timing ? timing->TimeLeft : 0.0f, "%.2f") +
                                      LocalizedUtil::ToLocalized("GAMEUI_GAMETIP_ONGAMEOVER_1"));
        else
            SetText(GameOverText, LocalizedUtil::ToLocalized("GAMEUI_GAMETIP_ONGAMEOVER_2"));
        SetText(GameOverTextRank, "");
    } else {
        SetText(GameOverText, LocalizedUtil::ToLocalized("GAMEUI_GAMETIP_ONGAMEOVER_5"));
        // The place comes from the bike passed with the event; without a racer it reads 0.
        SetText(GameOverTextRank, std::to_string(racer ? racer->Rank() : 0));
    }
    // Played last, once the texts are in place, and rewound so that the message animates from its
    // start.
    for (auto& a : GameOverAlphas) Replay(a);
    Replay(GameOverPosition);
}

}  // namespace GameUI
