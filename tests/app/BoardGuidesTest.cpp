// The board guides on the game as it boots, over the real boards: every control a guide points at
// is where the guide looks for it, the main guides run one into the next driven only by taps on the
// overlay's finger, and the free guides start on their boards' first opening (the timed-race guide
// on a timed race's countdown end).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "../services/Frames.h"
#include "InProcessGame.h"
#include "app/OnlineRun.h"
#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "client/ModEventManager.h"
#include "client/ModGame.h"
#include "client/records/MatchData.h"
#include "client/records/ModItem.h"
#include "client/records/ModProp.h"
#include "client/records/ModUser.h"
#include "client/records/ModWeapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "progression/ModMatch.h"
#include "progression/guide/ModGuide.h"
#include "progression/guide/StoryTaskQueue.h"
#include "progression/tasks/ModTask.h"
#include "race/game/GameModeBase.h"
#include "screens/menus/MainBoard.h"
#include "screens/menus/MenuPages.h"
#include "screens/menus/account/UserInfoBoard.h"
#include "screens/online/OnlineBoards.h"
#include "screens/race/StoryGuideBoard.h"
#include "screens/race/prepare/GamePrepareBoard.h"
#include "screens/race/story/StoryBoards.h"
#include "services/net/Interface.h"
#include "tools/gameserver/GameServer.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"

namespace {

namespace fs = std::filesystem;
using GameClient::Client;
using GameClient::EventEnum;
using GameUI::StoryGuideBoard;

const std::string kMenu = "UI/Modules/Menu/";
const std::string kGroup = "UI/Modules/Menu/Group/";
const std::string kFree = "[17,18,19,20,21,22,23,24,25]";

class BoardGuides : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("vantor-guides-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        AppTest::ComposeInProcess(data.string());
        Engine::SceneManager::LoadScene("Boot");
        ASSERT_TRUE(RunUntil([] { return GameUI::MainBoard::Ins() != nullptr && GameUI::MainBoard::IsShow; }, 3000));
        Client::Config()->Log = true;  // the steps' notes
        Client::EventMgr()->AddSysListener(EventEnum::Guide_Start, [this](EventEnum, const GameClient::EventArgs& a) {
            if (!a.empty())
                if (const int* id = std::any_cast<int>(&a[0])) starts.push_back(*id);
        });
        // Enough to pay for whatever a guide's control buys.
        Client::Item()->Coin()->ChangeAmount(1000000);
        Client::Item()->Diamond()->ChangeAmount(100000);
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        Engine::Screen::SetResolution(1280, 720);
        AppTest::EndInProcess();
        Engine::Debug::SetConsoleEnabled(true);
        fs::remove_all(data);
    }

    // The tutorial (off while the game boots) with these lists still to run.
    static void Arm(const std::string& main, const std::string& free) {
        Client::Config()->IgnoreStory = false;
        GameClient::ModGuide::Current()->InitInfo("[\"" + main + "\",\"" + free + "\"]");
    }
    static GameClient::ModGuide& Guides() { return *GameClient::ModGuide::Current(); }

