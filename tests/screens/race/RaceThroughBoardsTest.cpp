// A whole race through its boards on the game as it boots: the preparation board's start, the
// countdown board, the HUD group, a pause through the pause dialog and a resume that keeps the HUD's
// state, the finish, and the rank dialog over the finished race. The computer rides the player's
// bike; the player's hands are the clicks on the boards' buttons. And the rivals' names: one a match
// leaves unnamed is drawn from the word list under the race's seed, none repeats on the grid, and the
// labels over the bikes show the standings' names, never an object's.
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "client/Client.h"
#include "client/Wiring.h"
#include "client/ModEventManager.h"
#include "client/ModGame.h"
#include "client/records/ModStamina.h"
#include "client/records/ModUser.h"
#include "engine/android/DesktopHost.h"
#include "engine/core/Time.h"
#include "race/hud/BikeLabels.h"
#include "engine/ui/Graphic.h"
#include "engine/math/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "progression/ModMatch.h"
#include "progression/Wiring.h"
#include "race/bike/BikeManager.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/Wiring.h"
#include "screens/race/Wiring.h"
#include "screens/race/dialogs/PauseDialog.h"
#include "screens/race/dialogs/RankDialog.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "screens/race/panels/UIRaceInfo.h"
#include "screens/race/prepare/GamePrepareBoard.h"
#include "screens/race/tips/GameTip.h"
#include "services/Wiring.h"
#include "services/native/ModNative.h"
#include "ui/Wiring.h"
#include "ui/layers/Layers.h"
#include "ui/scenes/SceneSwitch.h"

namespace {

using GameClient::Client;
using GameClient::EventEnum;
using namespace GameUI;

class RaceThroughBoardsTest : public BootedGameTest {
protected:
    // The object at `path` below an instance of the top group.
    static bool ClickIn(size_t item, const std::string& path) {
        auto group = ModMenu::Ins()->TopGroup();
        Engine::GameObject* g = group ? group->Instance(item) : nullptr;
        Engine::Transform* t = g ? g->transform()->Find(path) : nullptr;
        return t && Engine::EventSystem::Click(t->gameObject());
    }
    static Game::RacerInfo* Player() {
        Game::BikeManager* bm = Game::BikeManager::Ins();
        Game::BikeBase* bike = bm ? bm->CurrentBike() : nullptr;
        return bike ? bike->racerInfo() : nullptr;
    }
    struct Grid {
        std::vector<std::string> standings, labels;
    };
    // A race of match 101 with eight racers: the data's three rivals, then four more it does not name.
    static Grid Race(int seed) {
        auto row = std::make_shared<GameClient::MatchData>(*GameClient::ModMatch::Current()->GetMatch(101));
        const auto base = row->EnemyDatas;
        for (size_t i = 0; i < 4; ++i) {
            row->EnemyDatas.push_back(base[i % base.size()]);
            row->EnemyDatas.back().Nickname.clear();
        }
        // A new track scene: the last race's bikes are gone first.
        const Engine::Ref<Game::BikeManager> last(Game::BikeManager::Ins());
        Engine::Random::InitState(seed);
        Client::Game()->StartGame(std::make_shared<GameClient::MatchInfo>(row));
        Grid grid;
        EXPECT_TRUE(RunUntil(
            [&last] {
                Game::BikeManager* bm = Game::BikeManager::Ins();
                return !last && bm && bm->Bikes.size() == 8 && bm->Bikes.back()->GetComponent<Game::DisplayHud>();
            },
            900));
        for (const auto& racer : Game::BikeManager::Ins()->Bikes) {
            grid.standings.push_back(racer->info ? racer->info->DisplayName() : "");
            const Game::DisplayHud* label = racer->GetComponent<Game::DisplayHud>();
            const Game::HUDText* text = label ? label->hud.get() : nullptr;
            grid.labels.push_back(text && text->NameText ? text->NameText->text() : "");
        }
        return grid;
    }
    // Every name the shipped English list can make.
    static std::set<std::string> EnglishNames() {
        std::ifstream file(std::string(VANTOR_ASSETS_DIR) + "/en-US/NickNameLibrary.txt");
        std::vector<std::string> first, second;
        for (std::string line; std::getline(file, line);) {
            const size_t comma = line.find(',');
            first.push_back(line.substr(0, comma));
            second.push_back(line.substr(comma + 1));
        }
        std::set<std::string> names;
        for (const auto& a : first)
            for (const auto& b : second) names.insert(a + b);
        return names;
    }

