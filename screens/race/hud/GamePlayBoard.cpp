/*
 * Opens the HUD group for the match's game mode, keeps it in step with the player's bike and
 * handles its buttons. `Show` clears `Inited` before the group is spawned; the instances read that
 * flag to choose between a fresh start and keeping the state they had before a board covered them.
 * The bike reports wrong way, stuck and finish through events, while its boost energy is polled in
 * `Update`. Button presses go the other way, to the game mode, the racer, the prop component or
 * the camera. A press that opens the prop board, the supply dialog or the pause dialog pauses the
 * race first.
 */
#include "screens/race/hud/GamePlayBoard.h"

#include <cmath>
#include <exception>

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModGame.h"
#include "client/ModIcon.h"
#include "client/records/ModProp.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "client/records/MatchData.h"
#include "engine/core/Time.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/camera/BikeCamera.h"
#include "race/combat/BikeProp.h"
#include "race/game/GameModeBase.h"
#include "race/game/RacerInfo.h"
#include "race/hud/MiniMap.h"
#include "race/input/OrbbecSensingManager.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/MenuBoards.h"
#include "screens/race/dialogs/PauseDialog.h"
#include "screens/race/dialogs/RankDialog.h"
#include "screens/race/panels/UIRaceInfo.h"
#include "ui/common/Atlas.h"
#include "services/pay/ModSpree.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/focus/JoystickInput.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using GameClient::Client;
using GameClient::GameMode;

namespace {

using namespace Board;




// Only the front of the equipped list counts for the HUD. Null stands for "nothing equipped" and
// also for a missing user or client, so callers treat these cases alike.
GameClient::PropInfoPtr FirstEquippedProp() {
    GameClient::UserInfo* user = User();
    GameClient::ModProp* props = Client::Ins ? Client::Prop() : nullptr;
    if (!user || !props || user->EquipedPropList.empty()) return nullptr;
    return props->GetPropInfo(user->EquipedPropList.front());
}

// `None` when no match is running or it has no data; `GetUINames` then falls back to the racing
// panel and the picked-up prop button stays hidden.
GameMode RunningGameMode() {
    GameClient::MatchInfo* match = Game::BikeManager::RunningMatch();
    return match && match->Data ? match->Data->GameMode : GameMode::None;
}

void SetFill(Engine::Image* image, float v) {
    if (image) image->SetFillAmount(v);
}

// The bar goes towards `target` by at most `step`, without passing it.
float MoveTowards(float current, float target, float step) {
    // With step 0.016, a bar at 0.2 heading for 0.9 goes to 0.216, and one at 0.895 lands on
    // exactly 0.9. Landing exactly is what lets `Update` stop writing to a settled bar.
    if (std::fabs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}

// Fill differences up to this size count as equal, so an image that is already right is not set
// again each frame.
constexpr float kFillEpsilon = 0.000001f;

}  // namespace

// ---- the group ----

std::vector<std::string> GamePlayBoard::GetUINames(GameMode mode) {
    // Prop races share the panel of their plain counterpart: `EliminationProp` has its own case,
    // `RacingProp` takes the default.
    switch (mode) {
        case GameMode::Elimination:
        case GameMode::EliminationProp: return {UIPrefabPath, EliminationRaceInfo};
        case GameMode::Timing: return {UIPrefabPath, TimingRaceInfo};
        default: return {UIPrefabPath, RacingRaceInfo};
    }
}

// `Inited` must be cleared before `Cover`, because the spawned parts read it while they start up.
// An elimination match, for example, opens three resources: the HUD, the elimination panel and the
// tips.
void GamePlayBoard::Show(bool destroyBefore) {
    Inited = false;
    ++showCount_;
    std::vector<std::string> names = GetUINames(RunningGameMode());
    names.push_back(GameTip);
    ModMenu* menu = ModMenu::Ins();
    if (!menu) {
        Engine::Debug::LogError("GamePlayBoard: no menu layer");
        return;
    }
    menu->Cover(names, "GamePlayBoard", destroyBefore);
}

void GamePlayBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    Init();
}

