#pragma once
// What the input sources reach outside the bike's input: the in-race HUD's prop buttons, the race's
// state, and the bike's other parts that the developer keys drive. The default context reaches the
// race's singletons and the bike's parts where they exist and does nothing where they don't (no HUD
// board yet, no attack component), which is also how a source behaves when the HUD board or a
// button is missing; tests and later parts of the race install their own.
#include "engine/input/Input.h"

namespace Game {

class BikeInput;

class BikeInputContext {
public:
    virtual ~BikeInputContext() = default;

    // The race's mode component is paused.
    virtual bool GamePaused();

    // The HUD board "GamePlayBoard" is open.
    virtual bool HudOpen() { return false; }
    // The control widget's equipped-prop button: whether it exists, whether it is active; pressing it.
    virtual bool HasEquipPropButton() { return false; }
    virtual bool EquipPropButtonActive() { return false; }
    virtual void PressEquipPropButton() {}
    // The control widget's game-prop button, and whether it holds a prop.
    virtual bool HasGamePropButton() { return false; }
    virtual bool GamePropButtonActive() { return false; }
    virtual bool GamePropButtonHoldsProp() { return false; }
    virtual void PressGamePropButton() {}

    // The confirm input went down in this frame: Return, gamepad button 0 or the remote's key 10.
    virtual bool IsConfirmDown() {
        using Engine::Input;
        using Engine::KeyCode;
        return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::JoystickButton0) ||
               Input::GetKeyDown(KeyCode::LineFeed);
    }

    // Developer keys (only with the developer switch on).
    // L: a missile lock on this bike starts, or the running one is cancelled.
    virtual void ToggleLockOn(BikeInput& bike) {}
    // F: the bike's state machine gets Attack (left side).
    virtual void ForceAttack(BikeInput& bike);
    // R: the racer is put back on the road.
    virtual void ResetRacer(BikeInput& bike);
    // T: the bike is handed to an AI driver of level 5.
    virtual void HandToAi(BikeInput& bike);
    // U: the race finishes at once.
    virtual void FinishRace();

    // C: the follow camera switches to its other mode.
    virtual void ToggleCameraMode();

    // The context in force; never null (the default one when none was set).
    static BikeInputContext& Current();
    // Installs `context` (not owned; null restores the default).
    static void Set(BikeInputContext* context);
};

}  // namespace Game
