// The first-race guide on the game as it boots: the tutorial match on the tutorial track, its seven
// lessons driven by the inputs they teach (remote keys, taps on the HUD's controls, or the leans and
// raised hand of a body in front of the depth camera), the HUD's parts coming back only after the
// closing tap, and the guide played again while that tap never came. The computer rides the player's
// bike between the lessons.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>

#include "BootedGameFixture.h"
#include "client/Client.h"
#include "client/ModEventManager.h"
#include "client/ModConfig.h"
#include "client/ModGame.h"
#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/ModProp.h"
#include "client/records/ModUser.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/input/DepthCamera.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "progression/guide/FirstRaceGuide.h"
#include "progression/guide/ModGuide.h"
#include "progression/guide/StoryGuides.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/combat/PropObject.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/input/BikeInputSomatosensory.h"
#include "screens/race/StoryGuideBoard.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"
#include "ui/scenes/SceneSwitch.h"

namespace {

using GameClient::Client;
using GameClient::EventEnum;
using GameClient::GameControlMode;
using namespace GameUI;

// Ends in a slash so that a control's own path can be appended: "BtnPlayMode/Nitrogen" then names
// the nitrogen button of the HUD instance. The lookups need the whole path to match, so moving the
// HUD to another parent breaks them.
constexpr const char* kHud = "UI/Modules/Menu/Group/GamePlayBoard(Clone)/";

// Helpers that play the guide in a fixed order: Enter boots the game and starts guide 1, ReachHud
// gets through the countdown, and NextLesson waits for the race to be held. An input then lets the
// race go, and ClosingWord waits for the last text. The listeners added by Enter write what the
// guide reports into `starts` and `operations`.
class FirstRaceGuideTest : public BootedGameTest {
protected:
    // The camera feed is reached through static calls and belongs to no object of the test, so the
    // simulated body and device are withdrawn here, before the base fixture tears down.
    void TearDown() override {
        Engine::DepthCameraFeed::Clear();
        Engine::DepthCameraFeed::SetDevicePresent(false);
        BootedGameTest::TearDown();
    }
    // A lesson holds the race with a time scale of exactly zero; a merely slowed race does not
    // count. Frames still run while it is held, which is why the tests can wait out a pause with
    // RunFrames.
    static bool Frozen() { return Engine::Time::timeScale() == 0.0f; }
    // Reads the object's own active flag, so a hidden parent goes unnoticed. A path that finds
    // nothing also gives false; the lessons test later expects the same paths to be shown, which
    // proves that they exist.
    static bool Shown(const std::string& path) {
        Engine::GameObject* g = Engine::GameObject::Find(path);
        return g && g->activeSelf();
    }
    // Null when guide 1 is absent or of another type; Enter asserts on this before it starts the
    // guide.
    static GameClient::StoryGuide_1_Game* Guide1() {
        return dynamic_cast<GameClient::StoryGuide_1_Game*>(GameClient::ModGuide::Current()->Find(1));
    }