    static bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) Engine::Runtime::RunFrame();
        return done();
    }
    static Engine::GameObject* Board(const std::string& name) { return Engine::GameObject::Find(kGroup + name + "(Clone)"); }
    // The top bar's back button, clicked.
    static void Back() {
        Engine::GameObject* back = Engine::GameObject::Find(kGroup + "TopBoard(Clone)/BtnBack");
        if (!back) back = Engine::GameObject::Find(kGroup + "TopBoardBack(Clone)/BtnBack");
        ASSERT_TRUE(Engine::EventSystem::Click(back));
    }
    // The first object named `name` below `at`, at any depth.
    static Engine::GameObject* Below(Engine::GameObject* at, const std::string& name) {
        if (!at) return nullptr;
        for (int i = 0; i < at->transform()->childCount(); ++i) {
            Engine::GameObject* child = at->transform()->GetChild(i)->gameObject();
            if (child->name() == name) return child;
            if (Engine::GameObject* found = Below(child, name)) return found;
        }
        return nullptr;
    }
    // The main board's button `name`, clicked, with the online and championship gates open: stars
    // enough, the network up and the player known to the server.
    static bool ClickMainButton(const std::string& name) {
        GameClient::ClientSeams::TotalOwnedStars.Install([] { return 9; });
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Client::User()->UserInfo.Setting->SetUserId(7);
        return Engine::EventSystem::Click(Below(Board("MainBoard"), name));
    }
    // The main board comes back (spawned again) from a board opened over it.
    static void ReturnToMainBoard() {
        ASSERT_TRUE(GameUI::MenuPages::GarageBoard());
        ASSERT_TRUE(RunUntil([] { return Board("GarageBoard") != nullptr; }));
        Back();
        ASSERT_TRUE(RunUntil([] { return Board("MainBoard") != nullptr; }));
    }
    // The newest step's note in the log.
    std::string LastNote() const {
        const std::string mark = "[Story]</color> 指";
        const auto entries = log.Entries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (auto at = it->text.find(mark); at != std::string::npos) return it->text.substr(at + mark.size() - 3);
        return {};
    }
    // A tap while the words are typed completes them; the one after the overlay's pause goes on.
    static void Tap(bool finger = true) {
        StoryGuideBoard* overlay = StoryGuideBoard::Ins();
        ASSERT_NE(overlay, nullptr);
        Engine::GameObject* area = (finger ? overlay->HelpOnClickFinger : overlay->HelpOnClickScreen)->gameObject();
        Engine::EventSystem::Click(area);
        Engine::Runtime::RunFrames(40);
        Engine::EventSystem::Click(area);
        Engine::Runtime::RunFrames(2);
    }

    fs::path data;
    std::vector<int> starts;
    Engine::LogCapture log;
};

