// The result screen: won or lost per match mode, the normal panel a second later with a star and
// coins per completed level task, next while the coins count, the double button, the store-rating
// count, and the exits per match mode (the online room's way back with the connection down leaves
// the track scene first; a challenge race's restart and upgrade leave for the challenge board).
#include "../BoardFixture.h"
#include "ui/common/UIDataDef.h"
#include "client/ModConfig.h"
#include "client/records/ModBike.h"
#include "client/records/ModItem.h"
#include "client/records/ModUser.h"
#include "progression/tasks/RaceTasks.h"
#include "screens/race/gameover/GameOverBoard.h"
#include "foundation/util/CommonUtil.h"
#include "screens/online/Wiring.h"
#include "screens/online/random/ModOnline.h"
#include "engine/android/DesktopHost.h"
#include "services/ads/ModAds.h"
#include "services/native/ModNative.h"
#include "tests/fixtures/FakeLink.h"
#include "online/game/Lobby.h"
#include "ui/UIEvents.h"
#include "ui/scenes/SceneSwitch.h"

namespace BoardTests {
namespace {

// Adds to the race fixture what the result screen needs: a sound manager, level tasks with chosen
// outcomes, button presses, and an advertising host that replies on demand.
class GameOverBoardTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Engine::GameObject::Create("Sfx")->AddComponent<SfxManager>();
    }
    // The native host and the Java runtime are global state that VideoHost sets. They are cleared
    // here so that the next test does not inherit a host from this one.
    void TearDown() override {
        BoardFixture::TearDown();
        ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(nullptr);
    }
    // A race of `level` under `mode` whose level tasks ended as `done`.
    void Race(MatchInfoPtr level, const std::vector<bool>& done) {
        MakeRace(level, 2);
        Client::Game()->MatchInfo = level;
        RaceTasks::Init(*level);
        const auto& tasks = RaceTasks::Tasks();
        // The states are written straight into the tasks after Init has made them, with no race
        // events involved. A `done` shorter than the task list leaves the remaining tasks as Init
        // set them, so an empty list changes nothing.
        for (size_t i = 0; i < tasks.size() && i < done.size(); ++i)
            if (done[i]) tasks[i]->State = TaskState::Completed;
    }
    // Null means that no board is open, that its panel has not been made yet, or that the panel is
    // of another type. The tests use this to check the delay before the panel as well as its
    // absence.
    static UIGameOverInfoNormal* Panel() {
        GameOverBoard* b = GameOverBoard::Ins();
        return b ? dynamic_cast<UIGameOverInfoNormal*>(b->UIGameOverInfo.get()) : nullptr;
    }
    static int StarsShown(const UIGameOverInfoNormal& p) {
        int n = 0;
        for (const auto& s : p.Stars) n += s->activeSelf();
        return n;
    }
    // Calls the click handler on a throwaway object, so the button's action is tested without a
    // visible button on the board. Tests that care about the real button click it through the
    // event system instead.
    template <class Btn>
    static void Press() {
        auto* g = Engine::GameObject::Create("btn");
        Engine::PointerEventData e;
        g->AddComponent<Btn>()->OnPointerClick(e);
        Engine::Destroy(g);
    }
    // Waits for the menu scene for at most 300 frames, then a little longer so that what follows
    // the load, such as opening a board, can finish. Callers must still check the scene or the
    // board, since running out of frames is not reported here.
    void RunUntilMenus() {
        for (int i = 0; i < 300 && Engine::SceneManager::GetActiveScene().name() != "Garage"; ++i)
            Engine::Runtime::RunFrame();
        RunSeconds(0.2f);
    }
    // The next buttons a player sees on the board and its panel.
    static int NextButtonsShown() {
        int n = 0;
        for (const auto& g : ModMenu::Ins()->TopPage()->groups)
            for (size_t i = 0; i < g->size(); ++i)
                if (Engine::GameObject* root = g->Instance(i))
                    for (BtnNext* b : root->GetComponentsInChildren<BtnNext>(true))
                        n += b->gameObject()->activeInHierarchy();
        return n;
    }
    // The ads module's doubling video, shown by the desktop host, which answers when the test says.
    std::shared_ptr<Engine::DesktopHost> VideoHost() {
        auto host = std::make_shared<Engine::DesktopHost>();
        ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(host);
        // No value means the call is recorded but left unanswered, which lets a test look at the
        // state while the video is still running.
        host->Answers["showVideoAds"] = std::nullopt;
        Engine::GameObject* go = Engine::GameObject::Create("Ads");
        auto* native = go->AddComponent<ModNative>();
        client->UseStandIn(ModuleSlot::Native, native);
        client->UseStandIn(ModuleSlot::Ads, go->AddComponent<GameClient::ModAds>());
        native->Init(nullptr);
        return host;
    }
    // The host reports the last video asked for watched to its end.
    static void FinishVideo(Engine::DesktopHost& host) {
        host.SendCallback(Engine::DesktopHost::CallbackIds(host.CallsOf("showVideoAds").back()).at(1), R"({"Status":true})");
    }
    static int TaskCoins(const MatchInfo& m, size_t i) {
        return static_cast<int>(m.Data->LevelTasks[i]->RewardList[0].Amount());
    }
};