    std::vector<std::string> boards;
};

TEST_F(RaceThroughBoardsTest, PrepareCountDownRacePauseResumeFinishAndStandings) {
    Engine::SceneManager::LoadScene("Boot");
    ASSERT_TRUE(RunUntil([] { return Client::IsInited() && !LoadingBoard::Ins(); }, 1200)) << "the game was entered";
    Client::EventMgr()->AddListener(EventEnum::UI_EnterMenu, [this](EventEnum, const GameClient::EventArgs& a) {
        if (!a.empty())
            if (const auto* name = std::any_cast<std::string>(&a[0])) boards.push_back(*name);
    });

    // Preparation: the start spends the stamina, closes the board and starts the race.
    GameClient::MatchInfoPtr level = GameClient::ModMatch::Current()->GetMatchInfo(101);
    const int stamina = Client::User()->UserInfo.Stamina->NowValue();
    ASSERT_GE(stamina, level->Data->NeedStamina);
    ASSERT_NE(ModMenu::Ins(), nullptr);
    ASSERT_NE(GamePrepareBoard::Show(level, false), nullptr);
    ASSERT_TRUE(ClickIn(0, "Bottom/Start"));
    EXPECT_EQ(Client::User()->UserInfo.Stamina->NowValue(), stamina - level->Data->NeedStamina);
    EXPECT_EQ(GamePrepareBoard::GroupIns, nullptr);
    EXPECT_EQ(Client::Game()->MatchInfo, level);

    // The track loads; the computer takes the player's bike; the fly-by shows the countdown board.
    ASSERT_TRUE(RunUntil([] { return Player() != nullptr; }, 600));
    Game::BikeManager::Ins()->SetBikeAsAi(Game::BikeManager::Ins()->CurrentBike(), 5);
    ASSERT_TRUE(RunUntil([] { return CountDownBoard::Ins() && CountDownBoard::Ins()->gameObject()->activeInHierarchy(); },
                         600));
    ASSERT_TRUE(RunUntil([] { return GamePlayBoard::Ins() != nullptr; }, 1200)) << "the HUD at GO";
    Game::GameModeBase* mode = Game::GameModeBase::Ins();
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
    GamePlayBoard* hud = GamePlayBoard::Ins();
    auto group = ModMenu::Ins()->TopGroup();
    ASSERT_EQ(group->size(), 3u);
    EXPECT_EQ(group->Instance(0)->name(), "GamePlayBoard(Clone)");
    EXPECT_EQ(group->Instance(1)->name(), "RaceInfo_Racing(Clone)");
    EXPECT_EQ(group->Instance(2)->name(), "GameTip(Clone)");
    EXPECT_TRUE(GamePlayBoard::Inited);
    // The tutorial's paths reach the HUD whatever pages lie below it.
    EXPECT_NE(Engine::GameObject::Find("UI/Modules/Menu/Group/GamePlayBoard(Clone)/N2oBar"), nullptr);
    EXPECT_NE(Engine::GameObject::Find("UI/Modules/Menu/Group/RaceInfo_Racing(Clone)/Rank"), nullptr);

    // Some racing, then a pause through the HUD's pause button.
    Engine::Runtime::RunFrames(60 * 20);
    auto* panel = dynamic_cast<UIRaceInfoRacing*>(hud->RaceInfo.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rank->text(), std::to_string(Player()->Rank()) + "/" + std::to_string(level->PlayerNum()));
    const float bar = hud->NitrogenProgress->fillAmount();
    const float runTime = Player()->RunTime();
    const size_t wrongWay = Player()->OnWrongDirection.size();
    ASSERT_TRUE(ClickIn(0, "Pause"));
    EXPECT_EQ(mode->State, Game::GameState::Pause);
    EXPECT_EQ(GamePlayBoard::Ins(), nullptr);
    Engine::Runtime::RunFrames(120);
    EXPECT_FLOAT_EQ(Player()->RunTime(), runTime) << "the race stands still behind the dialog";
    ASSERT_TRUE(ClickIn(1, "BtnResume"));
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
    ASSERT_EQ(GamePlayBoard::Ins(), hud);
    EXPECT_FLOAT_EQ(hud->NitrogenProgress->fillAmount(), bar);
    EXPECT_EQ(hud->RaceInfo.get(), panel);
    EXPECT_EQ(Player()->OnWrongDirection.size(), wrongWay);

    // The finish: HUD and panel go, the finish tip stays.
    ASSERT_TRUE(RunUntil([] { return Player()->IsFinish(); }, 60 * 400)) << "the computer finishes the race";
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    ASSERT_NE(GameTip::Ins(), nullptr);
    EXPECT_TRUE(GameTip::Ins()->GameOverTip->activeSelf());
    EXPECT_EQ(GameTip::Ins()->GameOverTextRank->text(), std::to_string(Player()->Rank()));

    // The standings: the finished racers, then those still riding, bound again as places change.
    RankDialog* ranks = RankDialog::Show();
    ASSERT_NE(ranks, nullptr);
    Game::RaceManager* rm = Game::RaceManager::Ins();
    ASSERT_EQ(ranks->RankList.size(), static_cast<size_t>(rm->PlayerNum()));
    auto expected = [rm](size_t i) -> const Game::RacerInfo* {
        return i < rm->FinishList.size() ? rm->FinishList[i] : rm->PlayerList[i - rm->FinishList.size()];
    };
    for (size_t i = 0; i < ranks->RankList.size(); ++i) EXPECT_EQ(ranks->RankList[i]->Racer(), expected(i)) << i;
    Engine::Runtime::RunFrames(60 * 5);
    for (size_t i = 0; i < ranks->RankList.size(); ++i) EXPECT_EQ(ranks->RankList[i]->Racer(), expected(i)) << i;

    const std::vector<std::string> order{"GamePrepareBoard", "CountDownBoard", "GamePlayBoard", "PauseDialog",
                                         "RankDialog"};
    std::vector<std::string> seen;
    for (const std::string& b : boards)
        if (std::find(order.begin(), order.end(), b) != order.end() && (seen.empty() || seen.back() != b))
            seen.push_back(b);
    EXPECT_EQ(seen, order);
}

TEST_F(RaceThroughBoardsTest, RivalsCarryDistinctNamesFromTheListUnderTheRacesSeed) {
    Engine::SceneManager::LoadScene("Boot");
    ASSERT_TRUE(RunUntil([] { return Client::IsInited() && !LoadingBoard::Ins(); }, 1200));
    const Grid first = Race(5);
    ASSERT_EQ(first.standings.size(), 8u);
    EXPECT_EQ(first.labels, first.standings) << "the labels over the bikes";
    const std::set<std::string> distinct(first.standings.begin(), first.standings.end());
    EXPECT_EQ(distinct.size(), 8u) << ::testing::PrintToString(first.standings);
    const std::set<std::string> library = EnglishNames();
    int drawn = 0;
    for (const std::string& name : first.standings) {
        EXPECT_EQ(name.find("(Clone)"), std::string::npos) << name;
        drawn += library.count(name) > 0;
    }
    EXPECT_EQ(drawn, 5) << "the five rivals the match leaves unnamed: " << ::testing::PrintToString(first.standings);
    EXPECT_TRUE(distinct.count("Blaze") && distinct.count("Dusty")) << "the match's own names stay";

    EXPECT_EQ(Race(5).standings, first.standings) << "one seed, one set of names";
    EXPECT_NE(Race(6).standings, first.standings);
}

}  // namespace