// The control widget is chosen again at every spawn, but the rest runs only for a new race.
// Registering again on a respawn would add a second set of handlers to the same racer.
void GamePlayBoard::Init() {
    SetControlMode(GameClient::ModGame::GetControlMode());
    if (Inited) return;
    ShowBtnReset(false);
    RegisterBikeEvent();
}

// The mode's numeric value is the index into `GameControls`, so the order of that list must follow
// the enum. All widgets are hidden first, which leaves at most one showing; an index past the end
// leaves `GameControl` null, and `ShowPropGetFromGame` then does nothing.
void GamePlayBoard::SetControlMode(GameClient::GameControlMode mode) {
    for (auto& c : GameControls)
        if (UIGameControlBase* w = c.get()) w->gameObject()->SetActive(false);
    const auto index = static_cast<size_t>(mode);
    GameControl = index < GameControls.size() ? GameControls[index].get() : nullptr;
    if (UIGameControlBase* w = GameControl.get())
        w->gameObject()->SetActive(true);
    else
        Engine::Debug::LogError("GamePlayBoard: no control widget for control mode " + std::to_string(index));
}

void GamePlayBoard::ShowBtnReset(bool isShow) {
    if (Engine::GameObject* b = BtnReset.get()) b->SetActive(isShow);
}

// Needs the player's racer to exist already; without one, nothing is registered. The handlers can
// outlive the board, so each goes through a `Ref` and checks it before touching the board.
void GamePlayBoard::RegisterBikeEvent() {
    Game::RacerInfo* racer = PlayerRacer();
    if (!racer) return;
    // Never removed: they end with the bike when the track scene goes.
    Engine::Ref<GamePlayBoard> self(this);
    auto show = [self](bool on) {
        return [self, on](Game::BikeBase*) {
            if (GamePlayBoard* b = self.get()) b->ShowBtnReset(on);
        };
    };
    racer->OnWrongDirection.Add(show(true));
    racer->OnRightDirection.Add(show(false));
    racer->OnReset.Add(show(false));
    racer->OnUnStuck.Add(show(false));
    // Unlike the wrong-way event, being stuck offers the reset only while the bike is alive and
    // the race is not over.
    racer->OnStuck.Add([self](Game::BikeBase* bike) {
        GamePlayBoard* b = self.get();
        if (!b) return;
        Game::BikeHealth* health = bike ? bike->bikeHealth() : nullptr;
        Game::RaceManager* rm = Game::RaceManager::Ins();
        if (health && health->IsAlive() && rm && rm->GamePhase() != Game::GamePhase::Over) b->ShowBtnReset(true);
    });
}

void GamePlayBoard::ShowPropGetFromGame(GameClient::PropType propType) {
    UIGameControlBase* control = GameControl.get();
    if (Game::BtnGameProp* btn = control ? control->BtnGameProp.get() : nullptr) btn->SetProp(propType);
}

void GamePlayBoard::UpdateCoin(int value) {
    if (UIRaceInfoBase* info = RaceInfo.get()) info->UpdateCoin(value);
}

void GamePlayBoard::OnGameOver(Game::BikeBase*) { gameObject()->SetActive(false); }

void GamePlayBoard::OnEnable() {
    // A missing player bike is logged and ends the set-up here: the board stays up, but without a
    // finish handler and without handing its frame to the minimap camera.
    try {
        // Bars start empty only in a new race; after a covering board closes they go on from the
        // fill they had.
        if (!Inited) {
            _energyVal = 0.0f;
            SetFill(NitrogenProgress.get(), 0.0f);
            SetFill(NitrogenProgressAdd.get(), 0.0f);
        }
        Game::RacerInfo* racer = PlayerRacer();
        if (!racer) throw std::runtime_error("no player bike");
        Engine::Ref<GamePlayBoard> self(this);
        finishToken_ = racer->OnFinish.Add([self](Game::BikeBase* bike) {
            if (GamePlayBoard* b = self.get()) b->OnGameOver(bike);
        });
        // The token belongs to this racer's event, so the racer is kept beside it for `OnDisable`
        // to remove the handler from the same one.
        finishRacer_ = racer;
        if (Game::MiniMapCamera* minimap = Game::MiniMapCamera::Ins()) minimap->MiniMapUi = MiniMap;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("GamePlayBoard: ") + e.what());
    }
}