// The times are counted from Show. The panel comes at 1.0 s, so at 1.1 s it is 0.1 s old. Its
// first star is due at age 0.5 and is seen at 0.65, the second is due at 1.1 and is seen at 1.25.
// The second star belongs to the third task, so a task not done takes no turn in the sequence.
TEST_F(GameOverBoardTest, AWonLevelShowsItsStarsThenCountsItsCoinsAndNextFirstCompletesTheCount) {
    MatchInfoPtr level = Level(101);
    BoardsBehindTheRace();
    Race(level, {true, false, true});
    ASSERT_TRUE(mode->GetWinOrFail());
    GameOverBoard* board = GameOverBoard::Show();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "GameOverBoard"}));
    EXPECT_FALSE(board->TitleTxt->gameObject()->activeSelf());
    RunSeconds(0.9f);
    EXPECT_EQ(Panel(), nullptr) << "the panel after a second";
    RunSeconds(0.2f);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(board->TitleTxt->text(), "You win!");
    EXPECT_EQ(board->TitleTxt->color(), UIDataDef::RankFirst);
    EXPECT_FALSE(board->LossBtns->activeSelf());
    UIGameOverInfoNormal& panel = *Panel();
    EXPECT_EQ(panel.TaskDescs[0]->text(), level->Data->LevelTasks[0]->Description);
    EXPECT_EQ(panel.TaskStars[1]->color(), (Engine::Color{0.45f, 0.45f, 0.45f, 1.0f}));
    EXPECT_EQ(StarsShown(panel), 0);

    // Stars 0.6 s apart from 0.5 s on, then the count.
    RunSeconds(0.55f);
    EXPECT_EQ(StarsShown(panel), 1);
    RunSeconds(0.6f);
    EXPECT_EQ(StarsShown(panel), 2);
    EXPECT_EQ(Count("Audio/SFX_Over_Star"), 2);
    // The total is the first and third tasks' coins, the two marked done, without the second's.
    const int coins = TaskCoins(*level, 0) + TaskCoins(*level, 2);
    EXPECT_TRUE(panel.goBtnDouble->activeSelf());
    RunSeconds(0.4f);
    ASSERT_TRUE(panel.SetRewardStart);
    // The count has to be under way here. Had it finished, the first press below would already
    // leave the race and the test would prove nothing.
    ASSERT_LT(std::stoi(panel.RewardCoin->text()), coins);

    // Stays alive as long as the track scene does, so it shows whether a press has left the race.
    Engine::Ref<Engine::GameObject> inTheRace = Engine::GameObject::Create("in the race");
    Press<BtnNext>();
    EXPECT_EQ(panel.RewardCoin->text(), std::to_string(coins));
    EXPECT_FALSE(panel.SetRewardStart);
    RunSeconds(0.5f);
    EXPECT_FALSE(inTheRace.IsDestroyed()) << "the first press only completes the count";
    Press<BtnNext>();
    RunUntilMenus();
    EXPECT_EQ(BoardOnTop(), "LevelChooseBoard");
}

