/*
 * Binds one or two bodies seen by the depth camera to players and turns player 1's live pose into
 * lean values and gesture events. Once the camera reports initialised, each Update either confirms
 * the bound bodies or advances a binding, and then publishes the values. A binding lives in the
 * temporary records `_tplayer1` and `_tplayer2`, which exist while `_isTracking` is set; when they
 * are complete they become players, the calibration is taken from player 1, and `trackedAction` is
 * raised. The camera must be started through InitOrbbecDevice, since Update does nothing before
 * that.
 */
#include "race/input/OrbbecSensingManager.h"

#include "client/ModGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/DepthCamera.h"
#include "engine/resources/Resources.h"
#include "race/input/OrbbecTrackingUI.h"

namespace Game {

using Engine::OrbbecManager;
using Engine::Vector3;
using J = Engine::SkeletonJoint;

namespace {

// The one shared manager. Awake claims it if it is free, and OnDestroy releases it only for the
// manager that holds it, so a second copy coming and going leaves the first in place.
Engine::Ref<OrbbecSensingManager> ins;

constexpr const char* kTemplate = "Prefabs/OrbbecSensingManager";

// value / length, 0 for a degenerate calibration (it would otherwise publish an infinite lean).
float Ratio(float value, float length) { return length > 1e-6f ? value / length : 0.0f; }

// Raises `action` when `value` rises above the gesture threshold; `held` remembers the last frame.
void Gesture(float value, bool& held, const Engine::Event<>& action) {
    // The comparison is strict, so exactly 0.7 does not count. Values of 0.6, 0.75, 0.9, 0.65, 0.8
    // on successive frames raise the action twice, at 0.75 and at 0.8. `held` is set after the
    // action runs, so a handler reading the matching flag still sees false.
    if (value > OrbbecSensingManager::kGestureThreshold) {
        if (!held) action.Invoke();
        held = true;
    } else {
        held = false;
    }
}

}  // namespace

OrbbecSensingManager* OrbbecSensingManager::instance() { return ins.get(); }

void OrbbecSensingManager::Set(Engine::Event<>& action, std::function<void()> handler) {
    action.Clear();
    // An empty handler leaves the event cleared, which is how a caller detaches everything.
    if (handler) action.Add(std::move(handler));
}

bool OrbbecSensingManager::HasInstance() { return instance() != nullptr; }

void OrbbecSensingManager::Init() {
    if (HasInstance()) return;
    Engine::GameObject* made = nullptr;
    if (const auto* prefab = Engine::Resources::Load<Engine::GameObject>(kTemplate)) {
        made = Engine::Instantiate(prefab);
        made->transform()->SetLocalPosition(Vector3());
        made->transform()->SetLocalScale(Vector3(1, 1, 1));
    } else {
        // Steering works without the prompt.
        Engine::Debug::LogError(std::string("OrbbecSensingManager: no template '") + kTemplate + "'");
        made = Engine::GameObject::Create("OrbbecSensingManager");
    }
    // The template may already carry the component; adding a second one would leave two managers
    // on one object.
    OrbbecSensingManager* m = made->GetComponent<OrbbecSensingManager>();
    if (!m) m = made->AddComponent<OrbbecSensingManager>();
    // Set here as well as in Awake, so that instance() is valid as soon as Init returns;
    // BikeOrbecController::Init uses it without a null check.
    ins = m;
}

void OrbbecSensingManager::Destroy() {
    if (OrbbecSensingManager* m = instance()) Engine::Destroy(m->gameObject());
    // Released at once rather than in OnDestroy, so an Init straight afterwards builds a new
    // manager. The old one's OnDestroy then finds that it is not the holder and leaves the new one
    // alone.
    ins.Reset();
}

void OrbbecSensingManager::Awake() {
    if (!instance()) ins = this;
}

void OrbbecSensingManager::OnDestroy() {
    if (instance() == this) ins.Reset();
}

bool OrbbecSensingManager::IsDeviceInited() {
    const OrbbecManager* m = OrbbecManager::Instance();
    return m && m->IsInited();
}

// A missing device is logged but does not stop the start-up: the camera manager is created in both
// cases.
void OrbbecSensingManager::InitOrbbecDevice() {
    if (OrbbecManager::HasOrbbecDevice())
        Engine::Debug::Log("Find orbbec device!");
    else
        Engine::Debug::LogError("Can't find orbbec device.");
    Engine::OrbbecManagerParam p;
    p.IsUseHandsTracker = false;
    p.IsUseUserGenerator = true;
    p.IsTrackingSkeleton = true;
    p.IsUseIR = false;
    p.IsUseDepth = false;
    p.IsUseSceneDepth = false;
    p.IsUseUserImage = false;
    p.IsUseUVC = false;
    p.IsUseBackRemoval = false;
    p.IsUseUserLabel = true;
    p.IsUseCatch = false;
    p.IsExitOnPause = true;
    p.IsExitOnBack = false;
    p.IsNeverSleep = true;
    p.IsUseOffsetCorrect = false;
    p.IsNativeUpdateTexture = false;
    p.IsReserveTexture = true;
    p.IsCustomResolution = true;
    p.CurResolution = Engine::OrbbecResolution{320, 240, 320, 240};
    p.HandGesture = {"RaiseHand"};
    p.MaxHandNum = 1;
    // The camera answers through a callback, possibly after this manager is gone, so the callback
    // goes through a Ref tested at call time instead of a bare `this`.
    Engine::Ref<OrbbecSensingManager> self(this);
    p.OrbbecInitResourceCallBack = [self] {
        if (OrbbecSensingManager* m = self) m->OrbbecInitResourceCallBack();
    };
    OrbbecManager::CreateOrbbecManager(std::move(p));
}

void OrbbecSensingManager::OrbbecInitResourceCallBack() {
    Engine::Debug::Log("OrbbecInitResourceCallBack");
    deviceInitAction.Invoke();
}

// Going from single to two keeps player 1 bound, but isActive() now needs player 2 as well. The
// next Update therefore starts a binding, unless one is already running, and StartBinding carries
// player 1 over if the camera still tracks him.
void OrbbecSensingManager::SetPlayerMode(PlayerMode mode) {
    if (_playerMode == mode) return;
    _playerMode = mode;
    if (mode == PlayerMode::single) _player2.reset();
}

bool OrbbecSensingManager::isActive() const {
    if (_playerMode == PlayerMode::single) return isPlayer1Active();
    return isPlayer1Active() && isPlayer2Active();
}

void OrbbecSensingManager::Update() {
    if (!IsDeviceInited()) return;
    OrbbecManager* camera = OrbbecManager::Instance();
    if (isActive()) {
        if (_isTracking) {
            // The bound body is back (the camera lost it for a while and kept its id): that ends the
            // binding as finding it would, or whoever waits for it (a paused race) would wait for ever.
            _isTracking = false;
            _tplayer1.reset();
            _tplayer2.reset();
            trackedAction.Invoke();
        }
        ShowPrompt(false);
        // UseLabelTexture remembers that the stream was switched on, so it is switched off once
        // after a binding and not on every frame.
        if (UseLabelTexture) {
            camera->SetStreamFlag(1, false);
            UseLabelTexture = false;
        }
    } else {
        camera->SetStreamFlag(1, true);
        UseLabelTexture = true;
        // StartBinding must come first: ProcessBinding dereferences the records it creates.
        if (!_isTracking) StartBinding();
        ProcessBinding();
    }
    // Runs last, so a body bound in this very frame already yields values, and a lost one has its
    // lean zeroed in the same frame.
    LeanAndGestures();
}

std::unique_ptr<OrbbecPlayerOnTracking> OrbbecSensingManager::TrackedCopy(
    const std::unique_ptr<OrbbecPlayer>& player) const {
    // A player who is missing or out of view gets a blank record in state none, which has to bind
    // from the beginning.
    auto tp = std::make_unique<OrbbecPlayerOnTracking>();
    if (player && player->isActive()) {
        tp->bindUser = player->bindUser;
        tp->trackingState = TrackingState::tracked;
        tp->_trackingBoneWorldPosDict = player->_trackingBoneWorldPosDict;
        tp->_trackingBoneScreenPercentPosDict = player->_trackingBoneScreenPercentPosDict;
        // Taken from the binding pose, not the live position, because ProcessBinding orders the
        // players by where they stood when they were bound.
        tp->torsoPos = player->GetTrackingWorldPos(J::Torso);
    }
    return tp;
}

void OrbbecSensingManager::StartBinding() {
    _isTracking = true;
    if (_playerMode == PlayerMode::two) {
        // A player still in view stays bound; only the one who left binds again.
        _tplayer1 = TrackedCopy(_player1);
        _tplayer2 = TrackedCopy(_player2);
    } else {
        // The second record is made in single mode too: if the mode changes to two during this
        // binding, ProcessBinding dereferences it.
        _tplayer1 = std::make_unique<OrbbecPlayerOnTracking>();
        _tplayer2 = std::make_unique<OrbbecPlayerOnTracking>();
    }
    // The very first binding follows no loss, so it is not announced as one.
    if (!_firstTracking) unTrackedAction.Invoke();
    _firstTracking = false;
}

// Returns the first tracked user with raised hands whom neither record holds, or 0 for none.
// Skipping held users keeps one body from filling both records.
int OrbbecSensingManager::FindNewUser() const {
    const OrbbecManager* camera = OrbbecManager::Instance();
    if (!camera || camera->TrackingUsers().empty()) return 0;
    for (const auto& [id, user] : camera->TrackingUsers()) {
        if (user.UserID == 0) continue;
        if ((_tplayer1 && _tplayer1->bindUser == user.UserID) || (_tplayer2 && _tplayer2->bindUser == user.UserID))
            continue;
        if (camera->IsRisingHands(user.UserID)) return user.UserID;
    }
    return 0;
}

void OrbbecSensingManager::TrackingPlayer(OrbbecPlayerOnTracking& tp) {
    switch (tp.trackingState) {
        case TrackingState::none:
            // StartTracking takes no sample; the first one comes on the next frame if the hands
            // are still up.
            if (const int user = FindNewUser()) tp.StartTracking(user);
            break;
        case TrackingState::tracking:
            if (!OrbbecUtils::IsUserActive(tp.bindUser)) {
                tp.Cancel();
            } else if (OrbbecManager::Instance()->IsRisingHands(tp.bindUser)) {
                // Unscaled time lets the hold progress while game time is slowed or stopped. With
                // needTrackingTime at 1.0 and frames of 0.25 the fourth sample finishes the
                // binding.
                tp.Sample(Engine::Time::unscaledDeltaTime());
                if (tp.trackingTime >= needTrackingTime) tp.Finish();
            } else if (++tp.trackingMissCnt >= allowTrackingMissCnt) {
                // Sample clears the misses, so only consecutive ones add up. With a limit of 3,
                // two frames of lowered hands are forgiven and the third drops the user, whose
                // next attempt starts from time 0.
                tp.Cancel();
            }
            break;
        case TrackingState::tracked:
            if (!OrbbecUtils::IsUserActive(tp.bindUser)) tp.Cancel();
            break;
    }
}

// Advances the unfinished records by one frame, then tests them again, so the frame that completes
// the last record also binds the players.
void OrbbecSensingManager::ProcessBinding() {
    const bool two = _playerMode == PlayerMode::two;
    const auto tracked = [](const std::unique_ptr<OrbbecPlayerOnTracking>& tp) {
        return tp && tp->trackingState == TrackingState::tracked;
    };
    if (!tracked(_tplayer1) || (two && !tracked(_tplayer2))) {
        // In two mode a body already bound is still checked: it may leave before the other is bound.
        TrackingPlayer(*_tplayer1);
        if (two) TrackingPlayer(*_tplayer2);
        // With showTrackingUI off the prompt is hidden while the binding itself still runs.
        ShowPrompt(showTrackingUI);
        if (showTrackingUI)
            if (OrbbecTrackingUI* ui = orbbecTrackingUI) ui->RefreshTrackingView(*this);
    }
    if (!tracked(_tplayer1) || (two && !tracked(_tplayer2))) return;
    const auto bound = [](const OrbbecPlayerOnTracking& tp) {
        auto p = std::make_unique<OrbbecPlayer>();
        p->bindUser = tp.bindUser;
        p->_trackingBoneWorldPosDict = tp._trackingBoneWorldPosDict;
        p->_trackingBoneScreenPercentPosDict = tp._trackingBoneScreenPercentPosDict;
        return p;
    };
    if (!two) {
        Bound(bound(*_tplayer1), nullptr);
        return;
    }
    // Player 1 is always the one on the left, whichever was bound first.
    const bool swap = _tplayer2->torsoPos.x < _tplayer1->torsoPos.x;
    // With torso x at 0.3 in record 1 and -0.2 in record 2 the two are swapped, and record 2
    // becomes player 1. Equal positions keep their order.
    Bound(bound(swap ? *_tplayer2 : *_tplayer1), bound(swap ? *_tplayer1 : *_tplayer2));
}

void OrbbecSensingManager::Bound(std::unique_ptr<OrbbecPlayer> first, std::unique_ptr<OrbbecPlayer> second) {
    _player1 = std::move(first);
    // Null in single mode, where there is no second body to store.
    if (second) _player2 = std::move(second);
    _isTracking = false;
    _tplayer1.reset();
    _tplayer2.reset();
    // Calibration and the cleared binding state come before the event, so handlers see
    // isTracking() false and the new lengths.
    Calibrate();
    trackedAction.Invoke();
}

// Needs `_player1` to be set. The arm is measured as upper arm plus forearm, so a bent elbow does
// not shorten it: 30 and 25 give 55 however the arm is folded.
void OrbbecSensingManager::Calibrate() {
    const OrbbecPlayer& p = *_player1;
    const auto pos = [&p](J j) { return p.GetTrackingWorldPos(j); };
    trackingDistanceFromHeadToTorso = Vector3::Distance(pos(J::Head), pos(J::Torso));
    trackingDistanceFromRightShoulderToHand = Vector3::Distance(pos(J::RightShoulder), pos(J::RightElbow)) +
                                              Vector3::Distance(pos(J::RightElbow), pos(J::RightHand));
    trackingDistanceFromLeftShoulderToHand = Vector3::Distance(pos(J::LeftShoulder), pos(J::LeftElbow)) +
                                             Vector3::Distance(pos(J::LeftElbow), pos(J::LeftHand));
}

void OrbbecSensingManager::LeanAndGestures() {
    // In two mode this also zeroes player 1's lean when player 2 is lost. Gesture values and flags
    // keep their last state, so an arm still stretched out when the body returns raises no second
    // event.
    if (!isActive()) {
        _horizontalValue = 0.0f;
        _verticalValue = 0.0f;
        return;
    }
    const OrbbecPlayer& p = *_player1;
    // Live pose over calibrated length: a head 15 to the right of the torso with a length of 50
    // gives 0.3. The result is not clamped.
    const Vector3 v = p.GetWorldPos(J::Head) - p.GetWorldPos(J::Torso);
    _horizontalValue = Ratio(v.x, trackingDistanceFromHeadToTorso);
    // Depth falls towards the camera, so the sign is turned: a head 20 nearer than the torso gives
    // 20 / 50 = 0.4.
    _verticalValue = Ratio(-v.z, trackingDistanceFromHeadToTorso);
    const Vector3 r = p.GetWorldPos(J::RightHand) - p.GetWorldPos(J::RightShoulder);
    const Vector3 l = p.GetWorldPos(J::LeftHand) - p.GetWorldPos(J::LeftShoulder);
    // With an arm length of 60 the hand must be more than 42 out from the shoulder to count. A
    // straight arm held diagonally at 45 degrees gives about 0.707 both sideways and upwards, so
    // it can raise both gestures.
    rightAtkValue = Ratio(r.x, trackingDistanceFromRightShoulderToHand);
    Gesture(rightAtkValue, isRightAtk, rightAtkAction);
    // Negated because the left arm stretches towards negative x; outwards is then positive for
    // both arms.
    leftAtkValue = Ratio(-l.x, trackingDistanceFromLeftShoulderToHand);
    Gesture(leftAtkValue, isLeftAtk, leftAtkAction);
    leftHandRaiseValue = Ratio(l.y, trackingDistanceFromLeftShoulderToHand);
    Gesture(leftHandRaiseValue, isLeftHandRaise, leftHandRaiseAction);
    rightHandRaiseValue = Ratio(r.y, trackingDistanceFromRightShoulderToHand);
    Gesture(rightHandRaiseValue, isRightHandRaise, rightHandRaiseAction);
}

void OrbbecSensingManager::ShowPrompt(bool show) {
    // Called every frame, so the object is touched only when its state changes. A manager made
    // without the template may have no prompt.
    if (OrbbecTrackingUI* ui = orbbecTrackingUI)
        if (ui->gameObject()->activeSelf() != show) ui->gameObject()->SetActive(show);
}

// ---- the game's entry ----

BikeOrbecController& BikeOrbecController::Ins() {
    static BikeOrbecController controller;
    return controller;
}

bool BikeOrbecController::HasOrbbecDevice() { return GameClient::ModGame::HasDepthCamera(); }

void BikeOrbecController::Init() {
    OrbbecSensingManager::Init();
    OrbbecSensingManager* m = OrbbecSensingManager::instance();
    // Replaces whatever the template set. Prompt and mode are settled before the camera starts, so
    // the first binding already uses them.
    m->showTrackingUI = true;
    m->SetPlayerMode(PlayerMode::single);
    m->InitOrbbecDevice();
}

}  // namespace Game
