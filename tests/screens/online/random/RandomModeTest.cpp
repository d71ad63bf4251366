/*
 * Checks the random online mode from its data up to its screens: the matches that ModOnline makes,
 * the prepare dialog that fills six slots, and the board that lists the modes. Time passes only by
 * running frames, so delays are checked by counting frames at 60 a second. Where chance decides
 * the course of matching, the match is made first and the random source is seeded last, just
 * before the dialog opens. The board tests then go through the whole path, from opening the board
 * to the prepare dialog of the chosen mode, once by button and once by remote keys.
 */
#include <algorithm>
#include <cmath>

#include "RandomModeFixture.h"
#include "client/DataDef.h"
#include "client/ModGame.h"
#include "client/ModConfig.h"
#include "client/ModScene.h"
#include "client/records/ModUser.h"
#include "services/ServicesEvents.h"
#include "engine/input/Input.h"
#include "online/game/Lobby.h"
#include "online/game/OnlineEvents.h"
#include "ui/UISeams.h"
#include "ui/focus/FocusManager.h"

namespace OnlineScreenTests {
namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class ModOnlineTest : public RandomModeFixture {};

// Timing is not among the offered modes and has no reward, yet a match can still be asked for. It
// runs through the same loop to cover the case without opponents.
TEST_F(ModOnlineTest, TheOfferedModesTheirCoinRewardAndAMatchOfFiveRandomOpponents) {
    ASSERT_NE(Online(), nullptr);
    EXPECT_EQ(Online()->GetMatchMode(), (std::vector<GameMode>{GameMode::Racing, GameMode::RacingProp,
                                                               GameMode::Elimination, GameMode::EliminationProp}));
    EXPECT_EQ(Online()->GetReward(GameMode::Timing), nullptr);
    const int heroCap = Client::Hero()->MaxLevel(), bikeCap = Client::Bike()->LevelMax();
    // A fixed seed makes the drawn scenes and opponents repeat from run to run, so a failure can
    // be reproduced.
    Engine::Random::InitState(7);
    for (GameMode mode : {GameMode::Racing, GameMode::RacingProp, GameMode::Elimination, GameMode::EliminationProp,
                          GameMode::Timing}) {
        SCOPED_TRACE(static_cast<int>(mode));
        if (mode != GameMode::Timing) {
            const auto* rewards = Online()->GetReward(mode);
            ASSERT_NE(rewards, nullptr);
            ASSERT_EQ(rewards->size(), 1u);
            EXPECT_EQ((*rewards)[0].ID, 1001);
            EXPECT_EQ((*rewards)[0].Amount, 100);
        }
        MatchInfoPtr match = Online()->GetMatchInfo(mode, MatchMode::OnlineRandom);
        ASSERT_TRUE(match && match->Data && match->Data->Scene);
        const MatchData& d = *match->Data;
        const SceneData& scene = *d.Scene;
        EXPECT_EQ(d.ID, -1);
        EXPECT_EQ(d.GameMode, mode);
        EXPECT_EQ(match->MatchMode, MatchMode::OnlineRandom);
        EXPECT_TRUE(Holds(scene.RaceLines, d.RaceLine));
        EXPECT_TRUE(d.Turn == 1 || d.Turn == 2);
        const bool prop = mode == GameMode::RacingProp || mode == GameMode::EliminationProp;
        // The object line must come from the list that fits the mode: Timing has its own, the two
        // prop modes share PropObjLines, and Racing and Elimination share RaceObjLines.
        EXPECT_TRUE(Holds(mode == GameMode::Timing ? scene.TimingObjLines : prop ? scene.PropObjLines : scene.RaceObjLines,
                          d.ObjLine));
        const auto& enemies = match->Enemys();
        ASSERT_EQ(enemies.size(), mode == GameMode::Timing ? 0u : 5u) << "Timing has no opponents";
        for (size_t i = 0; i < enemies.size(); ++i) {
            const PlayerInfo& p = *enemies[i];
            // Spawn places follow the order of the list, 0 to 4, with no gaps or repeats.
            EXPECT_EQ(p.SpawnPos, static_cast<int>(i));
            EXPECT_FALSE(p.NickName.empty()) << "named from the name library";
            EXPECT_FALSE(p.IsPlayer);
            EXPECT_GE(p.AI, 1);
            EXPECT_LE(p.AI, 5);
            ASSERT_TRUE(p.ChoosedHero && p.ChoosedBike && p.ChoosedWeapon);
            EXPECT_GE(p.ChoosedHero->Level, 1);
            // The cap itself is never expected: with a cap of 10, levels 1 to 9 would pass. The
            // bike's four upgrades below follow the same rule.
            EXPECT_LE(p.ChoosedHero->Level, heroCap - 1);
            for (BikeUpgradeType t : {BikeUpgradeType::LimitNormalSpeed, BikeUpgradeType::LimitBoostSpeed,
                                      BikeUpgradeType::Power, BikeUpgradeType::DriftReduce}) {
                EXPECT_GE(p.ChoosedBike->Level(t), 1);
                EXPECT_LE(p.ChoosedBike->Level(t), bikeCap - 1);
            }
            EXPECT_EQ(p.ChoosedWeapon->Amount(), 1);
            ASSERT_EQ(p.EquipedProps.size(), 1u);
            // An amount of zero is valid: the opponent still has its one prop entry, only with
            // nothing left in it.
            EXPECT_GE(p.EquipedProps[0]->Amount(), 0);
            EXPECT_LE(p.EquipedProps[0]->Amount(), 4);
        }
    }
    // Checked after all the matches, when the twenty opponents of the four offered modes have been
    // given their props.
    EXPECT_FALSE(Client::Prop()->IsDirty()) << "computer players' props are never saved";
}

TEST_F(ModOnlineTest, TheNetworkIsCheckedEveryFiveUnscaledSecondsOnlyWhileOnline) {
    int disabled = 0;
    Online()->OnNetworkDisable = [&] { ++disabled; };
    // The network is off from the start, so a check made too early would show up in the count.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    RunSeconds(6);
    EXPECT_EQ(disabled, 0) << "no check before the board is open";
    Engine::Time::SetTimeScale(0.25f);  // the check follows real time, not the race clock
    Online()->StartOnline();
    // 294 frames, just short of the 300 that make five seconds. The next 12 frames cross that
    // mark, while the scaled clock has only reached about 1.3 seconds.
    RunSeconds(4.9f);
    EXPECT_EQ(disabled, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(disabled, 1);
    RunSeconds(5);
    EXPECT_EQ(disabled, 2);
    Online()->StopOnline();
    // Long enough for two more checks, so an interval still running after the stop would be seen.
    RunSeconds(11);
    EXPECT_EQ(disabled, 2);
    // A direct check works even while the online mode is stopped. This failing one also calls
    // OnNetworkDisable, which brings the count to 3, and the successful one after it adds nothing.
    EXPECT_FALSE(Online()->CheckNetwork());
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Online()->CheckNetwork());
    EXPECT_EQ(disabled, 3);
}

TEST_F(ModOnlineTest, TheLobbysComputerPlayersAreTheRandomModesPlayers) {
    Engine::GameObject* go = Engine::GameObject::Create("Lobby");
    go->SetActive(false);  // not started: no session is opened
    auto* lobby = go->AddComponent<Game::Lobby>();
    // The object is inactive, so the test itself puts the lobby in Ins, and does so before raising
    // JoinedLobby. After that event the lobby's RandomPlayerInfo must be filled.
    Game::Lobby::Ins = lobby;
    Game::OnlineEvents::JoinedLobby();
    ASSERT_TRUE(lobby->RandomPlayerInfo);
    PlayerInfoPtr robot = lobby->RandomPlayerInfo();
    ASSERT_NE(robot, nullptr);
    EXPECT_FALSE(robot->NickName.empty());
    EXPECT_TRUE(robot->ChoosedHero && robot->ChoosedBike && robot->ChoosedWeapon);
    // Ins is cleared before the object is destroyed, so the static does not keep pointing at a
    // dead lobby.
    Game::Lobby::Ins = nullptr;
    Engine::Destroy(go);
}

class RandomPrepareTest : public RandomModeFixture {
protected:
    // Makes a Racing match and overrides its stamina price. The default of 0 lets a test go
    // through matching without regard to the stamina left.
    MatchInfoPtr Match(int needStamina = 0) {
        MatchInfoPtr m = Online()->GetMatchInfo(GameMode::Racing, MatchMode::OnlineRandom);
        m->Data->NeedStamina = needStamina;
        return m;
    }
    static std::string SlotName(RandomNetPrepareDialog* d, int i) { return d->Players[i]->Name->text(); }
    // A slot counts as filled when its icon's object is active. An empty slot still has a name
    // text, so the name alone does not tell.
    static bool SlotFilled(RandomNetPrepareDialog* d, int i) { return d->Players[i]->Icon->gameObject()->activeSelf(); }
};

// Each case in its own run: a started race takes the menus over.
class RandomMatchingTest : public RandomPrepareTest, public testing::WithParamInterface<int> {};

// The parameter is the number of opponents present when the dialog opens. With 2, slots 0 and 1
// hold opponents, slot 2 the player, and slots 3 to 5 wait, so the count starts at 3.
TEST_P(RandomMatchingTest, SlotsFillTwoToSixWholeSecondsApartThenTheStaminaIsTakenAndTheRaceStartsASecondLater) {
    const std::string self = Client::User()->UserInfo.Setting->Nickname();
    {
        const int already = GetParam();
        SetStamina(10);
        // Made before seeding, because making a match draws random values too and would move the
        // source past the prepared draw.
        MatchInfoPtr match = Match(3);
        SeedForAlreadyIn(already);
        RandomNetPrepareDialog* d = RandomNetPrepareDialog::Show(match);
        ASSERT_NE(d, nullptr) << log.Entries().size();
        EXPECT_EQ(d->NowPlayerCount, already + 1);
        EXPECT_TRUE(d->isMatching);
        EXPECT_EQ(d->Tip->text(), Text("NETPREPAREDIALOG_SHOWTIP"));
        EXPECT_EQ(d->Mode->text(), DataDef::GameModeName(GameMode::Racing));
        EXPECT_FALSE(d->BtnChangeRoom->gameObject()->activeSelf()) << "hidden when the dialog opens";
        for (int i = 0; i < already; ++i) EXPECT_EQ(SlotName(d, i), match->Enemys()[i]->NickName);
        EXPECT_EQ(SlotName(d, already), self) << "the player's own slot";
        for (int i = already + 1; i < 6; ++i) {
            EXPECT_FALSE(SlotFilled(d, i));
            EXPECT_EQ(SlotName(d, i), Text("NETPLAYERITEM_SETACTIVE"));
        }

        std::vector<int> fills;
        int frame = 0, full = -1, started = -1;
        // The limit is 2400 frames, or 40 seconds. The longest expected course, five gaps of six
        // seconds and the last second before the race, takes 31, so reaching the limit means that
        // the race never started.
        for (int count = d->NowPlayerCount; frame < 60 * 40 && started < 0; ++frame) {
            Engine::Runtime::RunFrame();
            if (d->NowPlayerCount != count) {
                count = d->NowPlayerCount;
                fills.push_back(frame);
                if (count == 6) {
                    full = frame;
                    EXPECT_FALSE(d->isMatching);
                    // Read in the very frame that fills the sixth slot: 10 less the price of 3
                    // leaves 7, before the race has started.
                    EXPECT_EQ(Stamina(), 7) << "taken at the end of matching";
                    EXPECT_FALSE(d->BtnChangeRoom->Btn->enabled());
                }
            }
            // The race counts as started once the game module holds this very match.
            if (Client::Game()->MatchInfo == match) started = frame;
        }
        // One entry for each change of the count: 4 already in leaves one arrival, 2 leaves three,
        // and none leaves five. Two opponents arriving in one frame would make the list too short.
        ASSERT_EQ(fills.size(), static_cast<size_t>(5 - already)) << "one opponent at a time up to six";
        // Frames are numbered from 0, so starting at -1 makes the first gap a true count of
        // frames: an arrival in frame 119 gives a gap of 120, two seconds.
        int last = -1;
        for (int f : fills) {
            const int gap = f - last;
            const int seconds = static_cast<int>(std::lround(gap / 60.0));
            EXPECT_GE(seconds, 2);
            EXPECT_LE(seconds, 6);
            // One frame either way is allowed for the adding up of frame times: a gap of 181
            // passes as three seconds, while 182 fails.
            EXPECT_LE(std::abs(gap - seconds * 60), 1) << "whole seconds apart";
            last = f;
        }
        // The player's own slot shifts the later ones by one: with 2 already in, slot 3 shows the
        // third opponent, index 2.
        for (int i = already + 1; i < 6; ++i) EXPECT_EQ(SlotName(d, i), match->Enemys()[i - 1]->NickName);
        ASSERT_GE(started, 0);
        EXPECT_LE(std::abs(started - full - 60), 1) << "the race starts one second after the last slot";
    }
}

// Four players already in: one more arrives; none: five arrive one by one.
INSTANTIATE_TEST_SUITE_P(AlreadyIn, RandomMatchingTest, testing::Values(4, 0, 2));

// Stamina of 2 against a price of 3: matching still runs to its end, and only then is the shortage
// found.
TEST_F(RandomPrepareTest, TooLittleStaminaAtTheEndOfMatchingShowsTheTipAndTheShopTakesNothingAndFreesTheButton) {
    std::vector<IAPType> wanted;
    ServicesEvents::SupplyWanted.Subscribe("test", [&](IAPType t) { wanted.push_back(t); });
    SetStamina(2);
    MatchInfoPtr match = Match(3);
    // With four already in, one opponent is missing. It comes after six seconds at most, so the
    // 6.5 seconds run below are enough for any draw.
    SeedForAlreadyIn(4);
    RandomNetPrepareDialog* d = RandomNetPrepareDialog::Show(match);
    ASSERT_NE(d, nullptr);
    RunSeconds(6.5f);
    EXPECT_EQ(d->NowPlayerCount, 6);
    EXPECT_FALSE(d->isMatching);
    EXPECT_EQ(Toast(), Text("GAMEUI_CHAMPIONSHIPDETAILBOARD_ONENTERPREPARE_3"));
    // The whole list is compared, so a second request for the shop would fail as well.
    EXPECT_EQ(wanted, std::vector<IAPType>{IAPType::Stamina}) << "the stamina shop";
    EXPECT_TRUE(d->BtnChangeRoom->Btn->enabled());
    EXPECT_EQ(Stamina(), 2);
    // Goes well past the one second after which a paid match would have started its race.
    RunSeconds(2);
    EXPECT_NE(Client::Game()->MatchInfo, match) << "no race";
    EXPECT_TRUE(d->gameObject()->activeInHierarchy()) << "the dialog stays";
    ServicesEvents::SupplyWanted.Unsubscribe("test");
}

TEST_F(RandomPrepareTest, AChangeOfRoomRenamesTheOpponentsAndMatchesAgain) {
    MatchInfoPtr match = Match();
    SeedForAlreadyIn(4);
    RandomNetPrepareDialog* d = RandomNetPrepareDialog::Show(match);
    ASSERT_NE(d, nullptr);
    // Names and heroes are noted now, because the same match is read again after the change of
    // room.
    std::vector<std::string> before;
    std::vector<HeroInfoPtr> heroes;
    for (const auto& p : match->Enemys()) {
        before.push_back(p->NickName);
        heroes.push_back(p->ChoosedHero);
    }
    // Shorter than the least gap of two seconds, so the fifth opponent is still on the way when
    // the room is changed.
    RunSeconds(1);
    d->OnBtnChangeRoomClick();
    Engine::Runtime::RunFrame();
    ASSERT_NE(WaittingTip::Ins(), nullptr);
    EXPECT_EQ(WaittingTip::Ins()->Tip->text(), Text("NETPREPAREDIALOG_ONBTNCHANGEROOMCLICK"));
    int renamed = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // The comparison adds 0 or 1, and at least 4 of the 5 names must differ. Heroes are
        // compared by pointer, so a new hero with equal values still counts as new.
        renamed += match->Enemys()[i]->NickName != before[i];
        EXPECT_NE(match->Enemys()[i]->ChoosedHero, heroes[i]) << "a new hero";
    }
    EXPECT_GE(renamed, 4) << "new names (two draws may meet)";
    // 33 frames, enough for the waiting tip to go and the second matching to begin.
    RunSeconds(0.55f);
    EXPECT_EQ(WaittingTip::Ins(), nullptr);
    EXPECT_TRUE(d->isMatching);
    // The count includes the player, so the opponents fill the slots below count - 1. After the
    // new draw that may be none, and then the loop checks nothing.
    for (int i = 0; i < d->NowPlayerCount - 1; ++i) EXPECT_EQ(SlotName(d, i), match->Enemys()[i]->NickName);
    // The first matching was stopped: its last opponent does not arrive in its old time.
    RunSeconds(1.5f);
    // 184 frames have passed since the dialog opened (60, 1, 33 and 90), so an arrival left over
    // from the first matching and due after two or three seconds would have happened by now.
    EXPECT_LT(d->NowPlayerCount, 6);
}

