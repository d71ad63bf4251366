#pragma once
// The player's input sources. Each is a component on the bike's object that writes the bike's
// `BikeInput` once per frame while it is enabled; exactly one is enabled per bike.
//   BikeInputTouch         on-screen buttons (control mode Btn)
//   BikeInputGravitySwipe  device tilt (GravitySwipe)
//   BikeInputRemoteContol  TV remote and keyboard (RemoteControl)
//   BikeInputSomatosensory body lean in front of the depth camera (Somatosensory, its own header)
// Every player source includes the keyboard mapping (`KeyboardUpdate`).
#include "engine/core/GameObject.h"
#include "race/bike/BikeManager.h"
#include "race/input/BikeInput.h"

#include <string_view>

namespace Game {

class BikeInputImplBase : public BikeBase {
    VANTOR_COMPONENT(BikeInputImplBase, BikeBase, "Game.BikeInputImplBase")
public:
    // The bike's input on the same object (none when the object has no BikeInput).
    BikeInput* Input() const;
    // The same under a second name, which the computer driver calls.
    BikeInput* Target() const { return Input(); }

protected:
    // Throttle: full ahead unless the "Vertical" axis reads below 0, so a player source never
    // leaves the throttle at 0.
    static float ThrottleSign();
};

class BikeInputKeyboard : public BikeInputImplBase {
    VANTOR_COMPONENT(BikeInputKeyboard, BikeInputImplBase, "Game.BikeInputKeyboard")
public:
    // Steering from the "Horizontal" axis, the throttle rule, then the action keys pressed in this
    // frame: Left Shift boost, Right Shift attack, Space drift, Left Control the HUD's equipped prop,
    // Right Control its game prop, C the camera mode; with the developer switch also L (lock-on),
    // F (attack state), R (back on the road), T (AI driver) and U (finish the race).
    void KeyboardUpdate();

    // The developer keys are cheats in a player's hands: only with the developer switch on
    // (`GameClient::Developer`), which a player's build cannot turn on.
    static bool DeveloperKeys();
    static void SetDeveloperKeys(bool on);
};

// A player source with a static `Ins`: set at creation (after the creation step all bike components
// share) and cleared when that source is destroyed. Only the player's bike has these sources.
template <class Self>
class PlayerInputSource : public BikeInputKeyboard {
public:
    static Self* Ins() { return Slot(); }
    void Awake() override {
        BikeInputKeyboard::Awake();
        Slot() = static_cast<Self*>(this);
    }
    void OnDestroy() override {
        if (Slot() == this) Slot() = nullptr;
        BikeInputKeyboard::OnDestroy();
    }

private:
    static Self*& Slot() {
        static Self* ins = nullptr;
        return ins;
    }
};

class BikeInputRemoteContol : public PlayerInputSource<BikeInputRemoteContol> {
    VANTOR_COMPONENT(BikeInputRemoteContol, BikeInputKeyboard, "Game.BikeInputRemoteContol")
public:
    // Unscaled seconds since start-up at the last counted arrow press; 0 for none.
    float lastLeftTime = 0.0f;
    float lastRightTime = 0.0f;

    // A second press of the same arrow within this many seconds is a drift.
    static constexpr float kDoublePressTime = 0.3f;

    void Update() override;
};

class BikeInputTouch : public PlayerInputSource<BikeInputTouch> {
    VANTOR_COMPONENT(BikeInputTouch, BikeInputKeyboard, "Game.BikeInputTouch")
public:
    // Held on-screen steering buttons (written by the HUD's buttons); left wins when both are held.
    bool TurnLeft = false;
    bool TurnRight = false;

    void Update() override;
};

class BikeInputGravitySwipe : public PlayerInputSource<BikeInputGravitySwipe> {
    VANTOR_COMPONENT(BikeInputGravitySwipe, BikeInputKeyboard, "Game.BikeInputGravitySwipe")
public:
    // Present for the HUD's buttons; tilt steering does not read them.
    bool TurnLeft = false;
    bool TurnRight = false;

    // Steering per g of sideways acceleration: full lock at about 0.59 g, no dead zone.
    static constexpr float kTiltGain = 1.7f;

    void Update() override;
};

// A swipe source that nothing enables; it has no per-frame step.
class BikeInputSwipe : public BikeInputKeyboard {
    VANTOR_COMPONENT(BikeInputSwipe, BikeInputKeyboard, "Game.BikeInputSwipe")
};

// Choosing a bike's source.
class BikeInputSources {
public:
    // The four player sources (touch, tilt, remote and, when its class is built in, body lean) are
    // added to `bike` if missing, and only the one named by `sourceType` (for example
    // "Game.BikeInputTouch") is left enabled. Returns that source, or null with an error when no
    // such source can be made.
    static BikeInputImplBase* Use(Engine::GameObject& bike, std::string_view sourceType);
    // The source of a control mode: Btn the on-screen buttons, GravitySwipe tilt, RemoteControl the
    // remote, Somatosensory body lean. A mode whose source is not built in changes nothing.
    static BikeInputImplBase* Use(Engine::GameObject& bike, GameControlMode mode);
    static const char* SourceType(GameControlMode mode);
    // Destroys every input source on `bike` (before a computer driver takes it over).
    static void RemoveAll(Engine::GameObject& bike);
};

}  // namespace Game