void GamePlayBoard::OnDisable() {
    auto* racer = dynamic_cast<Game::RacerInfo*>(finishRacer_.get());
    // During scene teardown the race manager or the bike may already be gone; the handler is then
    // left alone and only the reference is dropped.
    if (racer && Game::RaceManager::Ins() && PlayerBike()) racer->OnFinish.Remove(finishToken_);
    finishRacer_ = nullptr;
}

void GamePlayBoard::Update() {
    Game::BikeBase* bike = PlayerBike();
    Game::BikeControl* control = bike ? bike->bikeControl() : nullptr;
    Engine::Image* bar = NitrogenProgress.get();
    Engine::Image* extra = NitrogenProgressAdd.get();
    if (!control || !bar || !extra) return;
    const float e = control->BoostingEnergy();
    // Fill moves by at most the frame time, so an empty bar takes one second to become full.
    const float step = Engine::Time::deltaTime();
    auto differs = [](float a, float b) { return std::fabs(a - b) > kFillEpsilon; };
    // Energy above 100 spills into the second bar. At 150 the main bar jumps to full and the extra
    // one glides to 0.5; at 40 the extra bar drops to 0 at once and the main one glides to 0.4.
    if (e > 100.0f) {
        _energyVal = (e - 100.0f) / 100.0f;
        if (differs(extra->fillAmount(), _energyVal)) extra->SetFillAmount(MoveTowards(extra->fillAmount(), _energyVal, step));
        if (differs(bar->fillAmount(), 1.0f)) bar->SetFillAmount(1.0f);
    } else {
        _energyVal = e / 100.0f;
        if (differs(extra->fillAmount(), 0.0f)) extra->SetFillAmount(0.0f);
        if (differs(bar->fillAmount(), _energyVal)) bar->SetFillAmount(MoveTowards(bar->fillAmount(), _energyVal, step));
    }
}

// The remote's direction keys come from the raw axes while the HUD is the uncovered top.
void GamePlayBoard::SetAxisRaw(bool raw) {
    if (Joystick::JoystickInput* in = Joystick::JoystickInput::Ins()) in->isAxisRaw = raw;
}

void GamePlayBoard::OnUIEnterStack() { SetAxisRaw(true); }
void GamePlayBoard::OnUIDeCover() { SetAxisRaw(true); }
void GamePlayBoard::OnUIDeOverlay() { SetAxisRaw(true); }
void GamePlayBoard::OnUIBeenCover() { SetAxisRaw(false); }
void GamePlayBoard::OnUIBeenOverlay() { SetAxisRaw(false); }

void GamePlayBoard::OnUILeaveStack() {
    SingleUIStackBehaviour::OnUILeaveStack();
    // The body-lean binding prompt must not come up over whatever follows the race.
    if (Game::OrbbecSensingManager* sensing = Game::OrbbecSensingManager::instance()) sensing->showTrackingUI = false;
    // Switched off here too, so the raw-axis setting does not outlast the HUD when it leaves
    // without being covered first.
    SetAxisRaw(false);
}

// ---- control widgets ----

void UIGameControlBase::OnEnable() {
    Game::BtnGameProp* btn = BtnGameProp.get();
    if (!btn) return;
    const GameMode mode = RunningGameMode();
    btn->gameObject()->SetActive(mode == GameMode::RacingProp || mode == GameMode::EliminationProp);
}

// ---- the equipped prop ----