    // A new player enters the game with the control mode set; the main board's show starts guide 1.
    void Enter(GameControlMode mode) {
        Engine::SceneManager::LoadScene("Boot");
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in the same test may be consequences of this one.
        ASSERT_TRUE(RunUntil([] { return Client::IsInited() && !LoadingBoard::Ins(); }, 1200));
        Client::User()->UserInfo.Setting->SetControlMode(mode);
        ASSERT_EQ(GameClient::ModGame::GetControlMode(), mode);
        // Added before the event at the end of Enter, or the first start would go unrecorded. The
        // pointer form of any_cast gives null for an argument of another type, which is then
        // skipped instead of throwing.
        Client::EventMgr()->AddListener(EventEnum::Guide_Start, [this](EventEnum, const GameClient::EventArgs& a) {
            if (!a.empty())
                if (const int* id = std::any_cast<int>(&a[0])) starts.push_back(*id);
        });
        // Keeps only events with exactly two strings and joins them with a colon: "1" and "转弯引导"
        // become "1:转弯引导". Both types are checked first because the value form of any_cast throws
        // on a mismatch.
        Client::EventMgr()->AddListener(EventEnum::Guide_Operation, [this](EventEnum, const GameClient::EventArgs& a) {
            if (a.size() == 2 && std::any_cast<std::string>(&a[0]) && std::any_cast<std::string>(&a[1]))
                operations.push_back(std::any_cast<std::string>(a[0]) + ":" + std::any_cast<std::string>(a[1]));
        });
        ASSERT_NE(Guide1(), nullptr);
        ASSERT_EQ(GameClient::StoryGuide_1_Game::Ins, Guide1()) << "a new player's guide 1 is armed";
        Client::EventMgr()->SendEvent(EventEnum::UI_MainMenuBoard_Inited, {std::string("MainBoard")});
    }
    // The HUD at the countdown's end, and the computer on the player's bike.
    void ReachHud() {
        ASSERT_TRUE(RunUntil([] { return GamePlayBoard::Ins() != nullptr; }, 2400)) << "the HUD at GO";
        Game::BikeManager* bm = Game::BikeManager::Ins();
        // This applies to the bike of the race now running, so a guide that is played again must
        // come through here again.
        bm->SetBikeAsAi(bm->CurrentBike(), 5);
    }
    // The next lesson stands the race still (or the routine never gets there).
    static void NextLesson(const char* name) {
        // The limit is 5400 frames. The condition is tested before the first frame, so a race
        // still held by the previous lesson satisfies it at once: end one lesson before waiting
        // for the next. The name serves only the failure message; nothing here checks which lesson
        // is showing.
        ASSERT_TRUE(RunUntil(Frozen, 60 * 90)) << "the " << name << " lesson";
        ASSERT_NE(StoryGuideBoard::Ins(), nullptr) << name;
    }
    static void ClosingWord() {
        // This lesson leaves time running, so NextLesson cannot detect it; the wait compares the
        // board's text with the localized closing line instead. The board and its text are tested
        // on every pass because either may be absent.
        ASSERT_TRUE(RunUntil(
            [] {
                StoryGuideBoard* board = StoryGuideBoard::Ins();
                return board && board->WordTextFill &&
                       board->WordTextFill->text() ==
                           LocalizedUtil::ToLocalized("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_7");
            },
            60 * 90))
            << "the closing lesson";
    }
    // Call it only once NextLesson or ClosingWord has seen the board, since the pointer is used
    // unchecked and kept across the 40 frames. Those frames outlast the pause; a second click made
    // straight after the first would fall inside it and not count.
    static void TapScreenOnceWordsAreDone() {
        // A tap while the words are typed completes them; one after the overlay's pause counts.
        StoryGuideBoard* board = StoryGuideBoard::Ins();
        Engine::EventSystem::Click(board->HelpOnClickScreen->gameObject());
        Engine::Runtime::RunFrames(40);
        Engine::EventSystem::Click(board->HelpOnClickScreen->gameObject());
        Engine::Runtime::RunFrame();
    }
    // A key press that lasts one frame.
    static void Press(Engine::KeyCode key) {
        Engine::InputFeed::Tap(key);
        Engine::Runtime::RunFrames(2);
    }
    // Checks that the control exists, not that the click had an effect; callers judge that by
    // whether the race is still held.
    static void Click(const std::string& control) {
        Engine::GameObject* g = Engine::GameObject::Find(std::string(kHud) + control);
        ASSERT_NE(g, nullptr) << control;
        Engine::EventSystem::Click(g);
        Engine::Runtime::RunFrame();
    }

