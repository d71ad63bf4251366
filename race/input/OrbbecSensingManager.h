#pragma once
// Body-lean steering in front of the depth camera. The sensing manager binds the player (both hands
// held above the head for `needTrackingTime` of unscaled time; the pose held meanwhile calibrates
// the player's proportions), then publishes every frame a sideways and a forward lean value and
// the arm gestures (an arm stretched out sideways or raised), each gesture on its rising edge only.
// Losing the bound body starts a new binding at once.
//
// `BikeOrbecController` is the game's entry: whether a camera may be used, and the start-up that
// race preparation calls on a television with a camera.
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "race/input/OrbbecPlayer.h"
#include "race/input/OrbbecTrackingUI.h"

#include <functional>
#include <memory>

namespace Game {


enum class PlayerMode { single = 0, two = 1 };

class OrbbecSensingManager : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(OrbbecSensingManager, Engine::MonoBehaviour, "Game.OrbbecSensingManager")
public:
    // The manager of the race, or null.
    static OrbbecSensingManager* instance();
    // Creates the manager from the template "Prefabs/OrbbecSensingManager" unless one exists (a bare
    // manager without a prompt, with an error, when the template is missing).
    static void Init();
    static bool HasInstance();
    // Destroys the manager's object.
    static void Destroy();

    // Starts the camera with the game's parameters (skeletons and the user-label picture only,
    // 320 × 240, exit on pause); the camera answers through `deviceInitAction`.
    void InitOrbbecDevice();

    // Overridable by the template.
    float needTrackingTime = 1.0f;
    int allowTrackingMissCnt = 3;
    bool showTrackingUI = true;
    bool UseLabelTexture = true;
    Engine::Ref<OrbbecTrackingUI> orbbecTrackingUI;

    // Raised with whatever handlers they hold (none: nothing). Set replaces (Clear, then Add); the
    // tutorial adds and removes a handler of its own on top.
    Engine::Event<> deviceInitAction, trackedAction, unTrackedAction;
    Engine::Event<> leftAtkAction, rightAtkAction, leftHandRaiseAction, rightHandRaiseAction;
    // Replaces every handler of `action` with `handler`.
    static void Set(Engine::Event<>& action, std::function<void()> handler);

    // Calibration: head to torso and each raised arm's length (shoulder, elbow, hand).
    float trackingDistanceFromHeadToTorso = 100.0f;
    float trackingDistanceFromRightShoulderToHand = 100.0f;
    float trackingDistanceFromLeftShoulderToHand = 100.0f;

    // The last gesture values and whether each was above its threshold.
    float rightAtkValue = 0.0f, leftAtkValue = 0.0f, leftHandRaiseValue = 0.0f, rightHandRaiseValue = 0.0f;
    bool isRightAtk = false, isLeftAtk = false, isLeftHandRaise = false, isRightHandRaise = false;
    // A gesture value above this raises its event.
    static constexpr float kGestureThreshold = 0.7f;

    PlayerMode playerMode() const { return _playerMode; }
    // Single mode drops player 2.
    void SetPlayerMode(PlayerMode mode);
    bool isTracking() const { return _isTracking; }
    bool isActive() const;
    bool isPlayer1Active() const { return _player1 && _player1->isActive(); }
    bool isPlayer2Active() const { return _player2 && _player2->isActive(); }
    // The camera has been started and reports initialised.
    static bool IsDeviceInited();

    const OrbbecPlayer* player1() const { return _player1.get(); }
    const OrbbecPlayer* player2() const { return _player2.get(); }
    const OrbbecPlayerOnTracking* tplayer1() const { return _tplayer1.get(); }
    const OrbbecPlayerOnTracking* tplayer2() const { return _tplayer2.get(); }

    // Sideways lean (+ to the right) and forward lean (+ towards the camera), in head-to-torso lengths.
    float horizontalValue() const { return _horizontalValue; }
    float verticalValue() const { return _verticalValue; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<OrbbecSensingManager>& t) {
        t.Field("needTrackingTime", &OrbbecSensingManager::needTrackingTime)
            .Field("allowTrackingMissCnt", &OrbbecSensingManager::allowTrackingMissCnt)
            .Field("showTrackingUI", &OrbbecSensingManager::showTrackingUI)
            .Field("UseLabelTexture", &OrbbecSensingManager::UseLabelTexture)
            .Field("orbbecTrackingUI", &OrbbecSensingManager::orbbecTrackingUI);
    }

private:
    void OrbbecInitResourceCallBack();
    void StartBinding();
    void ProcessBinding();
    // One frame of binding `tp`.
    void TrackingPlayer(OrbbecPlayerOnTracking& tp);
    int FindNewUser() const;
    void Bound(std::unique_ptr<OrbbecPlayer> first, std::unique_ptr<OrbbecPlayer> second);
    void Calibrate();
    void LeanAndGestures();
    void ShowPrompt(bool show);
    std::unique_ptr<OrbbecPlayerOnTracking> TrackedCopy(const std::unique_ptr<OrbbecPlayer>& player) const;

    std::unique_ptr<OrbbecPlayer> _player1, _player2;
    PlayerMode _playerMode = PlayerMode::single;
    bool _isTracking = false;
    bool _firstTracking = true;
    std::unique_ptr<OrbbecPlayerOnTracking> _tplayer1, _tplayer2;
    float _horizontalValue = 0.0f, _verticalValue = 0.0f;
};

class BikeOrbecController {
public:
    static BikeOrbecController& Ins();
    // The configuration's SensorMode is on and the camera reports a connected device.
    static bool HasOrbbecDevice();
    // The manager, its prompt on, single player, and the camera started.
    void Init();
};

}  // namespace Game