// Winning follows the first task alone, while stars and coins follow each task: a lost race with
// the second task done still has one star and offers the double. With no task done there is
// nothing to double, and on a television the offer is missing even with three stars.
TEST_F(GameOverBoardTest, LossWithoutTheFirstTaskStillShowsTheOthersAndNoTaskNoCountNoDouble) {
    struct Case {
        std::vector<bool> done;
        bool tv;
        int stars;
        bool doubleButton;
    };
    for (const Case& c : {Case{{false, true, false}, false, 1, true}, Case{{false, false, false}, false, 0, false},
                          Case{{true, true, true}, true, 3, false}}) {
        SCOPED_TRACE(c.stars);
        Client::Config()->TVMode = c.tv;
        Race(Level(101), c.done);
        GameOverBoard* board = GameOverBoard::Show();
        // Long enough for the panel, its first delay and three stars 0.6 s apart, 3.4 s in total,
        // so the same wait fits the cases with fewer stars.
        RunSeconds(1.1f + 0.5f + 0.6f * 3);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(board->TitleTxt->text(), c.done[0] ? "You win!" : "You lose");
        EXPECT_EQ(board->LossBtns->activeSelf(), !c.done[0]);
        EXPECT_EQ(StarsShown(*Panel()), c.stars);
        EXPECT_EQ(Panel()->goBtnDouble->activeSelf(), c.doubleButton);
        if (c.stars == 0) EXPECT_EQ(Panel()->RewardCoin->text(), "0");
        EXPECT_EQ(NextButtonsShown(), 1) << "one way on, won or lost";
        ModMenu::Ins()->Back();
        ModMenu::Ins()->Back();
        racersList.clear();
    }
}

TEST_F(GameOverBoardTest, ATutorialRaceHasNoPanelAndOnlyTheNextButton) {
    Race(AsMode(101, MatchMode::Guide), {});
    GameOverBoard* board = GameOverBoard::Show();
    RunSeconds(1.5f);
    EXPECT_EQ(Panel(), nullptr);
    // A tutorial race is always won (the hand-made race here does not carry its match mode).
    board->Win();
    EXPECT_EQ(board->TitleTxt->text(), "You win!");
    // The group named for a loss is shown after a win here too, with both upgrade buttons hidden,
    // which leaves next as the one way on.
    EXPECT_TRUE(board->LossBtns->activeSelf());
    EXPECT_FALSE(board->BtnUphero->activeSelf());
    EXPECT_FALSE(board->BtnUpbike->activeSelf());
    EXPECT_EQ(NextButtonsShown(), 1);
}

TEST_F(GameOverBoardTest, TheDoubledTotalIsGrantedAfterTheVideoAndCountedOnTo) {
    MatchInfoPtr level = Level(101);
    Race(level, {true, false, false});
    GameOverBoard::Show();
    RunSeconds(1.1f + 0.6f + 0.5f);
    UIGameOverInfoNormal& panel = *Panel();
    // Ends the running count at once, so the text stands at the plain total before the double
    // button is pressed.
    panel.SetRewardImmediately();
    const int total = TaskCoins(*level, 0);
    const int video = Client::System()->GetMiscValue<int>("Ads.GameReward.End");
    // The balance is read before the video is asked for. The later check expects the tasks' total
    // and the configured extra to arrive together, and nothing until the video is reported as
    // watched.
    const int coins = static_cast<int>(Client::Item()->Coin()->Amount());
    auto host = VideoHost();
    panel.BtnDouble();
    ASSERT_EQ(host->CallsOf("showVideoAds").size(), 1u);
    RunSeconds(0.1f);
    EXPECT_TRUE(panel.goBtnDouble->activeSelf()) << "nothing before the video was watched";
    FinishVideo(*host);
    RunSeconds(0.1f);
    EXPECT_FALSE(panel.goBtnDouble->activeSelf());
    EXPECT_EQ(static_cast<int>(Client::Item()->Coin()->Amount()), coins + total + video);
    // The wait grows with the amount still to be counted: an extra of 60 gives 1.5 s. The text
    // runs on from the total already shown instead of starting again at zero.
    RunSeconds(float(video) / 60.0f + 0.5f);
    EXPECT_EQ(panel.RewardCoin->text(), std::to_string(total + video));
}

// Starting at 3, the first screen makes 4, the next would make 5 and resets to 0, and the one
// after makes 1. On the other level the count goes from 1 straight back to 0.
TEST_F(GameOverBoardTest, EveryResultScreenCountsAPlayAndTheFifthOrTheThirdLevelAsksForARating) {
    // A reference to the live record, so the checks below see what each screen writes to it.
    UserInfo& user = Client::User()->UserInfo;
    user.PlayCount = 3;
    Race(Level(101), {true});
    GameOverBoard::Show();
    EXPECT_EQ(user.PlayCount, 4);
    GameOverBoard::Show();
    EXPECT_EQ(user.PlayCount, 0) << "the fifth asks and starts again";
    GameOverBoard::Show();
    EXPECT_EQ(user.PlayCount, 1);
    // The level of Index 2 of the first chapter asks every time.
    MatchInfoPtr second = Level(102);
    ASSERT_EQ(second->Data->Index, 2);
    // Replacing the game module's match is enough to change the level the result screen judges by;
    // no new race is built.
    Client::Game()->MatchInfo = second;
    GameOverBoard::Show();
    EXPECT_EQ(user.PlayCount, 0);
}

