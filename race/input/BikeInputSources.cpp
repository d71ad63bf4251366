/*
 * Turns keys, remote presses, on-screen buttons and tilt into one bike's axes and action events,
 * and decides which source component may do so. Each source's update runs the shared keyboard
 * mapping and then writes its own steering over it, so the last write in a frame is the one the
 * physics reads. HUD, race and developer actions go through the context in force, whose default
 * versions here do nothing when the part they need is absent.
 */
#include "race/input/BikeInputSources.h"

#include "client/Developer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "race/game/RacerInfo.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/camera/BikeCamera.h"
#include "race/game/GameModeBase.h"
#include "race/input/BikeInputContext.h"

#include <vector>

namespace Game {

using Engine::Input;
using Engine::KeyCode;

namespace {

BikeInputContext defaultContext;
// Not owned: whoever installs a context must keep it alive until another one, or null, is set.
BikeInputContext* context = nullptr;

// The sources that can be chosen. A class missing from this list is never enabled by `Use`, even
// if it derives from the input source base.
constexpr const char* kPlayerSources[] = {"Game.BikeInputTouch", "Game.BikeInputGravitySwipe",
                                          "Game.BikeInputRemoteContol", "Game.BikeInputSomatosensory"};

}  // namespace

BikeInputContext& BikeInputContext::Current() { return context ? *context : defaultContext; }
void BikeInputContext::Set(BikeInputContext* c) { context = c; }

void BikeInputContext::ForceAttack(BikeInput& bike) {
    if (BikeState* state = bike.bikeState()) state->ProcessEvent(BikeFSM::Event::Attack, true);
}

void BikeInputContext::ResetRacer(BikeInput& bike) { RacerInfo::ResetOnRoad(bike, true); }

bool BikeInputContext::GamePaused() {
    const GameModeBase* mode = GameModeBase::Ins();
    return mode && mode->State == GameState::Pause;
}

void BikeInputContext::HandToAi(BikeInput& bike) {
    if (BikeManager* manager = BikeManager::Ins()) manager->SetBikeAsAi(&bike, 5);
}

void BikeInputContext::FinishRace() {
    if (GameModeBase* mode = GameModeBase::Ins()) mode->FinishGame();
}

void BikeInputContext::ToggleCameraMode() {
    // From any mode other than Drift the camera goes to Drift, and from Drift to Fixed, so a third
    // mode would be left by this key but never reached.
    if (BikeCamera* camera = BikeCamera::Ins())
        camera->SetCameraMode(camera->mode() != CameraMode::Drift ? CameraMode::Drift : CameraMode::Fixed);
}

BikeInput* BikeInputImplBase::Input() const {
    // The sibling found at creation; a BikeInput added to the object later is found by looking.
    if (BikeInput* in = bikeInput()) return in;
    return GetComponent<BikeInput>();
}

// An axis at rest reads 0 and counts as ahead, which is why the bike drives on with no key held.
float BikeInputImplBase::ThrottleSign() { return Input::GetAxis("Vertical") >= 0.0f ? 1.0f : -1.0f; }

bool BikeInputKeyboard::DeveloperKeys() { return GameClient::Developer::Enabled(); }
void BikeInputKeyboard::SetDeveloperKeys(bool on) { GameClient::Developer::SetEnabled(on); }

void BikeInputKeyboard::KeyboardUpdate() {
    BikeInput* in = Input();
    if (!in) return;
    BikeInputContext& ctx = BikeInputContext::Current();
    // Both axes are written before any event is raised, so a handler that reads them sees this
    // frame's values.
    in->SetHorizontal(Input::GetAxis("Horizontal"));
    in->SetVertical(ThrottleSign());
    if (Input::GetKeyDown(KeyCode::LeftShift)) in->OnBoost();
    if (Input::GetKeyDown(KeyCode::RightShift)) in->OnAttack(std::nullopt);
    if (Input::GetKeyDown(KeyCode::Space)) in->OnDrift();
    // The tests run left to right: the button's state is asked for only once the HUD is open and
    // the button exists.
    if (Input::GetKeyDown(KeyCode::LeftControl) && ctx.HudOpen() && ctx.HasEquipPropButton() &&
        ctx.EquipPropButtonActive())
        ctx.PressEquipPropButton();
    const bool developerKeys = DeveloperKeys();
    if (developerKeys && Input::GetKeyDown(KeyCode::L)) ctx.ToggleLockOn(*in);
    if (developerKeys && Input::GetKeyDown(KeyCode::F)) ctx.ForceAttack(*in);
    if (Input::GetKeyDown(KeyCode::RightControl) && ctx.HudOpen() && ctx.HasGamePropButton() &&
        ctx.GamePropButtonActive())
        ctx.PressGamePropButton();
    if (developerKeys && Input::GetKeyDown(KeyCode::R)) ctx.ResetRacer(*in);
    if (developerKeys && Input::GetKeyDown(KeyCode::T)) ctx.HandToAi(*in);
    if (developerKeys && Input::GetKeyDown(KeyCode::U)) ctx.FinishRace();
    if (Input::GetKeyDown(KeyCode::C)) ctx.ToggleCameraMode();
}

// ---- TV remote ----


void BikeInputRemoteContol::Update() {
    KeyboardUpdate();
    BikeInput* in = Input();
    if (!in) return;
    // Counted on the unscaled clock: with the race paused the scaled clock stands still, and every
    // second press, however far apart, would count as a double press. A stored 0 means no press to
    // pair with: at creation (so an early first press is no drift) and after a drift (so a third
    // quick press does not count again).
    float t = Engine::Time::unscaledTime();
    // `t` is captured by reference so that a drift can store 0 as the press time. Presses at 10.0
    // and 10.2 s are 0.2 apart and drift; a third at 10.3 then finds 0, counts as a first press
    // and is stored as 10.3. Each arrow has its own time, so left followed by right never pairs.
    auto arrow = [&](float& last, float steer) {
        if (last > 0.0f && t - last < kDoublePressTime) {
            in->OnDrift();
            t = 0.0f;
        }
        last = t;
        // Full lock holds for the frame of the press only; in later frames the keyboard mapping's
        // axis value stands again.
        in->SetHorizontal(steer);
    };
    if (Input::GetKeyDown(KeyCode::LeftArrow))
        arrow(lastLeftTime, -1.0f);
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        arrow(lastRightTime, 1.0f);
    BikeInputContext& ctx = BikeInputContext::Current();
    // Placed after the steering, so a pause holds back only the boost and the confirm button
    // below, not the keyboard mapping or the arrows.
    if (ctx.GamePaused()) return;
    if (Input::GetKeyDown(KeyCode::UpArrow)) in->OnBoost();
    if (ctx.IsConfirmDown() && ctx.HudOpen()) {
        // One confirm button serves both props: a held game prop goes first, and the equipped one
        // is pressed only when there is none.
        if (ctx.HasGamePropButton() && ctx.GamePropButtonHoldsProp())
            ctx.PressGamePropButton();
        else if (ctx.HasEquipPropButton())
            ctx.PressEquipPropButton();
    }
}

// ---- on-screen buttons ----


void BikeInputTouch::Update() {
    BikeInput* in = Input();
    if (!in) return;
    in->SetHorizontal(0.0f);
    in->SetVertical(ThrottleSign());
    KeyboardUpdate();
    // Comes after the keyboard mapping so that a held button beats the axis; with neither held,
    // the axis steering stays.
    if (TurnLeft)
        in->SetHorizontal(-1.0f);
    else if (TurnRight)
        in->SetHorizontal(1.0f);
}

// ---- tilt ----


void BikeInputGravitySwipe::Update() {
    BikeInput* in = Input();
    if (!in) return;
    in->SetHorizontal(0.0f);
    KeyboardUpdate();
    in->SetVertical(ThrottleSign());
    // Written last, so tilt replaces the keyboard steering even when the device is level. A
    // sideways reading of 0.3 steers 0.51, and larger results are clamped by the setter.
    in->SetHorizontal(Input::acceleration().x * kTiltGain);
}

// ---- choosing a source ----

BikeInputImplBase* BikeInputSources::Use(Engine::GameObject& bike, std::string_view sourceType) {
    const Engine::TypeInfo* wanted = Engine::TypeRegistry::Find(sourceType);
    // Checked before any component is touched, so an unknown name leaves the bike's present source
    // running.
    if (!wanted || !wanted->Is(BikeInputImplBase::StaticType())) {
        Engine::Debug::LogError("No input source named '" + std::string(sourceType) + "'");
        return nullptr;
    }
    BikeInputImplBase* chosen = nullptr;
    for (const char* name : kPlayerSources) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(name);
        if (!type || !type->create) continue;  // a source whose class is not built in
        // An existing component is reused, so switching back and forth adds no duplicates and
        // keeps the source's fields.
        auto* source = dynamic_cast<BikeInputImplBase*>(bike.GetComponent(name));
        if (!source) source = dynamic_cast<BikeInputImplBase*>(bike.AddComponent(*type));
        if (!source) continue;
        const bool on = type == wanted;
        // The loop goes on after the match, because the remaining sources still have to be
        // switched off.
        source->SetEnabled(on);
        if (on) chosen = source;
    }
    if (!chosen) Engine::Debug::LogError("'" + std::string(sourceType) + "' is not a player input source");
    return chosen;
}

const char* BikeInputSources::SourceType(GameControlMode mode) {
    switch (mode) {
        case GameControlMode::Btn: return "Game.BikeInputTouch";
        case GameControlMode::GravitySwipe: return "Game.BikeInputGravitySwipe";
        case GameControlMode::RemoteControl: return "Game.BikeInputRemoteContol";
        case GameControlMode::Somatosensory: return "Game.BikeInputSomatosensory";
    }
    return "";
}

BikeInputImplBase* BikeInputSources::Use(Engine::GameObject& bike, GameControlMode mode) {
    return Use(bike, SourceType(mode));
}

void BikeInputSources::RemoveAll(Engine::GameObject& bike) {
    // Asks for the shared base class, so sources outside the player list are removed too.
    for (BikeInputImplBase* source : bike.GetComponents<BikeInputImplBase>()) Engine::Destroy(source);
}

}  // namespace Game
