// The guide module (arming main guides one after another, then the free ones; finishing; the save;
// IgnoreStory) and the step queue (chaining, taps, a new guide taking over, a failing step).
#include "../ProgressionFixture.h"
#include "client/SavedTextStore.h"
#include "engine/ui/Controls.h"
#include "progression/ProgressionSeams.h"
#include "progression/guide/GuideOverlay.h"
#include "progression/guide/StoryGuides.h"
#include "race/game/RaceManager.h"

namespace ProgressionTests {
namespace {

// An overlay that records what it was asked and whose click areas are tapped by the test.
class FakeOverlay final : public IGuideOverlay {
public:
    struct Area final : IGuideClickArea {
        std::vector<std::function<void()>> callbacks;
        void Add(std::function<void()> onClick) override { callbacks.push_back(std::move(onClick)); }
        void Clear() override { callbacks.clear(); }
        void Tap() {
            const auto copy = callbacks;
            for (const auto& c : copy) c();
        }
    };
    Area finger, screen;
    bool wordsDone = true;
    int closed = 0;
    Engine::MonoBehaviour* host = nullptr;

    void ActiveBlackBack(bool) override {}
    void ActiveDarkHole(bool) override {}
    void SetDarkHoleRadius(float) override {}
    void ActiveFinger(bool) override {}
    void ActiveWord(bool) override {}
    bool CheckEnd() override { return wordsDone; }
    void Close() override { ++closed; }
    bool IsScreen() override { return true; }
    void SetFingerPos(Engine::GameObject*, Engine::Vector3) override {}
    void SetWordPos(Engine::GameObject*, Engine::Vector3, const std::string&, const std::string&, Engine::Object*,
                    Engine::Object*) override {}
    void SetClickAreasCatch(bool) override {}
    IGuideClickArea& HelpOnClickFinger() override { return finger; }
    IGuideClickArea& HelpOnClickScreen() override { return screen; }
    Engine::MonoBehaviour* Host() override { return host; }
};

// A step guide whose steps the test gives.
class ScriptedGuide final : public StepGuide {
public:
    std::vector<std::function<void()>> steps;
    int ends = 0;
    std::string_view ClassName() const override { return "StoryGuide_99_Scripted"; }

protected:
    bool Accepts(const EventArgs&) const override { return true; }
    std::vector<std::function<void()>> Steps() override { return steps; }
    void OnGuideEnd() override { ++ends; }
};

class Guide : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        ProgressionSeams::GuideOverlay.Install([this](bool open) -> IGuideOverlay* {
            if (open && canOpen) shown = true;
            return shown ? &overlay : nullptr;
        });
    }
    void TearDown() override {
        Engine::SeamBase::ResetGroup("ProgressionSeams");
        Engine::Time::SetTimeScale(1.0f);
        ProgressionFixture::TearDown();
    }

    std::vector<int> Armed() const {
        std::vector<int> ids;
        for (const auto& [id, guide] : Guides().GuideDic)
            if (guide->Active) ids.push_back(id);
        return ids;
    }
    std::vector<int> Announced(EventEnum e) const {
        std::vector<int> ids;
        for (const auto& s : events)
            if (s.type == e) ids.push_back(s.args.at(0));
        return ids;
    }
    static void Enter(const std::string& board) { Send(EventEnum::UI_EnterMenu, {board}); }

    FakeOverlay overlay;
    bool shown = false;
    bool canOpen = true;  // the overlay can be opened
};