// Racing a championship match again from its result panel spends the match's stamina, and the
// panel shows it spent.
TEST_F(GameOverBoardTest, RacingAChampionshipAgainShowsTheStaminaItSpends) {
    MatchInfoPtr match = AsMode(101, MatchMode::Championship);
    // The row is copied before its stamina cost is changed, because the match points to shared
    // level data that other matches may use too.
    auto row = std::make_shared<MatchData>(*match->Data);
    row->NeedStamina = 5;
    match->Data = row;
    Race(match, {true});
    GameOverBoard::Show();
    RunSeconds(1.2f);
    // Found by type because Panel() casts to the normal panel and would give null for a
    // championship.
    auto* panel = Engine::FindObjectOfType<UIGameOverInfoChampion>();
    ASSERT_NE(panel, nullptr);
    ReduceStamina* mark = panel->ReduceStaminaEffect.get();
    ASSERT_NE(mark, nullptr) << "the panel's resource holds the stamina mark";
    ASSERT_NE(mark->Txt.get(), nullptr);
    EXPECT_FLOAT_EQ(mark->Twa->alpha(), 0.0f) << "hidden until stamina is spent";

    panel->OnBtnAgainClick();
    // The text is set by the click itself, while the mark fades in over the following frames,
    // hence the wait before its alpha is checked.
    EXPECT_EQ(mark->Txt->text(), "- 5");
    RunSeconds(0.3f);
    EXPECT_GT(mark->Twa->alpha(), 0.5f);
    EXPECT_TRUE(mark->gameObject()->activeInHierarchy());
}

// Each mode is left twice, once by next and once by restart, and both must land on the same board.
// Lobby entries are summed over the two exits, so the online case without a room expects 2, one
// for each.
TEST_F(GameOverBoardTest, ExitsGoToTheBoardOfTheMatchMode) {
    struct Case {
        MatchMode mode;
        bool roomUp;
        const char* board;  // where next, then restart, went back to
        int lobby;          // lobby entries, after the menu scene loaded
    };
    const std::vector<Case> cases{
        {MatchMode::Normal, false, "LevelChooseBoard", 0},
        {MatchMode::Championship, false, "ChampionshipDetailBoard", 0},
        // A challenge race's restart leaves for the challenge board like its next.
        {MatchMode::Challenge, false, "ChallengeBoard", 0},
        {MatchMode::OnlineRandom, false, "NetMatchBoard", 0},
        {MatchMode::Online, true, "OnlineRoomBoard", 0},
        // The room is gone: out of the track first, then the online-mode chooser and the lobby.
        {MatchMode::Online, false, "ChooseOnlineMode", 2},
        {MatchMode::Guide, false, "MainBoard", 0},
    };
    // The online room, its connection up or down.
    std::vector<VantorTest::FakeLink*> links;
    auto* lobby = Engine::GameObject::Create("Lobby")->AddComponent<Game::Lobby>();
    // The factory has to be set before the next frame, in which the lobby makes its two links. The
    // second of them decides in the cases below whether the room is up.
    lobby->LinkFactory = [&links] {
        auto link = std::make_unique<VantorTest::FakeLink>();
        links.push_back(link.get());
        return link;
    };
    Engine::Runtime::RunFrame();
    ASSERT_EQ(links.size(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        links[1]->connected = c.roomUp;
        int lobbies = 0;
        bool menusAtLobby = true;
        VantorUI::UIEvents::LeftForLobby.Subscribe("test", [&] {
            ++lobbies;
            menusAtLobby = menusAtLobby && Engine::SceneManager::GetActiveScene().name() == "Garage";
        });
        std::vector<std::string> landed;
        for (bool next : {true, false}) {
            BoardsBehindTheRace();
            Race(AsMode(101, c.mode), {true});
            if (next)
                Press<BtnNext>();
            else
                Press<BtnRestart>();
            RunUntilMenus();
            landed.push_back(BoardOnTop());
            EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Garage");
            racersList.clear();
        }
        EXPECT_EQ(landed, (std::vector<std::string>{c.board, c.board}));
        EXPECT_EQ(lobbies, c.lobby);
        EXPECT_TRUE(menusAtLobby);
    }
}

class GameOverBoardWithMenusTest : public GameOverBoardTest {
protected:
    // Set before SetUp runs, as the fixture needs to know then whether to bring the menu boards.
    GameOverBoardWithMenusTest() { menuBoards = true; }
};

// After a normal race the hero board opens on top of the level board, so one step back must
// uncover it. After a challenge the same button ends on the challenge board with nothing above it.
TEST_F(GameOverBoardWithMenusTest, UpgradeButtonsLeaveThenOpenTheirBoardButNotFromAChallenge) {
    for (MatchMode m : {MatchMode::Normal, MatchMode::Challenge}) {
        SCOPED_TRACE(static_cast<int>(m));
        BoardsBehindTheRace();
        Race(AsMode(101, m), {true});
        auto* g = Engine::GameObject::Create("btn");
        auto* b = g->AddComponent<BtnStronger>();
        // The target is chosen before the click, because the handler reads it to know which board
        // to open.
        b->SeeWhat = BtnStronger::GoToSee::HeroBoard;
        Engine::PointerEventData e;
        b->OnPointerClick(e);
        RunUntilMenus();
        if (m == MatchMode::Normal) {
            EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"HeroBoard", "TopBoard"})) << "over the level board";
            ModMenu::Ins()->Back(false);
        }
        EXPECT_EQ(BoardOnTop(), m == MatchMode::Normal ? "LevelChooseBoard" : "ChallengeBoard");
        racersList.clear();
    }
}

}  // namespace
}  // namespace BoardTests