void BtnEquipProp::SetAmount(int i) {
    if (Engine::Text* t = Count.get()) t->SetText(std::to_string(i));
}

// Runs on every activation, so icon and amount are read afresh each time. With nothing equipped it
// returns before the cooldown fields are touched.
void BtnEquipProp::OnEnable() {
    GameClient::PropInfoPtr prop = FirstEquippedProp();
    Engine::Image* icon = Icon.get();
    if (!prop) {
        if (icon) icon->gameObject()->SetActive(false);
        if (Engine::GameObject* add = Add.get()) add->SetActive(true);
        SetAmount(0);
        return;
    }
    if (Engine::GameObject* add = Add.get()) add->SetActive(false);
    GameClient::PropDataPtr row = prop->PropData();
    if (icon) {
        icon->gameObject()->SetActive(true);
        if (row && row->Icon) icon->SetSprite(dynamic_cast<Engine::Sprite*>(row->Icon->Sprite()));
    }
    SetAmount(static_cast<int>(prop->Amount()));
    cdTime = row ? row->CDTime : 0.0f;
    // A new race starts with the prop ready. On a respawn `timer` and `isCD` are kept, so opening
    // and closing a board does not cut a cooldown short.
    if (!GamePlayBoard::Inited) {
        timer = cdTime;
        isCD = false;
    }
}

void BtnEquipProp::OnClick() {
    Game::GameModeBase* mode = Game::GameModeBase::Ins();
    // Presses count only while the race is running and time is moving, since `OnClick` can also be
    // called directly, without a pointer event.
    if (Engine::Time::timeScale() == 0.0f || !gameObject()->activeInHierarchy() || !mode ||
        mode->State != Game::GameState::Gaming)
        return;
    GameClient::PropInfoPtr prop = FirstEquippedProp();
    if (!prop) {
        // The prop board resumes the race when it closes; a board that cannot open must not leave
        // the race paused behind nothing.
        mode->Pause();
        if (!MenuBoards::PropBoard(false)) mode->Resume();
        return;
    }
    if (isCD) return;
    if (prop->Amount() < 1) {
        // The gift-pack point comes first; a pack bought there sets the amount again.
        Engine::Ref<BtnEquipProp> self(this);
        // The answer may come after this call has returned, so the button is checked and the game
        // mode looked up again. A bought pack only refreshes the number; any other result leads to
        // the supply dialog, or to a tip when buying in the race is switched off.
        auto afterPack = [self, prop](GameClient::SpreeShowState state) {
            BtnEquipProp* button = self.get();
            if (!button) return;
            if (state == GameClient::SpreeShowState::BuyRMB) {
                button->SetAmount(static_cast<int>(prop->Amount()));
                return;
            }
            GameClient::ModConfig* config = Client::Ins ? Client::Config() : nullptr;
            if (!config || !config->Switches.CanBuyInGame) {
                CommonTip::Show(LocalizedUtil::ToLocalized("BTNEQUIPPROP_ONCLICK"));
                return;
            }
            Game::GameModeBase* race = Game::GameModeBase::Ins();
            if (!race) return;
            race->Pause();
            if (!MenuBoards::SupplyDialog(prop->Data ? prop->Data->ID : 0)) race->Resume();
        };
        // Without the gift-pack service the handler is called directly as if no pack had been
        // bought, so the player still gets the dialog or the tip.
        if (GameClient::ModSpree* spree = GameClient::ModSpree::Current())
            spree->OnArriveShowPoint(GameClient::ShowPoint::GameBuyProp, afterPack);
        else
            afterPack(GameClient::SpreeShowState::NoRMB);
        return;
    }
    Game::BikeBase* bike = PlayerBike();
    Game::BikeProp* props = bike ? bike->bikeProp() : nullptr;
    GameClient::PropDataPtr row = prop->PropData();
    // The prop is used before it is paid for: when `Use` refuses, no amount is taken and no
    // cooldown starts.
    if (!props || !row || !props->Use(row->PropType)) return;
    prop->ChangeAmount(-1);
    SetAmount(static_cast<int>(prop->Amount()));
    isCD = true;
    timer = cdTime;
}