TEST_F(Guide, MainGuidesRunOneAfterAnotherThenEveryFreeGuideIsArmed) {
    StartProgression();
    WatchEvents();
    EXPECT_EQ(Guides().MainGuideList, ModGuide::DefaultMainGuides());
    EXPECT_EQ(Guides().FreeGuideList, ModGuide::DefaultFreeGuides());
    ASSERT_EQ(Guides().GuideDic.size(), 13u);
    EXPECT_EQ(Armed(), std::vector<int>{1});
    EXPECT_FALSE(Guides().CheckMainGuideFinished(1));

    // Guide 1 starts on the main board's show, whatever its payload; the board guides wait for theirs.
    Enter("MainBoard");
    Send(EventEnum::UI_MainMenuBoard_Inited);
    EXPECT_EQ(Announced(EventEnum::Guide_Start), std::vector<int>{1});

    Guides().FinishGuide(1);
    EXPECT_EQ(Armed(), std::vector<int>{12});
    Enter("mainboard");  // names compare exactly
    Enter("MainBoard");
    EXPECT_EQ(Announced(EventEnum::Guide_Start), (std::vector<int>{1, 12}));
    Guides().FinishGuide(GuideType::StoryGuide_12_UpgradeHero);
    EXPECT_EQ(Armed(), std::vector<int>{13});
    Guides().FinishGuide(13);
    EXPECT_EQ(Armed(), std::vector<int>{14});
    Guides().FinishGuide(14);
    EXPECT_TRUE(Guides().IsMainGuideFinished());
    EXPECT_EQ(Armed(), ModGuide::DefaultFreeGuides());
    EXPECT_EQ(Announced(EventEnum::Guide_Finish), (std::vector<int>{1, 12, 13, 14}));

    // Free guides start on their own boards.
    Enter("ShopBoard");
    Enter("OnGarageBoardInited");
    Send(EventEnum::Game_CountDownFinish);  // guide 25 waits for a timed race
    EXPECT_EQ(Announced(EventEnum::Guide_Start), (std::vector<int>{1, 12, 22, 18}));

    // The saved form, read back after a restart.
    EXPECT_EQ(Saved("Guide"), R"(["[]","[17,18,19,20,21,22,23,24,25]"])");
    Reboot();
    EXPECT_EQ(Armed(), ModGuide::DefaultFreeGuides());
}

TEST_F(Guide, FinishingAnArmedFreeGuideAnnouncesAndSavesOnce) {
    // Saves seen through the encrypted store: the saved entry is taken away after each step, so a
    // step that saves writes it again and one that does not leaves it missing.
    configJson = R"({"Version":"t","VersionCode":7,"SingleMode":true,"PackEncrypt":true})";
    Engine::PlayerPrefs::SetString("SDKLoginUid", "u1");
    AesPlayerPrefs::SetString("u1Guide", R"(["[]","[17,18,22]"])");
    StartProgression();
    WatchEvents();
    EXPECT_EQ(Armed(), (std::vector<int>{17, 18, 22}));
    EXPECT_TRUE(Guides().IsMainGuideFinished());
    EXPECT_FALSE(Guides().IsShopGuideFinished());
    EXPECT_TRUE(Guides().IsPropGuideFinished());
    const auto takeSaved = [] {
        const std::string saved = AesPlayerPrefs::GetString("u1Guide", "");
        AesPlayerPrefs::DeleteKey("u1Guide");
        return saved;
    };

    takeSaved();
    Guides().FinishGuide(GuideType::StoryGuide_18_BikeBoard);
    EXPECT_EQ(Announced(EventEnum::Guide_Finish), std::vector<int>{18});
    EXPECT_EQ(takeSaved(), R"(["[]","[17,22]"])");
    EXPECT_EQ(Armed(), (std::vector<int>{17, 22}));
    EXPECT_EQ(Guides().FreeGuideList, (std::vector<int>{17, 22}));
    Enter("OnGarageBoardInited");
    EXPECT_TRUE(Announced(EventEnum::Guide_Start).empty());
    EXPECT_FALSE(AesPlayerPrefs::StoredText("u1Guide")) << "entering a board saves nothing";

    // A guide that finishes itself, and an id of no guide: each announced and saved.
    Guides().Find(17)->Disable();
    EXPECT_EQ(takeSaved(), R"(["[]","[22]"])");
    Guides().FinishGuide(5);
    EXPECT_EQ(Announced(EventEnum::Guide_Finish), (std::vector<int>{18, 17, 5}));
    EXPECT_EQ(takeSaved(), R"(["[]","[22]"])");
    EXPECT_EQ(Guides().FreeGuideList, std::vector<int>{22});
}