namespace BoardTests {
namespace {

// The challenge panel: the bike and weapon raced, and each reward of the first task counted from
// the tasks done in order (a task not done ends the count, whatever comes after it).
TEST_F(GameOverBoardTest, TheChallengePanelCountsTheRewardsOfTheTasksDoneInOrder) {
    MatchInfoPtr level = Level(101);
    const auto& tasks = level->Data->LevelTasks;
    ASSERT_EQ(tasks.size(), 3u);
    auto amount = [&](size_t i) { return std::to_string(TaskCoins(*level, i)); };
    struct Case {
        std::vector<bool> done;
        std::string first;
    };
    const Case cases[] = {{{false, true, true}, "0"}, {{true, false, true}, amount(0)}, {{true, true, false}, amount(1)}};
    for (const Case& c : cases) {
        Race(level, c.done);
        // The panel is shown directly without the result board around it, so none of the board's
        // delay has to be waited for.
        UIGameOverInfoChallenge* p = UIGameOverInfoChallenge::Show();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->rewardNum[0]->text(), c.first);
        EXPECT_EQ(p->BikeName->text(), Client::Bike()->Item(User().ChoosedBikeID())->Name);
        EXPECT_EQ(p->KillName->text(), "0");
        ModMenu::Ins()->Back(false);
    }
}

}  // namespace
}  // namespace BoardTests