// Every control the guides point at, on its board as the game opens it.
TEST_F(BoardGuides, EveryControlTheGuidesPointAtIsOnItsBoard) {
    // The main board's and the prop board's controls while they are spawned (their guides start
    // then); every other one later, under the page.
    std::vector<std::string> atSpawn;
    Client::EventMgr()->AddSysListener(EventEnum::UI_EnterMenu, [&](EventEnum, const GameClient::EventArgs& a) {
        const std::string board = a.empty() ? "" : std::any_cast<std::string>(a[0]);
        std::vector<std::string> controls;
        if (board == "MainBoard")
            controls = {"MainBoard(Clone)/Bottom/Left/GameObject/Player/Player",
                        "MainBoard(Clone)/Bottom/Left/GameObject/Garage/Garage",
                        "MainBoard(Clone)/Bottom/Left/GameObject/Task/Task", "MainBoard(Clone)/SelectedMode/StartMode"};
        if (board == "OnPropBoardInited") controls = {"PropBoard(Clone)/PropList/List/List/Container/propItem0"};
        for (const std::string& control : controls)
            if (Engine::GameObject::Find(kMenu + control)) atSpawn.push_back(control);
    });
    struct Case {
        std::function<bool()> open;
        std::string board;
        std::vector<std::string> controls;
    };
    const std::vector<Case> cases{
        {[] { return GameUI::MenuPages::HeroBoard(); }, "HeroBoard",
         {"Hero/Right/Update", "HeroList/List/List/Container/heroItem1"}},
        {[] { return GameUI::MenuPages::GarageBoard(); }, "GarageBoard", {"Right/Image/Update", "SelectMotor/Left"}},
        {[] { return GameUI::MenuPages::WeaponBoard(); }, "WeaponBoard",
         {"WeaponList/List/List/Container/weaponItem1", "Weapon/Right/Buy", "Weapon/Right/Select"}},
        {[] { return GameUI::MenuPages::PropBoard(); }, "PropBoard",
         {"PropList/List/List/Container/propItem0", "Prop/Right/Buy", "Prop/Right/Select"}},
        {[] { return GameUI::MenuPages::TaskBoard(); }, "TaskBoard", {"BG/List/Container/taskItem0/Btn"}},
        {[] { return GameUI::MenuPages::ChapterChooseBoard(); }, "ChapterChooseBoard",
         {"Content/ScrollView/Container/chapterItem0/Content"}},
        {[] { return GameUI::LevelChooseBoard::Show(0) != nullptr; }, "LevelChooseBoard",
         {"ScrollView/RawImage/levelItem0"}},
        {[] {
             return GameUI::GamePrepareBoard::Show(GameClient::ModMatch::Current()->GetCurrentMatch(0)) != nullptr;
         },
         "GamePrepareBoard", {"Bottom/Start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(RunUntil([&] { return Board(c.board) != nullptr; }));
        Engine::Runtime::RunFrames(30);  // the lists fill in
        // Shown or not: a buy button shows only for an item to buy.
        Engine::Transform* board = Board(c.board)->transform();
        for (const std::string& control : c.controls) EXPECT_NE(board->Find(control), nullptr) << control;
        Back();
        Engine::Runtime::RunFrames(5);
    }
    atSpawn.clear();
    ReturnToMainBoard();
    EXPECT_EQ(atSpawn.size(), 4u) << "the main board's entries";
    atSpawn.clear();
    ASSERT_TRUE(GameUI::MenuPages::PropBoard());
    EXPECT_EQ(atSpawn.size(), 1u) << "the prop board's first cell";
}

// Guides 12, 13 and 14 over the real boards, moved on only by taps on the overlay's finger: each
// finishes itself in its last step, so the next starts on the main board's return with the
// overlay still up; 14 goes on when the chapter board has opened, a moment after the adventure tap.
TEST_F(BoardGuides, TheMainGuidesLeadFromTheHeroBoardToTheFirstRaceOnTapsAlone) {
    Arm("[12,13,14]", kFree);
    ReturnToMainBoard();
    ASSERT_EQ(starts, std::vector<int>{12});
    struct Hop {
        const char* note;
        std::string opens;  // the board the tap opens (or comes back to)
    };
    const std::vector<Hop> guide12{{"指向人物", "HeroBoard"}, {"指向升级按钮", ""}, {"指向返回按钮", "MainBoard"}};
    const std::vector<Hop> guide13{{"指向车辆", "GarageBoard"},
                                   {"指向改装按钮", "MotorUpdateBoard"},
                                   {"指向升级按钮", ""},
                                   {"指向返回按钮", "GarageBoard"},
                                   {"指向返回按钮", "MainBoard"}};
    auto walk = [&](const std::vector<Hop>& hops) {
        for (const Hop& hop : hops) {
            SCOPED_TRACE(hop.note);
            ASSERT_EQ(LastNote(), hop.note);
            Tap();
            if (!hop.opens.empty()) ASSERT_TRUE(RunUntil([&] { return Board(hop.opens) != nullptr; }));
        }
    };
    walk(guide12);
    StoryGuideBoard* overlay = StoryGuideBoard::Ins();
    EXPECT_EQ(starts, (std::vector<int>{12, 13})) << "13 starts on the main board's return";
    ASSERT_NE(overlay, nullptr);
    Engine::Runtime::RunFrames(60);
    EXPECT_EQ(StoryGuideBoard::Ins(), overlay) << "the overlay stays up across the hand-over";
    EXPECT_FALSE(overlay->IsClosing());
    walk(guide13);
    EXPECT_EQ(starts, (std::vector<int>{12, 13, 14}));

    ASSERT_EQ(LastNote(), "指向闯关模式");
    Tap();
    Engine::Runtime::RunFrames(6);
    EXPECT_EQ(Board("ChapterChooseBoard"), nullptr) << "the chapter board comes 0.4 s after the tap";
    EXPECT_EQ(LastNote(), "指向闯关模式");
    ASSERT_TRUE(RunUntil([] { return Board("ChapterChooseBoard") != nullptr; }));
    walk({{"指向第一章", "LevelChooseBoard"}, {"指向第二关", "GamePrepareBoard"}, {"指向开始游戏按钮", ""}});
    ASSERT_TRUE(RunUntil([] { return StoryGuideBoard::Ins() == nullptr; }, 300)) << "the overlay closes at the end";
    EXPECT_EQ(Guides().ToJson(nullptr), "[\"[]\",\"" + kFree + "\"]");
    EXPECT_EQ(starts, (std::vector<int>{12, 13, 14})) << "no main guide twice";
}

// Step 3 of guide 13 on a screen of 4:3 puts the finger higher than on a wide one.
TEST_F(BoardGuides, OnAFourThreeScreenTheSpeedUpgradeFingerSitsHigher) {
    Engine::Screen::SetResolution(1024, 768);
    Arm("[13,14]", kFree);
    ReturnToMainBoard();
    Tap();
    ASSERT_TRUE(RunUntil([] { return Board("GarageBoard") != nullptr; }));
    Tap();
    ASSERT_TRUE(RunUntil([] { return Board("MotorUpdateBoard") != nullptr; }));
    ASSERT_EQ(LastNote(), "指向升级按钮");
    const Engine::Vector3 at = StoryGuideBoard::Ins()->targetPos();
    const Engine::Vector3 want = StoryGuideBoard::AdaptScreen({0.9205f, 0.8259f, 0});
    EXPECT_NEAR(at.x, want.x, 1e-3f);
    EXPECT_NEAR(at.y, want.y, 1e-3f);
}

// A guide whose control is missing fails its step and leaves nothing stuck: the queue is free and
// the guide still armed, so the real hero board runs it, once.
TEST_F(BoardGuides, TheHeroListGuideFailsWithoutItsBoardAndThenRunsOnceOnTheFirstHeroBoard) {
    Arm("[]", "[17]");
    Client::EventMgr()->SendEvent(EventEnum::UI_EnterMenu, {std::string("OnHeroBoardInited")});
    EXPECT_EQ(starts, std::vector<int>{17});
    EXPECT_TRUE(log.Contains("HeroList/List/List/Container/heroItem1 is missing", Engine::LogLevel::Error));
    EXPECT_FALSE(GameClient::StoryTaskQueue::IsGuide());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Guides().Find(17)->Active);
    ASSERT_TRUE(RunUntil([] { return StoryGuideBoard::Ins() == nullptr; }));

    ASSERT_TRUE(GameUI::MenuPages::HeroBoard());
    ASSERT_EQ(LastNote(), "指向人物列表，其他人物");
    EXPECT_EQ(starts, (std::vector<int>{17, 17}));
    Tap();
    EXPECT_TRUE(Guides().IsGuideFinished());
    ASSERT_TRUE(RunUntil([] { return StoryGuideBoard::Ins() == nullptr; }));
    Back();
    ASSERT_TRUE(RunUntil([] { return Board("MainBoard") != nullptr; }));
    ASSERT_TRUE(GameUI::MenuPages::HeroBoard());
    Engine::Runtime::RunFrames(30);
    EXPECT_EQ(starts, (std::vector<int>{17, 17})) << "once";
    EXPECT_EQ(StoryGuideBoard::Ins(), nullptr);
}

// The weapon guide's buy step: a holding below the price is raised to exactly the price, one above
// it is left; the guide finishes with the buy tap and still shows the equip step.
TEST_F(BoardGuides, TheWeaponGuideTopsTheCurrencyUpToThePriceOnly) {
    GameClient::WeaponDataPtr weapon = Client::Weapon()->Item(5002);
    ASSERT_TRUE(weapon && weapon->Currency);
    weapon->CurrencyAmount = 100;
    std::shared_ptr<GameClient::ItemInfo> held = Client::Item()->GetItem(weapon->Currency->ID);
    struct Case {
        int held, atBuy;
    };
    for (const Case c : {Case{30, 100}, Case{150, 150}}) {
        SCOPED_TRACE(c.held);
        Arm("[]", "[19]");
        held->ChangeAmount(c.held - static_cast<int>(held->Amount()));
        ASSERT_TRUE(GameUI::MenuPages::WeaponBoard());
        ASSERT_EQ(LastNote(), "指向武器列表，棒球");
        Tap();
        ASSERT_EQ(LastNote(), "指向购买按钮");
        EXPECT_EQ(static_cast<int>(held->Amount()), c.atBuy);
        Tap();
        EXPECT_TRUE(Guides().IsGuideFinished()) << "finished by the buy tap";
        ASSERT_EQ(LastNote(), "指向装备按钮");
        Tap();
        ASSERT_TRUE(RunUntil([] { return StoryGuideBoard::Ins() == nullptr; }));
        Back();
        ASSERT_TRUE(RunUntil([] { return Board("MainBoard") != nullptr; }));
    }
}

// The task guide waits for a task to collect, and starts on the next return to the main board.
TEST_F(BoardGuides, TheTaskGuideStartsOnTheFirstReturnAfterATaskBecameCollectable) {
    Arm("[]", "[21]");
    GameClient::ModTask* tasks = GameClient::ModTask::Current();
    // A new player has tasks done already (the welcome gift...): held back, to begin with.
    GameClient::TaskInfoPtr done;
    for (auto mode : {GameClient::TaskMode::DailyTask, GameClient::TaskMode::AchieveTask})
        for (const auto& task : tasks->GetDisplayTask(mode))
            if (task->State == GameClient::TaskState::Completed) {
                if (!done) done = task;
                task->SetState(GameClient::TaskState::Rewarded);
            }
    ASSERT_NE(done, nullptr);
    ASSERT_EQ(tasks->TaskStatCount(GameClient::TaskState::Completed), 0);
    ReturnToMainBoard();
    EXPECT_TRUE(starts.empty());
    done->SetState(GameClient::TaskState::Completed);
    ASSERT_EQ(done->State, GameClient::TaskState::Completed);
    Engine::Runtime::RunFrames(5);
    EXPECT_TRUE(starts.empty()) << "only on the main board's return";
    ReturnToMainBoard();
    EXPECT_EQ(starts, std::vector<int>{21});
    ASSERT_EQ(LastNote(), "指向任务按钮");
    Tap();
    ASSERT_TRUE(RunUntil([] { return Board("TaskBoard") != nullptr; }));
    ASSERT_EQ(LastNote(), "指向领取按钮");
    Tap();
    EXPECT_EQ(done->State, GameClient::TaskState::Rewarded) << "the tap collected the task, shown first";
    EXPECT_TRUE(Guides().IsGuideFinished());
}

// The explaining guides: their board opens, the words come up over the black back, a tap anywhere
// finishes them.
TEST_F(BoardGuides, TheExplainingGuidesShowTheirWordsOnTheirBoardAndATapAnywhereFinishesThem) {
    struct Case {
        std::function<bool()> open;
        int guide;
        const char* note;
    };
    const Case cases[] = {
        {[] { return GameUI::MenuPages::ShopBoard(); }, 22, "指向商城"},
        // The main board's button: the menus ask for the chooser, the online screens open it.
        {[] { return ClickMainButton("BtnNetMatch") && Board("ChooseOnlineMode") != nullptr; }, 23, "指向网络对战"},
        {[] { return GameUI::MenuPages::ChampionshipBoard(); }, 24, "指向锦标赛"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        starts.clear();
        Arm("[]", "[" + std::to_string(c.guide) + "]");
        ASSERT_TRUE(c.open());
        EXPECT_EQ(starts, std::vector<int>{c.guide});
        ASSERT_EQ(LastNote(), c.note);
        Tap(false);
        EXPECT_TRUE(Guides().IsGuideFinished());
        ASSERT_TRUE(RunUntil([] { return StoryGuideBoard::Ins() == nullptr; }));
        Back();
        ASSERT_TRUE(RunUntil([] { return Board("MainBoard") != nullptr; }));
    }
}

// Each main-board entry opens its board as the board's own opening does: the lists filled, the
// chooser's group kept for the lobby's ways back, the frame the board is drawn in. The championship
// button asks the game server first: a local one offers a championship.
TEST_F(BoardGuides, EveryMainBoardEntryOpensItsBoardFilled) {
    VantorTools::GameServer server{VantorTools::GameServerOptions{.idleTimeout = std::chrono::seconds(60)}};
    ASSERT_TRUE(server.Start());
    App::UseServer(server.BaseUrl());
    GameClient::Interface::FullApiUrl = server.BaseUrl() + VantorTools::GameServer::kApiPath;
    struct Case {
        const char* button;
        std::string board;
        std::function<bool(Engine::GameObject*)> filled;
    };
    const Case cases[] = {
        {"StartMode", "ChapterChooseBoard",
         [](Engine::GameObject* b) { return Board("MenuBGBoard") && Below(b, "chapterItem0") != nullptr; }},
        {"BtnChallenge", "ChallengeBoard", [](Engine::GameObject* b) { return Below(b, "challengeItem0") != nullptr; }},
        {"BtnChampion", "ChampionshipBoard",
         [](Engine::GameObject* b) { return Below(b, "championshipItem0") != nullptr; }},
        {"BtnNetMatch", "ChooseOnlineMode",
         [](Engine::GameObject*) {
             return GameUI::ChooseOnlineMode::GroupIns && GameUI::ChooseOnlineMode::GroupIns == GameUI::ModMenu::Ins()->TopGroup();
         }},
        {"BtnProp", "PropBoard",
         [](Engine::GameObject* b) { return Board("MenuBGBoard") && Below(b, "propItem0") != nullptr; }},
        {"Sign", "SignBoard",
         [](Engine::GameObject*) { return Board("MenuBGBoard") && Board("TopBoardBack") && !Board("TopBoard"); }},
        {"User", "UserInfoBoard",
         [](Engine::GameObject*) {
             GameUI::UserInfoBoard* info = GameUI::UserInfoBoard::Ins();
             return Board("MenuBGBoard") && info &&
                    info->NickName->text() == Client::User()->UserInfo.Setting->Nickname();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        ASSERT_TRUE(ClickMainButton(c.button));
        // The chapter and challenge boards come 0.4 s later, the championships after the server's answer.
        ASSERT_TRUE(ServiceTests::FramesUntil([&] { return Board(c.board) != nullptr; }));
        Engine::Runtime::RunFrames(30);  // the lists fill in
        EXPECT_TRUE(c.filled(Board(c.board)));
        Back();
        ASSERT_TRUE(RunUntil([] { return Board("MainBoard") != nullptr; }));
    }
}

// The prop guide starts while its board is spawned, tops the currency up for prop 6001 and
// finishes with the buy tap.
TEST_F(BoardGuides, ThePropGuideStartsAsItsBoardIsSpawnedAndTopsUpForTheMissile) {
    GameClient::PropDataPtr prop = Client::Prop()->Item(6001);
    ASSERT_TRUE(prop && prop->Currency);
    prop->CurrencyAmount = 100;
    std::shared_ptr<GameClient::ItemInfo> held = Client::Item()->GetItem(prop->Currency->ID);
    held->ChangeAmount(30 - static_cast<int>(held->Amount()));
    Arm("[]", "[20]");
    ASSERT_TRUE(GameUI::MenuPages::PropBoard());
    ASSERT_EQ(LastNote(), "指向道具列表，导弹");
    Tap();
    ASSERT_EQ(LastNote(), "指向购买按钮");
    EXPECT_EQ(static_cast<int>(held->Amount()), 100);
    Tap();
    EXPECT_TRUE(Guides().IsGuideFinished());
    ASSERT_EQ(LastNote(), "指向装备按钮");
    Tap();
    ASSERT_TRUE(RunUntil([] { return StoryGuideBoard::Ins() == nullptr; }));
}

// The timed-race guide: a normal race does not start it; in a timed race the game stands still and
// cannot be paused until the second tap.
TEST_F(BoardGuides, TheTimedRaceGuideFreezesTheRaceAndRefusesThePauseUntilItsSecondTap) {
    Arm("[]", "[25]");
    Client::EventMgr()->SendEvent(EventEnum::Game_CountDownFinish, {});
    EXPECT_TRUE(starts.empty()) << "no timed race";
    Client::Game()->StartGame(
        std::make_shared<GameClient::MatchInfo>(
            std::make_shared<GameClient::MatchData>(*GameClient::ModMatch::Current()->GetMatch(102))));
    ASSERT_TRUE(RunUntil([] { return StoryGuideBoard::Ins() != nullptr; }, 3000)) << "the countdown's end";
    EXPECT_EQ(starts, std::vector<int>{25});
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    Game::GameModeBase* mode = Game::GameModeBase::Ins();
    ASSERT_NE(mode, nullptr);
    auto pauseRefused = [mode] {
        mode->OnApplicationPause(true);
        return mode->State != Game::GameState::Pause;
    };
    EXPECT_TRUE(pauseRefused());
    Tap(false);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "still standing for the second words";
    EXPECT_TRUE(pauseRefused());
    Tap(false);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Guides().IsGuideFinished());
    EXPECT_FALSE(pauseRefused()) << "the pause is allowed again";
}

// On a television the remote's confirm key is the tap: it moves the guide on and reaches only the
// control the finger points at, not the one the remote has in focus.
TEST_F(BoardGuides, OnATelevisionTheConfirmKeyMovesTheGuideOnToTheControlPointedAt) {
    Joystick::FocusManager::Ins()->SetEnabled(true);
    ASSERT_TRUE(Joystick::FocusManager::TVMode());
    Arm("[12,13,14]", kFree);
    ReturnToMainBoard();
    ASSERT_EQ(LastNote(), "指向人物");
    auto confirm = [] {
        Engine::InputFeed::Tap(Engine::KeyCode::Return);
        Engine::Runtime::RunFrames(2);
    };
    confirm();  // the words complete
    Engine::Runtime::RunFrames(40);
    confirm();
    ASSERT_TRUE(RunUntil([] { return Board("HeroBoard") != nullptr; }));
    Engine::Runtime::RunFrames(60);
    EXPECT_EQ(Board("ChapterChooseBoard"), nullptr) << "nothing else was clicked";
    EXPECT_EQ(LastNote(), "指向升级按钮");
}

}  // namespace