TEST_F(Guide, SavedIdsOfNoGuideAreSkipped) {
    Engine::PlayerPrefs::SetString("u1Guide", R"(["[7,13]","[17,30]"])");
    Engine::LogCapture log;
    StartProgression();
    EXPECT_TRUE(log.Contains("The saved guide 7", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("The saved guide 30", Engine::LogLevel::Warning));
    EXPECT_EQ(Guides().MainGuideList, std::vector<int>{13});
    EXPECT_EQ(Guides().FreeGuideList, std::vector<int>{17});
    EXPECT_EQ(Armed(), std::vector<int>{13});
}

TEST_F(Guide, IgnoreStorySwitchesTheTutorialOff) {
    configJson = R"({"Version":"t","VersionCode":7,"SingleMode":true,"PackEncrypt":false,"IgnoreStory":true})";
    StartProgression();
    WatchEvents();
    EXPECT_TRUE(Guides().GuideDic.empty());
    EXPECT_TRUE(Guides().IsMainGuideFinished());
    EXPECT_TRUE(Guides().IsGuideFinished());
    EXPECT_TRUE(Guides().IsShopGuideFinished());
    EXPECT_TRUE(Guides().IsPropGuideFinished());
    Send(EventEnum::UI_MainMenuBoard_Inited);
    Enter("MainBoard");
    EXPECT_TRUE(Announced(EventEnum::Guide_Start).empty());
}

TEST_F(Guide, IdsComeFromTheClassNames) {
    EXPECT_EQ(StoryGuide_23_OnlienBoard().GuideId(), 23);
    EXPECT_EQ(StoryGuideBase::IdFromClassName("StoryGuide_19_WeaponBoard"), 19);
    EXPECT_EQ(StoryGuideBase::IdFromClassName("StoryGuide_x_Broken"), -1);
    EXPECT_EQ(StoryGuide_1_Game().ID(), -1);
}

// ---- the step queue ---------------------------------------------------------------------------

TEST_F(Guide, StepsRunOneTapAfterAnotherAndTheEndRunsOnce) {
    StartProgression();
    StoryTaskQueue::Excute();
    EXPECT_FALSE(StoryTaskQueue::IsGuide());  // nothing to run

    ScriptedGuide guide;
    std::vector<int> ran;
    for (int i = 1; i <= 3; ++i)
        guide.steps.push_back([&, i] {
            ran.push_back(i);
            guide.ClearFingerClick(nullptr);
        });
    guide.StartGuide();
    EXPECT_EQ(ran, std::vector<int>{1});  // the first step inside the start
    EXPECT_TRUE(StoryTaskQueue::IsGuide());

    overlay.wordsDone = false;
    overlay.finger.Tap();  // still typing: no step
    RunFrames(2);
    EXPECT_EQ(ran, std::vector<int>{1});
    overlay.wordsDone = true;
    for (int tap = 0; tap < 2; ++tap) {
        overlay.finger.Tap();
        RunFrames(1);
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(guide.ends, 0);
    overlay.finger.Tap();
    RunFrames(1);
    EXPECT_EQ(guide.ends, 1);
    EXPECT_FALSE(StoryTaskQueue::IsGuide());
    EXPECT_TRUE(StoryTaskQueue::Tasks().empty());
    RunFrames(3);
    EXPECT_EQ(guide.ends, 1);
}

TEST_F(Guide, AStepThatReleasesItselfIsFollowedAtOnce) {
    StartProgression();
    ScriptedGuide guide;
    std::vector<int> ran;
    guide.steps = {[&] {
                       ran.push_back(1);
                       StoryTaskQueue::IsWaitForNext = false;
                   },
                   [&] { ran.push_back(2); }};
    guide.StartGuide();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(StoryTaskQueue::IsGuide());  // step 2 waits

    // Another guide takes the queue over: the first one's rest and end never run.
    ScriptedGuide next;
    next.steps = {[&] { ran.push_back(10); }};
    next.StartGuide();
    StoryTaskQueue::IsWaitForNext = false;
    RunFrames(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(guide.ends, 0);
    EXPECT_EQ(next.ends, 1);
}

TEST_F(Guide, ATappedTargetReceivesTheClick) {
    StartProgression();
    Engine::GameObject* go = Engine::GameObject::Create("Target");
    auto* button = go->AddComponent<Engine::Button>();
    int clicks = 0, finished = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ScriptedGuide guide;
    guide.steps = {[&] { guide.ClearScreenClick(go, [&] { ++finished; }); }};
    guide.StartGuide();
    overlay.screen.Tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(overlay.screen.callbacks.empty());
    overlay.screen.Tap();
    EXPECT_EQ(clicks, 1);
}

// A step whose control is missing: logged, the overlay closed, time running again, the queue free.
TEST_F(Guide, AFailingStepClosesTheOverlayAndFreesTheQueue) {
    StartProgression();
    WatchEvents();
    Guides().FinishGuide(1);
    ScriptedGuide guide;
    guide.steps = {[&] { guide.ClearFingerClick(nullptr); },
                   [&] {
                       Engine::Time::SetTimeScale(0.0f);
                       guide.Guide().ActiveDarkHole(true);
                       throw std::runtime_error("UI/Modules/Menu/Group/HeroBoard(Clone)/Hero/Right/Update is missing");
                   }};
    Engine::LogCapture log;
    guide.StartGuide();
    overlay.finger.Tap();
    RunFrames(2);
    EXPECT_TRUE(log.Contains("HeroBoard(Clone)", Engine::LogLevel::Error));
    EXPECT_EQ(overlay.closed, 1);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(StoryTaskQueue::IsGuide());
    EXPECT_FALSE(StoryTaskQueue::IsWaitForNext);
    EXPECT_TRUE(StoryTaskQueue::Tasks().empty());
    EXPECT_EQ(guide.ends, 0);

    // The next guide runs normally; a board guide with no steps yet announces itself only.
    Enter("MainBoard");
    EXPECT_EQ(Announced(EventEnum::Guide_Start), std::vector<int>{12});
    EXPECT_FALSE(StoryTaskQueue::IsGuide());

    // No overlay at all: the first step fails the same way, inside the board's event.
    canOpen = false;
    shown = false;
    ScriptedGuide blind;
    blind.steps = {[&] { blind.ClearFingerClick(nullptr); }};
    blind.StartGuide();
    EXPECT_TRUE(log.Contains("cannot be shown", Engine::LogLevel::Error));
    EXPECT_FALSE(StoryTaskQueue::IsGuide());
}

TEST_F(Guide, TheTaskAndTimingGuidesCheckMoreThanTheName) {
    Engine::PlayerPrefs::SetString("u1Guide", R"(["[]","[21,25]"])");
    StartProgression();
    WatchEvents();
    // A new player has a task waiting for its reward already...
    ASSERT_GT(Tasks().TaskStatCount(TaskState::Completed), 0);
    Enter("MainBoard");
    EXPECT_EQ(Announced(EventEnum::Guide_Start), std::vector<int>{21});
    // ...once everything is collected the main board no longer starts it.
    for (TaskMode mode : {TaskMode::DailyTask, TaskMode::AchieveTask})
        for (const auto& task : Tasks().GetTask(mode))
            if (task->State == TaskState::Completed) task->SetState(TaskState::Rewarded);
    ASSERT_EQ(Tasks().TaskStatCount(TaskState::Completed), 0);
    Enter("MainBoard");
    EXPECT_EQ(Announced(EventEnum::Guide_Start), std::vector<int>{21});

    Engine::GameObject* race = Engine::GameObject::Create("Race");
    auto* manager = race->AddComponent<Game::RaceManager>();
    manager->RaceMode = Game::RaceMode::Racing;
    Send(EventEnum::Game_CountDownFinish);
    manager->RaceMode = Game::RaceMode::Timing;
    Send(EventEnum::Game_CountDownFinish);
    EXPECT_EQ(Announced(EventEnum::Guide_Start), (std::vector<int>{21, 25}));
}

}  // namespace
}  // namespace ProgressionTests