class NetMatchBoardTest : public RandomModeFixture {};

TEST_F(NetMatchBoardTest, TheBoardListsTheModesWithTheirRewardAndChecksTheNetworkWhileOpen) {
    NetMatchBoard::Show();
    Engine::Runtime::RunFrame();
    NetMatchBoard* b = NetMatchBoard::Ins();
    ASSERT_NE(b, nullptr);
    // The group must be reachable both through the static and by the board's name, since other
    // screens look it up through the StoredGroup seam.
    EXPECT_EQ(VantorUI::UISeams::StoredGroup("NetMatchBoard"), NetMatchBoard::GroupIns);
    EXPECT_EQ(ModMenu::Ins()->TopGroup(), NetMatchBoard::GroupIns);
    EXPECT_TRUE(Online()->InOnlineMode());
    ASSERT_EQ(b->Cells.size(), 4u);
    for (size_t i = 0; i < b->Cells.size(); ++i) {
        NetMatchItem* c = b->Cells[i].get();
        // Cells keep the order of GetMatchMode, which is why the index 2 pressed further down
        // stands for Elimination.
        EXPECT_EQ(c->mode, Online()->GetMatchMode()[i]);
        EXPECT_EQ(c->Name->text(), DataDef::GameModeName(c->mode));
        EXPECT_NE(c->Img->texture(), nullptr) << "the picture net" << static_cast<int>(c->mode);
        EXPECT_TRUE(c->RewardImg[0]->gameObject()->activeSelf());
        EXPECT_NE(c->RewardImg[0]->sprite(), nullptr) << "the coin icon";
        EXPECT_EQ(c->RewardNum[0]->text(), "x100");
        // The mode has a single reward, so the second and third places are hidden, picture and
        // number alike.
        for (int hidden : {1, 2}) {
            EXPECT_FALSE(c->RewardImg[hidden]->gameObject()->activeSelf());
            EXPECT_FALSE(c->RewardNum[hidden]->gameObject()->activeSelf());
        }
    }

    // The network goes: the next check's dialog, whose button returns to the board.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    // 306 frames, just over one interval of five seconds, so one check falls due after the network
    // is lost.
    RunSeconds(5.1f);
    VantorUI::UIGroupPtr top = ModMenu::Ins()->TopGroup();
    // The dialog is looked for as the last item of the top group. Without a top group the pointer
    // stays null and the assertion below reports it.
    auto* dialog = top ? top->Get<CommonDialog>(top->size() - 1) : nullptr;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Content->text(), Text("GAMEUI_MAINMENUBOARD_ONBTNNETMATCHCLICK_4"));
    dialog->BtnConfirm->onClick.Invoke();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(ModMenu::Ins()->TopGroup(), NetMatchBoard::GroupIns);

    // With the network back, later checks cannot lay their dialog over the screens that follow.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    // A mode's click: the waiting tip, then the prepare dialog of that mode.
    b->Cells[2]->Btn->Press();
    Engine::Runtime::RunFrame();
    EXPECT_NE(WaittingTip::Ins(), nullptr);
    // The prepare dialog does not open in the frame of the click: the tip is seen first, and 18
    // more frames bring the dialog.
    RunSeconds(0.3f);
    ASSERT_NE(RandomNetPrepareDialog::Ins(), nullptr);
    EXPECT_TRUE(RandomNetPrepareDialog::Ins()->gameObject()->activeInHierarchy());
    EXPECT_EQ(RandomNetPrepareDialog::Ins()->CurrentMode, GameMode::Elimination);
    EXPECT_EQ(RandomNetPrepareDialog::Ins()->matchInfo->MatchMode, MatchMode::OnlineRandom);

    // Covered by the dialog, the board is parked and the checks wait for its return.
    EXPECT_FALSE(Online()->InOnlineMode());
    // Returning to the existing group, rather than showing the board anew, must be enough to start
    // the checks again.
    ModMenu::Ins()->BackTo(NetMatchBoard::GroupIns);
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(Online()->InOnlineMode());

    // Leaving the board ends the checks.
    ModMenu::Ins()->Back();
    Engine::Runtime::RunFrame();
    // Closing the board must also clear the static group, or a later return would aim at a group
    // that is gone.
    EXPECT_EQ(NetMatchBoard::GroupIns, nullptr);
    EXPECT_FALSE(Online()->InOnlineMode());
}