void BtnEquipProp::Update() {
    Engine::Image* mask = CDMask.get();
    if (isCD) {
        timer -= Engine::Time::deltaTime();
        if (timer <= 0.0f) {
            isCD = false;
            timer = 0.0f;
        }
        // The mask shows the share of the cooldown left: with a `cdTime` of 10, after 2.5 seconds
        // it is 0.75. A zero `cdTime` gives 0 instead of a division by zero.
        if (mask) mask->SetFillAmount(cdTime > 0.0f ? timer / cdTime : 0.0f);
    } else if (mask && mask->fillAmount() != 0.0f) {
        mask->SetFillAmount(0.0f);
    }
}

// ---- small buttons ----

void BtnCamera::SetIcon(GameClient::CameraMode mode) {
    // Index 2 lies past the two icons the list normally holds, so for a mode other than Fixed or
    // Drift the size check below returns and the picture stays as it was.
    size_t index = 2;
    if (mode == GameClient::CameraMode::Fixed) index = 1;
    if (mode == GameClient::CameraMode::Drift) index = 0;
    Engine::Image* image = Image.get();
    if (!image || index >= Icon.size()) return;
    if (Engine::Sprite* s = AtlasManager::GetSprite(UIDataDef::Atlas_UI_Name, Icon[index])) image->SetSprite(s);
}

void BtnCamera::Awake() {
    GameClient::UserInfo* user = User();
    if (user && user->Setting) SetIcon(user->Setting->CamaerMode());
}

void BtnCamera::OnPointerClick(Engine::PointerEventData&) {
    if (!Game::RaceButtonsLive()) return;
    GameClient::UserInfo* user = User();
    GameClient::SettingInfo* setting = user ? user->Setting.get() : nullptr;
    // Without a stored setting the current mode is taken as Drift, so the first press goes to
    // Fixed. A mode other than these two is left unchanged by the toggle.
    GameClient::CameraMode mode = setting ? setting->CamaerMode() : GameClient::CameraMode::Drift;
    if (mode == GameClient::CameraMode::Fixed)
        mode = GameClient::CameraMode::Drift;
    else if (mode == GameClient::CameraMode::Drift)
        mode = GameClient::CameraMode::Fixed;
    // A live camera is given the new mode; the setting is written directly only when there is no
    // camera to take it.
    if (Game::BikeCamera* camera = Game::BikeCamera::Ins())
        camera->SetCameraMode(mode);
    else if (setting)
        setting->SetCamaerMode(mode);
    SetIcon(mode);
}

void BtnReset::OnPointerClick(Engine::PointerEventData&) {
    if (Game::RacerInfo* racer = PlayerRacer()) racer->DoReset(true);
}

void BtnReset::Update() {
    _timer += Engine::Time::deltaTime();
    // With `_time` at 3, a button left showing resets the bike after three seconds. `OnEnable`
    // zeroes the count, so each showing waits the full time.
    if (_time <= 0.0f || _timer < _time) return;
    _timer = 0.0f;  // the reset hides the button; should it stay, it waits its time again
    if (Game::RacerInfo* racer = PlayerRacer()) racer->DoReset(true);
}

void BtnPause::OnPointerClick(Engine::PointerEventData&) {
    Game::GameModeBase* mode = Game::GameModeBase::Ins();
    // A press outside the running phase is ignored, so the dialog cannot come up over the
    // countdown or a finished race.
    if (!mode || mode->State != Game::GameState::Gaming) return;
    mode->Pause();
    PauseDialog::Show(false);
}

void BtnRank::OnPointerClick(Engine::PointerEventData&) { RankDialog::Show(); }

// ---- countdown ----

void CountDownBoard::Show() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Cover({UIPrefabName}, "CountDownBoard", true);
}

}  // namespace GameUI
