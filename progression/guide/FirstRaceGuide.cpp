/*
 * Runs the first race as one long coroutine that alternates frozen lessons with stretches of
 * riding. Start launches StartGuide on the task queue's host; it builds the match, waits for the
 * HUD and hands the turning, drifting and boosting lessons to ControlLesson. The shared flag
 * GoNext is the gate between stages: track triggers, taps and the HUD event set it, and the
 * routine clears it before waiting again. The small companion components find the guide through
 * Ins. Helpers throw when a part is missing, and StartGuide catches that and hands it to
 * StoryTaskQueue::Recover.
 */
#include "progression/guide/FirstRaceGuide.h"

#include <stdexcept>

#include "client/Client.h"
#include "client/ModGame.h"
#include "client/ModScene.h"
#include "client/records/MatchData.h"
#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/ModProp.h"
#include "client/records/ModUser.h"
#include "client/records/ModWeapon.h"
#include "client/records/PlayerInfo.h"
#include "client/records/Records.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "progression/ProgressionSeams.h"
#include "progression/guide/GuideOverlay.h"
#include "progression/guide/ModGuide.h"
#include "progression/guide/StoryGuides.h"
#include "progression/guide/StoryTaskQueue.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/camera/BikeCamera.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/PropObject.h"
#include "race/game/RacerInfo.h"
#include "race/input/BikeInput.h"
#include "race/input/BikeInputSomatosensory.h"
#include "race/input/OrbbecSensingManager.h"
#include "race/scene/LayersAndTags.h"
#include "ui/focus/JoystickInput.h"
#include "ui/localization/Localization.h"