// With the remote alone: the first mode has the focus once the board is up, the direction keys walk
// the four modes, and the confirm key opens the chosen mode's prepare dialog.
TEST_F(NetMatchBoardTest, TheRemoteWalksTheModesAndConfirmsOne) {
    // Set before the rebuild, because the UI is built for the mode in force at that time.
    Client::Config()->TVMode = true;
    UIRoot::Rebuild();
    Engine::Runtime::RunFrame();
    NetMatchBoard::Show();
    // The focus is read only after these frames, which give the board time to come up and its
    // first cell to take the focus.
    Engine::Runtime::RunFrames(10);
    Joystick::FocusManager* focus = Joystick::FocusManager::Ins();
    ASSERT_TRUE(Joystick::FocusManager::TVMode());
    // Gives an empty name when nothing has the focus, so a lost focus fails as a plain mismatch
    // instead of a null access.
    auto focused = [focus] {
        auto* item = focus->CurrentFocusItem.get();
        return item ? item->name() : std::string();
    };
    // Two frames follow each tap, so that the key is handled and the focus has moved before the
    // next reading.
    auto press = [](Engine::KeyCode key) {
        Engine::InputFeed::Tap(key);
        Engine::Runtime::RunFrames(2);
    };
    EXPECT_EQ(focused(), "Cell0");
    for (const char* next : {"Cell1", "Cell2", "Cell3"}) {
        press(Engine::KeyCode::RightArrow);
        EXPECT_EQ(focused(), next);
    }
    // One step back from Cell3 also shows that the walk works both ways, and leaves the focus on
    // the third mode, Elimination.
    press(Engine::KeyCode::LeftArrow);
    EXPECT_EQ(focused(), "Cell2");
    press(Engine::KeyCode::Return);
    // 24 frames cover the wait between the confirm key and the opening of the dialog.
    RunSeconds(0.4f);
    ASSERT_NE(RandomNetPrepareDialog::Ins(), nullptr);
    EXPECT_TRUE(RandomNetPrepareDialog::Ins()->gameObject()->activeInHierarchy());
    EXPECT_EQ(RandomNetPrepareDialog::Ins()->CurrentMode, GameMode::Elimination);
}

}  // namespace
}  // namespace OnlineScreenTests
