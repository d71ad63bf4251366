// The board guides on the game as it boots, over the real boards: every control a guide points at
// is where the guide looks for it, the main guides run one into the next driven only by taps on the
// overlay's finger, and the free guides start on their boards' first opening.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "InProcessGame.h"
#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModEventManager.h"
#include "client/records/ModItem.h"
#include "client/records/ModWeapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "progression/ModMatch.h"
#include "progression/guide/ModGuide.h"
#include "progression/guide/StoryTaskQueue.h"
#include "progression/tasks/ModTask.h"
#include "screens/menus/MainBoard.h"
#include "screens/menus/MenuPages.h"
#include "screens/race/StoryGuideBoard.h"
#include "screens/race/prepare/GamePrepareBoard.h"
#include "screens/race/story/StoryBoards.h"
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
    // A task to collect, so that the task board shows a collect button.
    for (const auto& task : GameClient::ModTask::Current()->GetDisplayTask(GameClient::TaskMode::DailyTask)) {
        task->SetState(GameClient::TaskState::Completed);
        break;
    }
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
    // The main board's entries while it is spawned, and later under its page.
    std::vector<std::string> atSpawn;
    Client::EventMgr()->AddSysListener(EventEnum::UI_EnterMenu, [&](EventEnum, const GameClient::EventArgs& a) {
        if (a.empty() || std::any_cast<std::string>(a[0]) != "MainBoard") return;
        for (const char* control : {"Bottom/Left/GameObject/Player/Player", "Bottom/Left/GameObject/Garage/Garage",
                                    "Bottom/Left/GameObject/Task/Task", "SelectedMode/StartMode"})
            if (Engine::GameObject::Find(kMenu + "MainBoard(Clone)/" + control)) atSpawn.push_back(control);
    });
    ReturnToMainBoard();
    EXPECT_EQ(atSpawn.size(), 4u) << "the main board's entries are found while it is spawned";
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

}  // namespace