namespace GameClient {

namespace {

constexpr const char* kHud = "UI/Modules/Menu/Group/GamePlayBoard(Clone)/";
constexpr int kTutorialScene = 2;
// The racer's prop, the stock handed out and the equipped list all use this one id, so the prop
// lesson works on the same prop throughout.
constexpr int kTutorialProp = 6001;

std::string L(std::string_view key) { return LocalizedUtil::ToLocalized(key); }

// A HUD part the lessons cannot go on without, below the board's object: hidden parts too (a HUD the
// guide has run on before keeps them hidden until the guide shows them).
Engine::GameObject* Need(const std::string& path) {
    // The path is cut behind the first "(Clone)": ".../GamePlayBoard(Clone)/Pause" gives the board
    // ".../GamePlayBoard(Clone)" (cut + 7) and the child "Pause" (cut + 8, past the slash). The
    // child is looked up through the board's transform, which also reaches hidden parts.
    const auto cut = path.find("(Clone)/");
    Engine::GameObject* g = nullptr;
    if (cut == std::string::npos) {
        g = Engine::GameObject::Find(path);
    } else if (Engine::GameObject* board = Engine::GameObject::Find(path.substr(0, cut + 7))) {
        if (Engine::Transform* t = board->transform()->Find(path.substr(cut + 8))) g = t->gameObject();
    }
    if (!g) throw std::runtime_error("the first race's HUD has no " + path);
    return g;
}

void SetShown(Engine::GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}

// Index 0 is the player and 1 and 2 are the rivals, as the lessons use them. A missing racer
// throws, so callers can use the result untested inside StartGuide's try block.
Game::BikeBase* RacerBike(std::size_t index) {
    Game::BikeManager* bm = Game::BikeManager::Ins();
    if (!bm || index >= bm->Bikes.size()) throw std::runtime_error("the first race has no racer " + std::to_string(index));
    Game::BikeBase* bike = Game::BikeManager::BikeOf(bm->Bikes[index].get());
    if (!bike) throw std::runtime_error("the first race's racer " + std::to_string(index) + " has no bike");
    return bike;
}

// Track marks are looked up by name, so renaming one in the tutorial scene ends the guide with
// this error.
Engine::GameObject* Mark(const std::string& name) {
    Engine::GameObject* g = Engine::GameObject::Find(name);
    if (!g) throw std::runtime_error("the tutorial track has no " + name);
    return g;
}

void PlaceAt(Game::BikeBase* bike, const Engine::GameObject* mark) {
    bike->transform()->SetPositionAndRotation(mark->transform()->position(), mark->transform()->rotation());
}

Game::BikeControl& Control(Game::BikeBase* bike) {
    Game::BikeControl* control = bike->bikeControl();
    if (!control) throw std::runtime_error("a racer of the first race has no bike control");
    return *control;
}

// A missing control throws, but a control without a rigid body is passed over silently.
void SetVelocity(Game::BikeBase* bike, Engine::Vector3 v) {
    if (Engine::Rigidbody* body = Control(bike).Rigidbody) body->SetVelocity(v);
}

// A missing hero or bike module leaves that choice empty instead of failing. The weapon is shared:
// all three racers are handed the same WeaponInfo object.
PlayerInfoPtr Racer(int hero, int bike, std::vector<PropInfoPtr> props, const WeaponInfoPtr& weapon) {
    auto p = std::make_shared<PlayerInfo>();
    p->AI = 5;
    if (ModHero* heroes = Client::Hero()) p->ChoosedHero = std::make_shared<HeroInfo>(heroes->Item(hero), 10);
    if (ModBike* bikes = Client::Bike()) p->ChoosedBike = std::make_shared<BikeInfo>(bikes->Item(bike), 0, 0, 0, 0);
    p->ChoosedWeapon = weapon;
    p->EquipedProps = std::move(props);
    return p;
}

// Waits while a lesson's words are read: polls GoNext once per frame.
struct WaitForGoNext : Engine::WaitUntil {
    // Without a current guide the condition is false, so a wait that has to outlast Disable cannot
    // use this type; the last wait in StartGuide reads the member itself.
    WaitForGoNext() : Engine::WaitUntil([] { return StoryGuide_1_Game::Ins && StoryGuide_1_Game::Ins->GoNext; }) {}
};

// Opens the gate for callbacks that hold no pointer to the guide; after Ins is cleared it does
// nothing, so late taps are harmless.
void Release() {
    if (StoryGuide_1_Game* guide = StoryGuide_1_Game::Ins) guide->GoNext = true;
}

}  // namespace

// ----- companions -----

void StoryGuide_1_Game_Trigger::OnTriggerEnter(Engine::Collider* other) {
    // The tag is read from the object that owns the rigid body, because the collider that touches
    // the trigger may sit on a child without the tag. A collider without a body is judged by its
    // own object.
    const Engine::Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    const Engine::GameObject* g = body ? body->gameObject() : (other ? other->gameObject() : nullptr);
    if (!g || !g->CompareTag(Game::Tags::Ins()->Player)) return;
    // With no guide running, the trigger stays active instead of being used up.
    if (!StoryGuide_1_Game::Ins) return;
    Release();
    // Each trigger works once; left active, a second collider of the same bike could open the next
    // gate too early.
    gameObject()->SetActive(false);
}

void StoryGuide_1_Game_PointerDown::OnPointerDown(Engine::PointerEventData&) {
    // Unlike the click companion, a press counts only when the overlay is there and its CheckEnd
    // agrees.
    IGuideOverlay* overlay = ProgressionSeams::GuideOverlay(false);
    if (overlay && overlay->CheckEnd()) Release();
}

void StoryGuide_1_Game_Click::OnPointerClick(Engine::PointerEventData&) { Release(); }

// Turning asks for a lean to the negative side of twice the smaller threshold. If TurnMul were 1
// and TurnThresholdMin 0.1, -0.3 would pass and -0.15 would not.
bool FirstRaceLean::Turned(float horizontal) {
    using S = Game::BikeInputSomatosensory;
    return horizontal * S::TurnMul < S::TurnThresholdMin * -2;
}

// Drifting is tested on the opposite side and against the larger threshold, so the lean that
// answered the turning lesson does not answer this one.
bool FirstRaceLean::Drifted(float horizontal) {
    using S = Game::BikeInputSomatosensory;
    return horizontal * S::TurnMul > S::TurnThresholdMax;
}

bool FirstRaceLean::Boosted(float vertical) { return vertical > Game::BikeInputSomatosensory::BoostThreshold; }

// ----- the guide -----

StoryGuide_1_Game::~StoryGuide_1_Game() {
    // Another guide object may have become Ins in the meantime, so only the guide's own entry is
    // cleared.
    if (Ins == this) Ins = nullptr;
    // The coroutine works on this object's members, so it has to be stopped before they go away.
    if (routine_.IsRunning())
        if (Engine::MonoBehaviour* host = StoryTaskQueue::Host()) host->StopRoutine(routine_);
}

void StoryGuide_1_Game::Enable() {
    ListeningGuide::Enable();
    // From here on the companions and WaitForGoNext reach this guide.
    Ins = this;
}

void StoryGuide_1_Game::Disable() {
    ListeningGuide::Disable();
    if (Ins == this) Ins = nullptr;
}

void StoryGuide_1_Game::Disarm() {
    ListeningGuide::Disarm();
    // The HUD listener belongs to this class, so the base Disarm does not stop it.
    hudListener_.Stop();
    if (Ins == this) Ins = nullptr;
}

void StoryGuide_1_Game::Start() {
    Engine::MonoBehaviour* host = StoryTaskQueue::Host();
    if (!host) return;
    // A second start replaces the first routine; two of them would share GoNext and release each
    // other's waits.
    if (routine_.IsRunning()) host->StopRoutine(routine_);
    routine_ = host->StartRoutine(StartGuide());
}

void StoryGuide_1_Game::OnGamePlayBoardEnter(const EventArgs& args) {
    const std::optional<std::string> board = EventText(args, 0);
    if (!board || *board != "GamePlayBoard") return;
    // Set even if FindHud fails below: the waiting routine has to wake up to see failure_ and
    // stop. The exception is kept as text because thrown here it would reach the event's sender,
    // not the routine.
    GoNext = true;
    hudListener_.Stop();
    try {
        FindHud();
    } catch (const std::exception& e) {
        failure_ = e.what();
    }
}

void StoryGuide_1_Game::FindHud() {
    const std::string hud = kHud;
    Map = Need(hud + "MinMap");
    Pause = Need(hud + "Pause");
    Rank = Need("UI/Modules/Menu/Group/RaceInfo_Racing(Clone)/Rank");
    Bar = Need(hud + "N2oBar");
    // These four stay hidden during the lessons. The boost bar returns with the boosting lesson
    // and the rest at the end of the guide.
    for (Engine::GameObject* g : {Map.get(), Pause.get(), Rank.get(), Bar.get()}) g->SetActive(false);
    // Cleared first because not every control mode has all six, and a reference from an earlier
    // race must not remain.
    TurnLeft = TurnRight = DriftLeft = DriftRight = BoostImage = PropImage = nullptr;
    std::string group;
    switch (ModGame::GetControlMode()) {
        case GameControlMode::Btn:
        case GameControlMode::GravitySwipe:
            group = hud + "BtnPlayMode/";
            TurnLeft = Need(group + "BtnTrunLeft");
            TurnRight = Need(group + "BtnTrunRight");
            break;
        case GameControlMode::RemoteControl: group = hud + "RemoteControl/"; break;
        case GameControlMode::Somatosensory: group = hud + "SomatosensoryControl/"; break;
        // An unlisted mode leaves the six control parts empty, which SetShown accepts.
        default: return;
    }
    DriftLeft = Need(group + "LeftDrift");
    DriftRight = Need(group + "RightDrift");
    BoostImage = Need(group + "Nitrogen");
    PropImage = Need(group + "BtnEquipProp");
    for (Engine::GameObject* g :
         {TurnLeft.get(), TurnRight.get(), DriftLeft.get(), DriftRight.get(), BoostImage.get(), PropImage.get()})
        SetShown(g, false);
}

// Freezes the race, shows the words for the control mode and waits for the taught input before
// time runs again. The lesson is taken by value, so the coroutine owns its copy while it is
// suspended, after the caller's temporary could be gone.
Engine::Routine StoryGuide_1_Game::ControlLesson(ControlLessonSpec lesson) {
    // A failure here would end the whole routine unseen: the caller rethrows it.
    try {
        const Engine::Vector3 centre{0.5f, 0.5f, 0};
        const bool touch = lesson.mode == GameControlMode::Btn || lesson.mode == GameControlMode::GravitySwipe;
        const bool remote = lesson.mode == GameControlMode::RemoteControl;
        const bool body = lesson.mode == GameControlMode::Somatosensory;
        Engine::Time::SetTimeScale(0);
        Guide().SetClickAreasCatch(false);
        // Cleared before the listener is attached, so that an earlier release does not count as
        // the answer.
        GoNext = false;
        if (touch) {
            Guide().SetWordPos(nullptr, centre, L(lesson.touchWords), "", nullptr, nullptr);
            Guide().ActiveFinger(true);
            Guide().ActiveDarkHole(true);
            Guide().SetFingerPos(lesson.control, centre);
            if (!lesson.control) throw std::runtime_error("the lesson's control is missing");
            Engine::Component* listener = nullptr;
            // Boosting is answered by a full click, turning and drifting by the press alone.
            if (lesson.clickCounts) listener = lesson.control->AddComponent<StoryGuide_1_Game_Click>();
            else listener = lesson.control->AddComponent<StoryGuide_1_Game_PointerDown>();
            co_await WaitForGoNext{};
            // Removed at once, because the player goes on using this button while riding, and each
            // press would otherwise open a later gate meant for a track trigger.
            Engine::DestroyImmediate(listener);
        } else if (remote || body) {
            Guide().SetWordPos(nullptr, centre, L(remote ? lesson.remoteWords : lesson.bodyWords), "", nullptr, nullptr);
            Guide().ActiveFinger(false);
            Guide().ActiveDarkHole(false);
            // The keys and leans of the first moments are not yet an answer to the words.
            co_await Engine::WaitForSecondsRealtime(remote ? lesson.remoteDelay : lesson.bodyDelay);
            co_await Engine::WaitUntil([remote, lesson] {
                if (remote) return Engine::Input::GetKeyDown(lesson.key);
                const Game::OrbbecSensingManager* m = Game::OrbbecSensingManager::instance();
                // Without a depth camera instance there is no lean to judge, so the wait goes on.
                return m && lesson.leaned(*m);
            });
        }
        // A control mode outside the three groups gets here without waiting, so its lesson closes
        // at once.
        Guide().Close();
        Engine::Time::SetTimeScale(1);
    } catch (const std::exception& e) {
        failure_ = e.what();
    }
}

Engine::Routine StoryGuide_1_Game::StartGuide() {
    // A HUD part or a track mark that is missing must not leave the race frozen at time scale 0: the
    // guide stops as a failing guide step does, and stays armed for the next start.
    try {
        const GameControlMode mode = ModGame::GetControlMode();
        const bool touch = mode == GameControlMode::Btn || mode == GameControlMode::GravitySwipe;
        const bool remote = mode == GameControlMode::RemoteControl;
        const bool body = mode == GameControlMode::Somatosensory;
        // The tip goes with the screens that are closed by a tap anywhere; the lessons on a single
        // control pass an empty one.
        const std::string tip = L(touch  ? "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_16"
                                  : remote || body ? "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_17"
                                                   : "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_15");
        const Engine::Vector3 centre{0.5f, 0.5f, 0};
        ModGuide::Log("开始教程关");

        // The tutorial match and its three racers.
        auto data = std::make_shared<MatchData>();
        data->ID = -1;
        data->Name = L("GAMECLIENT_MATCHINFO_GETMATCHNAME");
        data->GameMode = GameMode::Racing;
        data->Turn = 1;
        data->Scene = Client::Scene() ? (*Client::Scene())[kTutorialScene] : nullptr;
        // Checked before the player's props are touched below, so this failure leaves the record
        // unchanged.
        if (!data->Scene) throw std::runtime_error("the game data has no tutorial scene");
        data->RaceLine = "guide";
        data->ObjLine = "guide";
        auto weapon = std::make_shared<WeaponInfo>(5001, 1);
        PlayerInfoPtr player = Racer(3001, 4006, {std::make_shared<PropInfo>(kTutorialProp, 10)}, weapon);
        player->IsPlayer = true;
        std::vector<PlayerInfoPtr> rivals{Racer(3002, 4005, {}, weapon), Racer(3005, 4004, {}, weapon)};
        for (std::size_t i = 0; i < rivals.size(); ++i) rivals[i]->SpawnPos = static_cast<int>(i);
        auto match = std::make_shared<MatchInfo>(data, rivals, MatchMode::Guide);
        if (ModProp* props = Client::Prop()) {
            PropInfoPtr stock = props->GetPropInfo(kTutorialProp);
            // Emptied and then filled so that the stock is exactly 5 whatever it was: a stock of
            // 12 goes to 0 and then to 5.
            stock->ChangeAmount(-static_cast<int>(stock->Amount()));
            stock->ChangeAmount(5);
        }
        if (ModUser* user = Client::User()) user->UserInfo.EquipedPropList = {kTutorialProp};

        // The gate is closed, the old failure forgotten and the listener set before StartGame,
        // since the HUD may open as soon as the game starts and its event must not be missed.
        GoNext = false;
        failure_.clear();
        hudListener_.Listen(EventEnum::UI_EnterMenu);
        if (ModGame* game = Client::Game()) game->StartGame(match, player);
        co_await WaitForGoNext{};
        // Set by OnGamePlayBoardEnter when a HUD part is missing.
        if (!failure_.empty()) throw std::runtime_error(failure_);

        // The rivals stand at their marks.
        Engine::Debug::Log("车辆准备好，改变AI位置");
        Game::BikeManager* bm = Game::BikeManager::Ins();
        if (!bm) throw std::runtime_error("the first race has no bike manager");
        for (std::size_t i = 0; i < bm->Bikes.size(); ++i) {
            Game::BikeBase* bike = Game::BikeManager::BikeOf(bm->Bikes[i].get());
            // The player's bike at index 0 lacks the Enemy tag and is skipped, so the rivals at 1
            // and 2 go to the marks "ai_1" and "ai_2".
            if (!bike || !bike->gameObject()->CompareTag(Game::Tags::Ins()->Enemy)) continue;
            PlaceAt(bike, Mark("ai_" + std::to_string(i)));
            // Their control is switched off so that they stay at the marks while the player is
            // taught.
            Control(bike).ActiveControl = false;
        }
        // The HUD event left the gate open. It is closed again, and with time running the next
        // release comes from a trigger the player rides into; the same pair of lines follows the
        // later lessons.
        GoNext = false;
        co_await WaitForGoNext{};

        // Welcome.
        GuideOverlay::CanPreseveHelpClick = true;
        Engine::Time::SetTimeScale(0);
        Guide().SetWordPos(nullptr, centre, L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE"), tip, nullptr, nullptr);
        Guide().ActiveBlackBack(true);
        GoNext = false;
        Guide().SetClickAreasCatch(true);
        // The tap handler only opens the gate; the lines after the wait close the overlay and
        // start time again.
        ClearScreenClick(nullptr, [] { Release(); });
        co_await WaitForGoNext{};
        Guide().Close();
        Engine::Time::SetTimeScale(1);
        GoNext = false;
        co_await WaitForGoNext{};

        // Turning, drifting, boosting: each on the control or input it teaches.
        Engine::Debug::Log("开始转弯引导");
        SendGameEvent(EventEnum::Guide_Operation, {std::string("1"), std::string("转弯引导")});
        // Only the button modes have turn buttons; in the others both references are empty and
        // nothing happens.
        SetShown(TurnLeft.get(), true);
        SetShown(TurnRight.get(), true);
        // The finger's button, the key and the lean test all name the left side and have to be
        // changed together. The answer is accepted after 0.3 and 0.6 seconds in the two modes
        // without touch buttons.
        co_await ControlLesson({mode, "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_1", "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_19",
                                "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_20", TurnLeft.get(), false, 0.3f, 0.6f,
                                Engine::KeyCode::LeftArrow, [](const Game::OrbbecSensingManager& m) {
                                    return FirstRaceLean::Turned(m.horizontalValue());
                                }});
        // ControlLesson cannot throw to here; it leaves its error in failure_, so each lesson is
        // followed by this test.
        if (!failure_.empty()) throw std::runtime_error(failure_);
        GoNext = false;
        co_await WaitForGoNext{};

        Engine::Debug::Log("开始漂移教学");
        SetShown(DriftLeft.get(), true);
        SetShown(DriftRight.get(), true);
        // The counterpart of the turning lesson: button, key and lean all lie on the right.
        co_await ControlLesson({mode, "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_2", "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_21",
                                "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_22", DriftRight.get(), false, 0.7f, 0.7f,
                                Engine::KeyCode::RightArrow, [](const Game::OrbbecSensingManager& m) {
                                    return FirstRaceLean::Drifted(m.horizontalValue());
                                }});
        if (!failure_.empty()) throw std::runtime_error(failure_);
        GoNext = false;
        co_await WaitForGoNext{};

        Engine::Debug::Log("开始加速教学");
        SendGameEvent(EventEnum::Guide_Operation, {std::string("1"), L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_8")});
        // The boost bar appears now, ahead of the other hidden HUD parts, because this lesson is
        // about it.
        SetShown(Need(std::string(kHud) + "N2oBar"), true);
        SetShown(BoostImage.get(), true);
        co_await ControlLesson({mode, "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_3", "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_9",
                                "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_10", BoostImage.get(), true, 0.7f, 0.7f,
                                Engine::KeyCode::UpArrow, [](const Game::OrbbecSensingManager& m) {
                                    return FirstRaceLean::Boosted(m.verticalValue());
                                }});
        if (!failure_.empty()) throw std::runtime_error(failure_);
        GoNext = false;
        co_await WaitForGoNext{};

        // Attacking: the words, then a scripted hit on rival 1.
        Engine::Debug::Log("开始攻击教学");
        SendGameEvent(EventEnum::Guide_Operation, {std::string("1"), L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_11")});
        Engine::Time::SetTimeScale(0);
        Guide().SetWordPos(nullptr, centre, L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_4"), tip, nullptr, nullptr);
        Guide().ActiveBlackBack(true);
        GoNext = false;
        Guide().SetClickAreasCatch(true);
        ClearScreenClick(nullptr, [] {
            Release();
            if (IGuideOverlay* overlay = ProgressionSeams::GuideOverlay(false)) overlay->Close();
        });
        co_await WaitForGoNext{};
        {
            // Racers are looked up again after each wait, so no bike pointer is held across
            // frames.
            Game::BikeBase* me = RacerBike(0);
            const Engine::GameObject* prepare = Mark("attackPreparePos");
            PlaceAt(me, prepare);
            SetVelocity(me, prepare->transform()->forward() * 3.0f);
            // The player's control is off from here until the hit has landed, so that steering
            // cannot spoil the scripted approach.
            Control(me).ActiveControl = false;
            if (Game::BikeCamera* camera = Game::BikeCamera::Ins())
                for (int i = 0; i < 15; ++i) camera->UpdateCamera();
        }
        Engine::Time::SetTimeScale(1);
        co_await Engine::WaitForSecondsRealtime(0.7f);
        {
            Game::BikeBase* me = RacerBike(0);
            // The target is set before the attack is triggered, so the blow goes to rival 1 and
            // not to whoever is nearest.
            if (Game::BikeAttack* attack = me->bikeAttack()) attack->Target = RacerBike(1);
            if (Game::BikeInput* input = me->bikeInput()) input->OnAttack(std::nullopt);
        }
        co_await Engine::WaitForSecondsRealtime(0.3f);
        {
            Game::BikeBase* rival = RacerBike(1);
            // Pushes the rival to the left of its mark at speed 10, once the attack has had 0.3
            // seconds to play.
            SetVelocity(rival, Mark("ai_1")->transform()->right() * -10.0f);
            if (Game::BikeHealth* health = rival->bikeHealth()) {
                health->Damage(100);
                // Called outright, so the rival falls however much health the damage left.
                health->Die();
            }
            Control(RacerBike(0)).ActiveControl = true;
        }
        GoNext = false;
        co_await WaitForGoNext{};

        // A prop.
        RacerBike(1)->gameObject()->SetActive(false);
        // Rival 1 is out of the race by now, which is why the missile is later sent after rival 2.
        Engine::Debug::Log("开始道具教学");
        SendGameEvent(EventEnum::Guide_Operation, {std::string("1"), L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_12")});
        Guide().SetWordPos(nullptr, centre, L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_5"), tip, nullptr, nullptr);
        Guide().ActiveBlackBack(true);
        Engine::Time::SetTimeScale(0);
        GoNext = false;
        Guide().SetClickAreasCatch(true);
        ClearScreenClick(nullptr, [] { Release(); });
        co_await WaitForGoNext{};
        // The tap that closed the words left the gate open; without this the wait of the touch
        // lesson would end immediately.
        GoNext = false;
        if (touch) {
            StoryGuide_1_Game_Click* click = nullptr;
            // A failure in this block is only logged: the lesson goes on to its wait instead of
            // ending the guide.
            try {
                Guide().SetWordPos(nullptr, centre, L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_6"), "", nullptr, nullptr);
                Guide().ActiveBlackBack(false);
                Guide().ActiveFinger(true);
                Guide().ActiveDarkHole(true);
                Guide().SetFingerPos(PropImage.get(), centre);
                Guide().SetClickAreasCatch(false);
                if (!PropImage) throw std::runtime_error("the HUD has no prop button");
                PropImage->SetActive(true);
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("The prop lesson: ") + e.what());
            }
            if (PropImage) click = PropImage->AddComponent<StoryGuide_1_Game_Click>();
            // The tap can arrive through the overlay or through the component on the button, and
            // either one opens the gate.
            ClearFingerClick(nullptr, [] {
                Release();
                if (IGuideOverlay* overlay = ProgressionSeams::GuideOverlay(false)) overlay->Close();
            });
            co_await WaitForGoNext{};
            // Time runs before the click is passed on, so the prop is used in a moving race.
            Engine::Time::SetTimeScale(1);
            GuideOverlay::SendOnClick(PropImage.get());
            // Taken off after the click was sent. If that click opened the gate once more, the
            // reset before the next wait closes it.
            if (click) Engine::DestroyImmediate(click);
        } else if (remote) {
            Guide().SetWordPos(nullptr, centre, L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_13"), "", nullptr, nullptr);
            Guide().ActiveBlackBack(false);
            Guide().ActiveFinger(false);
            Guide().ActiveDarkHole(false);
            Guide().SetFingerPos(PropImage.get(), centre);
            SetShown(PropImage.get(), true);
            // Keeps the key press that closed the words from also counting as the use of the prop;
            // real time again because the race is frozen.
            co_await Engine::WaitForSecondsRealtime(0.7f);
            co_await Engine::WaitUntil([] { return Joystick::JoystickInput::IsConfirmDown(); });
            Engine::Time::SetTimeScale(1);
            GuideOverlay::SendOnClick(PropImage.get());
        } else if (body) {
            Guide().SetWordPos(nullptr, centre, L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_14"), "", nullptr, nullptr);
            Guide().ActiveBlackBack(false);
            Guide().ActiveFinger(false);
            Guide().ActiveDarkHole(false);
            Guide().SetFingerPos(PropImage.get(), centre);
            SetShown(PropImage.get(), true);
            Game::OrbbecSensingManager* sensing = Game::OrbbecSensingManager::instance();
            int raise = -1;
            // The returned id is kept because it is what the handler is removed by after the wait.
            // Left in place, the handler would answer raised hands for the rest of the race.
            if (sensing) raise = sensing->leftHandRaiseAction.Add([this] { LeftHandRaiseAction(); });
            else Engine::Debug::LogError("The prop lesson: no depth camera to raise a hand to");
            co_await WaitForGoNext{};
            // The instance is fetched again, since the one from before the wait may be gone.
            if (Game::OrbbecSensingManager* m = Game::OrbbecSensingManager::instance()) m->leftHandRaiseAction.Remove(raise);
            Engine::Time::SetTimeScale(1);
            GuideOverlay::SendOnClick(PropImage.get());
        }
        if (IGuideOverlay* overlay = ProgressionSeams::GuideOverlay(false)) overlay->Close();
        // Each branch has already started time; for a control mode that took none of them, this
        // line ends the freeze.
        Engine::Time::SetTimeScale(1);
        try {
            // The missile is looked for in the same frame as the click that fires it. If none is
            // found, or rival 2 is missing, the error is logged and the race goes on.
            Game::Missile* missile = Engine::FindObjectOfType<Game::Missile>();
            if (!missile) throw std::runtime_error("no missile flies");
            missile->Target = RacerBike(2);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("The prop lesson's missile goes to no rival: ") + e.what());
        }
        GoNext = false;
        co_await WaitForGoNext{};

        // The closing word: the guide is finished with its tap.
        GuideOverlay::CanPreseveHelpClick = false;
        Engine::Debug::Log("开始结束教学");
        Guide().SetWordPos(nullptr, centre, L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_7"), tip, nullptr, nullptr);
        Guide().ActiveBlackBack(true);
        GoNext = false;
        Guide().SetClickAreasCatch(true);
        ClearScreenClick(nullptr, [this] {
            GoNext = true;
            if (IGuideOverlay* overlay = ProgressionSeams::GuideOverlay(false)) overlay->Close();
            Disable();
        });
        // The tap calls Disable, which clears Ins, so WaitForGoNext would no longer see the gate
        // open; the member is read directly instead.
        co_await Engine::WaitUntil([this] { return GoNext; });
        // The tutorial prop was equipped only for this race, so the list is emptied again.
        if (ModUser* user = Client::User()) user->UserInfo.EquipedPropList.clear();
        for (Engine::GameObject* g : {Map.get(), Pause.get(), Rank.get(), Bar.get()}) SetShown(g, true);
    } catch (const std::exception& e) {
        // The failure may have come before the HUD opened, with the listener still waiting; a
        // later board would then set GoNext for a routine that has ended.
        hudListener_.Stop();
        GuideOverlay::CanPreseveHelpClick = false;
        StoryTaskQueue::Recover("first race", e);
    }
}

}  // namespace GameClient