    // Guide ids in the order they started; a guide that is played again appears twice.
    std::vector<int> starts;
    std::vector<std::string> operations;
};

// Checks the track's data straight from the resources, without running a race, so a missing
// trigger or mark shows up here and not as a lesson that times out.
TEST_F(FirstRaceGuideTest, TheTutorialTrackCarriesTheLessonsTriggersAndMarks) {
    const Engine::GameObject* line = Engine::Resources::Load<Engine::GameObject>("Harbour/objline/guide");
    ASSERT_NE(line, nullptr);
    const Engine::Transform* triggers = line->transform()->Find("GuideTriggers");
    ASSERT_NE(triggers, nullptr);
    ASSERT_EQ(triggers->childCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(triggers->GetChild(i)->gameObject()->GetComponent<GameClient::StoryGuide_1_Game_Trigger>(), nullptr);
    // The two ai marks are where the lessons test expects the rivals to wait.
    for (const char* mark : {"Marks/ai_1", "Marks/ai_2", "Marks/attackPreparePos"})
        EXPECT_NE(line->transform()->Find(mark), nullptr) << mark;
    EXPECT_NE(Engine::Resources::Load<Engine::GameObject>("Harbour/raceline/guide"), nullptr);
}

TEST_F(FirstRaceGuideTest, BodyLeanLessonsEndPastTheirThresholds) {
    using GameClient::FirstRaceLean;
    // Fatal because the turn rows depend on it: 0.2223 * 1.8 is 0.40014 and 0.2221 * 1.8 is
    // 0.39978, so the pair lies on either side of 0.4. With another multiplier they would no
    // longer bracket the limit.
    ASSERT_FLOAT_EQ(Game::BikeInputSomatosensory::TurnMul, 1.8f);
    // Pairs of values just past and just short of each limit: 0.5 for the drift and 0.3 for the
    // boost. The sign matters: 0.5001 drifts and boosts but does not count as the turn, while
    // -0.2223 counts only as the turn.
    struct Case {
        float value;
        bool turned, drifted, boosted;
    } cases[] = {{-0.2223f, true, false, false}, {-0.2221f, false, false, false}, {0.5001f, false, true, true},
                 {0.4999f, false, false, true},  {0.3001f, false, false, true},  {0.2999f, false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(FirstRaceLean::Turned(c.value), c.turned) << c.value;
        EXPECT_EQ(FirstRaceLean::Drifted(c.value), c.drifted) << c.value;
        EXPECT_EQ(FirstRaceLean::Boosted(c.value), c.boosted) << c.value;
    }
}

// Runs its test once per control mode. The tests of the base fixture are not repeated for it.
class FirstRaceLessons : public FirstRaceGuideTest, public ::testing::WithParamInterface<GameControlMode> {};

TEST_P(FirstRaceLessons, SevenLessonsThenTheClosingTapFinishesTheGuide) {
    const GameControlMode mode = GetParam();
    // The tilt mode is grouped with the buttons because its lessons, too, are ended here by clicks
    // on the HUD; the remaining mode uses keys.
    const bool touch = mode == GameControlMode::Btn || mode == GameControlMode::GravitySwipe;
    Enter(mode);
    // No frame has run since Enter sent the event, so the guide has to start while that event is
    // being handled.
    EXPECT_EQ(starts, std::vector<int>{1});
    ReachHud();
    GameClient::MatchInfo* match = Client::Game()->MatchInfo.get();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->MatchMode, GameClient::MatchMode::Guide);
    EXPECT_EQ(match->Data->RaceLine, "guide");
    EXPECT_EQ(Game::BikeManager::Ins()->Bikes.size(), 3u);
    EXPECT_EQ(Client::User()->UserInfo.EquipedPropList, std::vector<int>{6001});
    EXPECT_EQ(static_cast<int>(Client::Prop()->GetPropInfo(6001)->Amount()), 5) << "the stock given for the race";
    // Rows follow the order of Bikes: the player first, then rivals 1 and 2. The player alone
    // carries a prop.
    const struct {
        int hero, bike;
        size_t props;
    } racers[] = {{3001, 4006, 1}, {3002, 4005, 0}, {3005, 4004, 0}};
    for (size_t i = 0; i < 3; ++i) {
        const GameClient::PlayerInfo* info = Game::BikeManager::BikeOf(Game::BikeManager::Ins()->Bikes[i].get())->info;
        ASSERT_NE(info, nullptr) << i;
        EXPECT_EQ(info->ChoosedHero->Data->ID, racers[i].hero) << i;
        EXPECT_EQ(info->ChoosedHero->Level, 10) << i;
        EXPECT_EQ(info->ChoosedBike->Data->ID, racers[i].bike) << i;
        EXPECT_EQ(info->EquipedProps.size(), racers[i].props) << i;
    }
    // The boost bar returns with the boost lesson; the other two wait for the closing tap.
    for (const char* part : {"MinMap", "Pause", "N2oBar"}) EXPECT_FALSE(Shown(std::string(kHud) + part)) << part;

    NextLesson("welcome");
    EXPECT_TRUE(HelpOnClick::CanPreseveHelpClick);
    // The rivals wait at their marks with their controls off.
    for (size_t i : {1u, 2u}) {
        Game::BikeBase* rival = Game::BikeManager::BikeOf(Game::BikeManager::Ins()->Bikes[i].get());
        // The index doubles as the mark's number: Bikes[1] stands at ai_1 and Bikes[2] at ai_2.
        const Engine::GameObject* mark = Engine::GameObject::Find("ai_" + std::to_string(i));
        ASSERT_NE(mark, nullptr);
        EXPECT_LT(Engine::Vector3::Distance(rival->transform()->position(), mark->transform()->position()), 1.0f) << i;
        EXPECT_FALSE(rival->bikeControl()->ActiveControl) << i;
    }
    TapScreenOnceWordsAreDone();
    EXPECT_FALSE(Frozen());

    NextLesson("turning");
    if (touch) {
        Click("BtnPlayMode/BtnTrunLeft");  // while the words are typed: completes them only
        EXPECT_TRUE(Frozen());
        Engine::Runtime::RunFrames(40);
        Click("BtnPlayMode/BtnTrunLeft");
    } else {
        Press(Engine::KeyCode::LeftArrow);  // inside the first 0.3 s: ignored
        Engine::Runtime::RunFrames(5);
        EXPECT_TRUE(Frozen());
        // The early press and the wait took 2 + 5 = 7 frames; 20 more bring it to 27, past the
        // ignored stretch. The next key is thus refused for being the wrong one, not for coming
        // too early.
        Engine::Runtime::RunFrames(20);
        Press(Engine::KeyCode::RightArrow);  // not the key taught
        EXPECT_TRUE(Frozen());
        Press(Engine::KeyCode::LeftArrow);
    }
    EXPECT_FALSE(Frozen()) << "the turn ends the lesson";

    NextLesson("drifting");
    if (touch) {
        Engine::Runtime::RunFrames(10);
        Click("BtnPlayMode/RightDrift");  // completes the words only
        EXPECT_TRUE(Frozen());
        Engine::Runtime::RunFrames(40);
        Click("BtnPlayMode/RightDrift");
    } else {
        // Waits out the start of the lesson, so that a single press is enough.
        Engine::Runtime::RunFrames(50);
        Press(Engine::KeyCode::RightArrow);
    }
    EXPECT_FALSE(Frozen());

    NextLesson("boosting");
    EXPECT_TRUE(Shown(std::string(kHud) + "N2oBar")) << "the boost bar from the boost lesson on";
    if (touch) {
        Click("BtnPlayMode/Nitrogen");  // counted at once
    } else {
        Engine::Runtime::RunFrames(50);
        Press(Engine::KeyCode::UpArrow);
    }
    EXPECT_FALSE(Frozen());

    NextLesson("attacking");
    TapScreenOnceWordsAreDone();
    // The hit falls on rival 1, which leaves rival 2 as the missile's target in the prop lesson.
    ASSERT_TRUE(RunUntil([] { return !Game::BikeManager::BikeOf(Game::BikeManager::Ins()->Bikes[1].get())
                                        ->bikeHealth()
                                        ->IsAlive(); },
                         120))
        << "the scripted hit";

    NextLesson("prop");
    TapScreenOnceWordsAreDone();
    // Unlike the other tapped lessons, this one does not let the race go after the words: it has a
    // second step that needs the prop input.
    EXPECT_TRUE(Frozen()) << "the prop's own step follows the words";
    if (touch) {
        Click("BtnPlayMode/BtnEquipProp");
    } else {
        Engine::Runtime::RunFrames(50);
        Press(Engine::KeyCode::Return);
    }
    EXPECT_FALSE(Frozen());
    // Looked up before any further frame runs, while the missile is still in flight.
    const Game::Missile* missile = Engine::FindObjectOfType<Game::Missile>();
    ASSERT_NE(missile, nullptr) << "the prop fired";
    EXPECT_EQ(missile->Target.get(), Game::BikeManager::BikeOf(Game::BikeManager::Ins()->Bikes[2].get()))
        << "the missile goes to rival 2";

    // The closing word does not stand the race still.
    ClosingWord();
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(HelpOnClick::CanPreseveHelpClick);
    // N2oBar is left out because it has been back since the boost lesson.
    for (const char* part : {"MinMap", "Pause"}) EXPECT_FALSE(Shown(std::string(kHud) + part)) << part;
    // Rank sits on the race info panel, beside the HUD and not below it, so kHud cannot serve as
    // its prefix.
    EXPECT_FALSE(Shown("UI/Modules/Menu/Group/RaceInfo_Racing(Clone)/Rank"));
    TapScreenOnceWordsAreDone();
    Engine::Runtime::RunFrames(2);
    EXPECT_FALSE(Frozen());
    for (const char* part : {"MinMap", "Pause", "N2oBar"}) EXPECT_TRUE(Shown(std::string(kHud) + part)) << part;
    EXPECT_TRUE(Shown("UI/Modules/Menu/Group/RaceInfo_Racing(Clone)/Rank"));
    EXPECT_TRUE(Client::User()->UserInfo.EquipedPropList.empty());
    // An upper bound only: the stock may be lower after the shot, but must not exceed the 5 given.
    EXPECT_LE(static_cast<int>(Client::Prop()->GetPropInfo(6001)->Amount()), 5);
    EXPECT_TRUE(GameClient::ModGuide::Current()->CheckMainGuideFinished(1));
    EXPECT_EQ(GameClient::StoryGuide_1_Game::Ins, nullptr);
    // Builds an entry in the form the Guide_Operation listener stores. The localized labels follow
    // the language in use, while the first label below is compared as a literal.
    const auto L = [](const char* key) { return "1:" + LocalizedUtil::ToLocalized(key); };
    // Compares the whole list, so an extra, repeated or reordered operation fails too. Lessons
    // that end with a plain tap on the screen add no entry.
    EXPECT_EQ(operations, (std::vector<std::string>{"1:转弯引导", L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_8"),
                                                    L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_11"),
                                                    L("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_12")}));
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstRaceLessons,
                         ::testing::Values(GameControlMode::RemoteControl, GameControlMode::Btn,
                                           GameControlMode::GravitySwipe),
                         [](const auto& info) {
                             // The names must differ within the suite. A further mode added to the
                             // values needs its own case, or it would fall to the default and
                             // clash with "Remote".
                             switch (info.param) {
                                 case GameControlMode::Btn: return "Buttons";
                                 case GameControlMode::GravitySwipe: return "Tilt";
                                 default: return "Remote";
                             }
                         });

// Leaves the first run in the middle of its welcome lesson and sends the main board's event again,
// as a new start would.
TEST_F(FirstRaceGuideTest, UntilTheClosingTapGuideOneStartsAgainAtTheNextStart) {
    Enter(GameControlMode::RemoteControl);
    ReachHud();
    NextLesson("welcome");
    // The run ends here: guide 1 is still the first main guide, and the next start plays it again.
    EXPECT_FALSE(GameClient::ModGuide::Current()->CheckMainGuideFinished(1));
    // The welcome lesson left the clock at zero. Without this the second run would begin with time
    // stopped, and the last NextLesson could mistake the old hold for a new one.
    Engine::Time::SetTimeScale(1.0f);
    Client::EventMgr()->SendEvent(EventEnum::UI_MainMenuBoard_Inited, {std::string("MainBoard")});
    EXPECT_EQ(starts, (std::vector<int>{1, 1}));
    ReachHud();
    EXPECT_EQ(Client::Game()->MatchInfo->MatchMode, GameClient::MatchMode::Guide);
    NextLesson("welcome, again");
}

TEST_F(FirstRaceGuideTest, AMissingHudControlStopsTheGuideWithoutFreezingTheRace) {
    Enter(GameControlMode::Btn);
    // The HUD opens without its left turn button.
    Client::EventMgr()->AddSysListener(EventEnum::UI_EnterMenu, [](EventEnum, const GameClient::EventArgs& a) {
        // The order of the tests matters: the value cast throws on an empty or differently typed
        // argument, so it comes last.
        if (a.empty() || !std::any_cast<std::string>(&a[0]) || std::any_cast<std::string>(a[0]) != "GamePlayBoard") return;
        // Destroyed at once, inside the event, so that the button is already gone when the guide
        // comes to look for it.
        if (Engine::GameObject* g = Engine::GameObject::Find(std::string(kHud) + "BtnPlayMode/BtnTrunLeft"))
            Engine::DestroyImmediate(g);
    });
    ReachHud();
    // Nobody taps during these 1200 frames, so a guide that had reached its welcome lesson would
    // still be holding the race at the end.
    Engine::Runtime::RunFrames(60 * 20);
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(GameClient::ModGuide::Current()->CheckMainGuideFinished(1)) << "it plays again at the next start";
}

}  // namespace

namespace {

// The body-lean mode on a TV box with the depth camera: the lessons wait for the leans and the raised
// left hand of the body in front of the camera, each only after its first moments.
TEST_F(FirstRaceGuideTest, BodyLeanLessonsWaitForTheBodyInFrontOfTheCamera) {
    // Does not go through Enter, which would save a control mode; here the mode has to follow from
    // the configuration and the camera.
    Engine::SceneManager::LoadScene("Boot");
    ASSERT_TRUE(RunUntil([] { return Client::IsInited() && !LoadingBoard::Ins(); }, 1200));
    Client::Config()->TVMode = true;
    Client::Config()->SensorMode = true;
    ASSERT_NE(Joystick::FocusManager::Ins(), nullptr);
    Joystick::FocusManager::Ins()->SetEnabled(true);
    Engine::DepthCameraFeed::SetDevicePresent(true);
    Engine::SimulatedBody body;
    // The hands stay up until the HUD appears and come down before the lessons, where a raised
    // left hand is the signal for the prop.
    body.handsUp = true;
    Engine::DepthCameraFeed::SetBody(1, body);
    // Needs the TV and sensor flags and the device set above, so it comes after them and before
    // the guide starts.
    ASSERT_EQ(GameClient::ModGame::GetControlMode(), GameControlMode::Somatosensory);
    Client::EventMgr()->SendEvent(EventEnum::UI_MainMenuBoard_Inited, {std::string("MainBoard")});
    ReachHud();
    body.handsUp = false;
    Engine::DepthCameraFeed::SetBody(1, body);

    NextLesson("welcome");
    TapScreenOnceWordsAreDone();
    // Sets both axes on every call, so a new lean replaces the last one and lean(0, 0) stands the
    // body upright. The body is held by reference, which keeps its arms as they were.
    const auto lean = [&body](float right, float forward) {
        body.leanRight = right;
        body.leanForward = forward;
        Engine::DepthCameraFeed::SetBody(1, body);
    };
    // The leans go well past the limits bracketed in the threshold test: -0.3 against about
    // -0.222, 0.6 against 0.5 and 0.45 against 0.3.
    struct Step {
        const char* name;
        float right, forward;
    } steps[] = {{"turning", -0.3f, 0}, {"drifting", 0.6f, 0}, {"boosting", 0, 0.45f}};
    for (const Step& s : steps) {
        NextLesson(s.name);
        // The lean is taken up as the lesson opens and then held: it must not count during the
        // first 10 frames, yet must end the lesson within the next 120 without being repeated.
        lean(s.right, s.forward);
        Engine::Runtime::RunFrames(10);
        EXPECT_TRUE(Frozen()) << s.name << ": the first moments' lean is ignored";
        ASSERT_TRUE(RunUntil([] { return !Frozen(); }, 120)) << s.name;
        // Straightens the body so that this lean does not carry over into the next lesson.
        lean(0, 0);
    }
    NextLesson("attacking");
    TapScreenOnceWordsAreDone();
    NextLesson("prop");
    TapScreenOnceWordsAreDone();
    // With the words done and no hand raised the race must stay held, which shows that the arm set
    // next is what ends the lesson.
    Engine::Runtime::RunFrames(30);
    EXPECT_TRUE(Frozen());
    body.leftArm = Engine::SimulatedBody::Arm::Up;
    Engine::DepthCameraFeed::SetBody(1, body);
    ASSERT_TRUE(RunUntil([] { return !Frozen(); }, 120)) << "the raised left hand fires the prop";
    ClosingWord();
    TapScreenOnceWordsAreDone();
    EXPECT_TRUE(GameClient::ModGuide::Current()->CheckMainGuideFinished(1));
}

}  // namespace