namespace BoardTests {
namespace {

// The online panel over the random mode's module: rank and time, and after a win the mode's reward,
// granted and doubled once after a watched video.
class OnlinePanelTest : public GameOverBoardTest {
protected:
    OnlinePanelTest() {
        moreModules = [](Engine::GameObject* go) { go->AddComponent<ModOnline>(); };
    }
    void SetUp() override {
        GameOverBoardTest::SetUp();
        ScreensOnlineWiring::InstallRandomMode();
    }
    // A race of level 101's row under `mode` with five racers, the player `rank`th and its time
    // `time`, and the result screen's panel a second later.
    UIGameOverInfoOnline* Finish(MatchMode mode, int rank, float time) {
        BoardsBehindTheRace();
        MatchInfoPtr m = AsMode(101, mode);
        MakeRace(m, 5);
        Client::Game()->MatchInfo = m;
        // The player stands 5 above its step of 10 so that no two racers tie. For rank 2 it has
        // 995, the rivals before and after it 1000 and 980; for rank 5 it has 965, below the last
        // rival's 970.
        Player()->SetDistance(1000.0f - 10.0f * static_cast<float>(rank - 1) + 5.0f);
        for (int i = 1; i < static_cast<int>(racersList.size()); ++i)
            racersList[i]->SetDistance(1000.0f - 10.0f * static_cast<float>(i < rank ? i - 1 : i));
        Player()->SetRunTime(time);
        // The frame lets the places follow the new distances before the result screen reads them.
        Engine::Runtime::RunFrame();
        GameOverBoard::Show();
        RunSeconds(1.1f);
        GameOverBoard* b = GameOverBoard::Ins();
        return b ? dynamic_cast<UIGameOverInfoOnline*>(b->UIGameOverInfo.get()) : nullptr;
    }
    static int Coins() { return static_cast<int>(Client::Item()->Coin()->Amount()); }
    static int Shown(const std::vector<Engine::Ref<Engine::Text>>& nums) {
        int n = 0;
        for (const auto& t : nums) n += t->gameObject()->activeInHierarchy();
        return n;
    }
};

// Fifth of five in a room race is a loss, so the reward block and the double button stay hidden
// and the balance does not move.
TEST_F(OnlinePanelTest, ALostRoomRaceShowsRankAndTimeOnly) {
    const int coins = Coins();
    UIGameOverInfoOnline* panel = Finish(MatchMode::Online, 5, 83.5f);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(Player()->Rank(), 5);
    ASSERT_FALSE(mode->GetWinOrFail());
    EXPECT_EQ(panel->RankText->text(), "Rank 5");
    EXPECT_EQ(panel->TotalTime->text(), CommonUtil::GetFormatTime(83.5f));
    EXPECT_FALSE(panel->Reward->activeInHierarchy());
    EXPECT_FALSE(panel->goBtnDouble->activeInHierarchy());
    EXPECT_EQ(Coins(), coins);
}

TEST_F(OnlinePanelTest, AWonRandomRaceGrantsItsCoinsAndTheVideoDoublesThemOnce) {
    // The expected 100 coins belong to a racing match, so the test first makes sure that the
    // level's row has that game mode.
    ASSERT_EQ(Level(101)->Data->GameMode, GameMode::Racing);
    const int coins = Coins();
    UIGameOverInfoOnline* panel = Finish(MatchMode::OnlineRandom, 2, 61.0f);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->RankText->text(), "Rank 2");
    ASSERT_TRUE(panel->Reward->activeInHierarchy());
    EXPECT_EQ(panel->RewardNum[0]->text(), "x100");
    EXPECT_EQ(Shown(panel->RewardNum), 1) << "the slots beyond the list are hidden";
    EXPECT_FALSE(panel->RewardIcon[1]->gameObject()->activeInHierarchy());
    // The slot is the icon's parent. Its horizontal position is checked because the layout depends
    // on how many rewards are shown.
    auto* slot = panel->RewardIcon[0]->transform()->parent()->gameObject()->GetComponent<Engine::RectTransform>();
    EXPECT_FLOAT_EQ(slot->anchoredPosition().x, 0.0f) << "one reward stands in the middle";
    EXPECT_EQ(Coins(), coins + 100);
    ASSERT_TRUE(panel->goBtnDouble->activeInHierarchy());

    auto host = VideoHost();
    EXPECT_TRUE(Engine::EventSystem::Click(panel->goBtnDouble.get()));
    ASSERT_EQ(host->CallsOf("showVideoAds").size(), 1u);
    RunSeconds(0.1f);
    EXPECT_EQ(Coins(), coins + 100) << "nothing before the video was watched";
    FinishVideo(*host);
    RunSeconds(0.1f);
    EXPECT_EQ(panel->RewardNum[0]->text(), "x200");
    EXPECT_EQ(Coins(), coins + 200);
    EXPECT_FALSE(panel->goBtnDouble->activeInHierarchy());
    // A second report (a second video asked for before the first ended) grants nothing more.
    panel->BtnDouble();
    EXPECT_EQ(host->CallsOf("showVideoAds").size(), 1u);

    // Next goes back to the random match board.
    Engine::GameObject* next = nullptr;
    // Without the argument for inactive objects, the search covers the active buttons, and the
    // last one found is clicked.
    for (BtnNext* b : panel->gameObject()->GetComponentsInChildren<BtnNext>()) next = b->gameObject();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(Engine::EventSystem::Click(next));
    RunUntilMenus();
    EXPECT_EQ(BoardOnTop(), "NetMatchBoard");
}

// The win is granted as on a phone, since that does not depend on the video. Just the offer to
// double is left out, because the remote is on before the panel is made.
TEST_F(OnlinePanelTest, InTVModeTheRewardIsGrantedButNeverOfferedDoubled) {
    RemoteOn();
    const int coins = Coins();
    UIGameOverInfoOnline* panel = Finish(MatchMode::OnlineRandom, 1, 50.0f);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_TRUE(panel->Reward->activeInHierarchy());
    EXPECT_FALSE(panel->goBtnDouble->activeInHierarchy());
}

}  // namespace
}  // namespace BoardTests
