// The race preparation board: the level, its tasks and stars, the details panel per match mode and
// game mode, the loadout, and the start's checks in their order (hero, bike, mode, stamina), what
// the start spends and counts, and that it closes the board before the race starts.
#include "../BoardFixture.h"
#include "client/DataDef.h"
#include "client/records/ModWeapon.h"
#include "screens/race/prepare/GamePrepareBoard.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"

namespace BoardTests {
namespace {

// Opens the board for a level, compares its widgets with the match row, and calls the start
// button's handler directly. The start tests set the stamina to an exact amount first, then look
// at the toast, the sounds, the remaining stamina and the game's current match to see how far the
// start got. A match row is shared between the test, the match and the board, so a test can meet
// one requirement after another while the same board stays open.
class GamePrepareBoardTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Engine::GameObject::Create("Sfx")->AddComponent<SfxManager>();
    }
    static int Stamina() { return User().Stamina->NowValue(); }
    // ChangeStamina takes a difference and not a target: going from 20 to 4 passes -16.
    static void SetStamina(int v) { ASSERT_TRUE(Client::Stamina()->ChangeStamina(v - Stamina())); }
    static std::string Text(const Engine::Ref<Engine::Text>& t) { return t->text(); }
    static bool Shown(const Engine::Ref<Engine::GameObject>& g) { return g->activeSelf(); }
};

TEST_F(GamePrepareBoardTest, TheBoardShowsTheLevelItsTasksAndTheStarsWon) {
    MatchInfoPtr level = Level(101);
    // The results go by task index, so only the first star is won and yellow.
    level->TaskResults = {true, false, false};
    GamePrepareBoard* b = GamePrepareBoard::Show(level, false);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"GamePrepareBoard", "TopBoard"}));
    EXPECT_EQ(GamePrepareBoard::GroupIns, TopGroup());
    EXPECT_EQ(b->CurrentLevelInfo, level);
    EXPECT_EQ(Text(b->levelName), "First Ride");
    EXPECT_EQ(Text(b->LevelName2), "First Ride");
    EXPECT_EQ(Text(b->LevelMode), DataDef::GameModeName(GameMode::Racing));
    EXPECT_EQ(Text(b->StationName), level->Data->Chapter.lock()->Description);
    EXPECT_TRUE(Shown(b->NormalInfo));
    EXPECT_FALSE(Shown(b->OtherInfo));
    EXPECT_EQ(Text(b->TargetDes), "Level goals");
    EXPECT_EQ(b->Task[0].Star->color(), UIDataDef::StarYellow);
    EXPECT_NE(b->Task[1].Star->color(), UIDataDef::StarYellow);
    // Only the first task is needed to pass the level, so it carries the suffix and the third does
    // not.
    EXPECT_EQ(b->Task[0].TaskDesc->text(), level->Data->LevelTasks[0]->Description + " (to pass)");
    EXPECT_EQ(b->Task[2].TaskDesc->text(), level->Data->LevelTasks[2]->Description);
    EXPECT_EQ(Text(b->staminaCount), "5");
    EXPECT_FALSE(Shown(b->Mask));
}

TEST_F(GamePrepareBoardTest, TheDetailsPanelShowsTheRowsOfTheMatch) {
    struct Case {
        int id;
        MatchMode mode;
        bool laps, racers, desc;
    };
    for (const Case c : {Case{101, MatchMode::Normal, true, true, true}, {102, MatchMode::Normal, false, false, true},
                         {104, MatchMode::Normal, false, true, true}, {101, MatchMode::Online, true, true, true},
                         {101, MatchMode::Championship, true, true, true}}) {
        // Folds the level and the mode into one number for the failure message: level 101 with a
        // mode of value 2 would give 1012.
        SCOPED_TRACE(c.id * 10 + static_cast<int>(c.mode));
        MatchInfoPtr m = AsMode(c.id, c.mode);
        GamePrepareBoard* b = GamePrepareBoard::Show(m, false);
        OnlineBoard* d = b->Boards.get();
        EXPECT_EQ(Shown(d->Turnob), c.laps);
        EXPECT_EQ(Shown(d->Enmeyob), c.racers);
        EXPECT_FALSE(Shown(d->Timeob));
        EXPECT_EQ(Shown(d->Desc), c.desc);
        EXPECT_FALSE(Shown(d->Reward));
        EXPECT_EQ(Text(d->ModeName), DataDef::GameModeName(m->Data->GameMode));
        if (c.laps) EXPECT_EQ(Text(d->Turn), std::to_string(m->Data->Turn));
        // Enemys leaves the player out, hence the one added: three rivals read "4".
        if (c.racers) EXPECT_EQ(Text(d->Enemy), std::to_string(m->Enemys().size() + 1));
        if (c.mode == MatchMode::Online) EXPECT_EQ(Text(b->staminaCount), "0");
        ModMenu::Ins()->Back();
    }
    auto challenge = ModChallenge::Current()->GetChallengeMatchInfo(9001);
    GamePrepareBoard* b = GamePrepareBoard::Show(challenge, false);
    // A challenge shows its reward where the other matches show a description, and has no station
    // name.
    EXPECT_FALSE(Shown(b->Boards->Desc));
    EXPECT_TRUE(Shown(b->Boards->Reward));
    EXPECT_EQ(Text(b->Boards->Reward0), std::to_string(challenge->GetRewardAmount(0)));
    EXPECT_FALSE(b->StationName->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(b->NormalInfo));
}

TEST_F(GamePrepareBoardTest, TheLoadoutShowsNoPropAsZeroAndAWeaponWithoutEndAsInfinity) {
    User().EquipedPropList.clear();
    User().SetChoosedWeaponID(5001);  // not consumable
    GamePrepareBoard* b = GamePrepareBoard::Show(Level(101), false);
    EXPECT_FALSE(b->selectPropIcon->gameObject()->activeSelf());
    EXPECT_EQ(Text(b->propCount), "0");
    EXPECT_EQ(Text(b->weaponCount), "\u221e");
    // The count's text is still set, but the object holding it is hidden for a weapon that does
    // not run out.
    EXPECT_FALSE(b->weaponCount->transform()->parent()->gameObject()->activeSelf());

    // Back from the prop board with a prop chosen: the respawn shows it.
    User().EquipedPropList = {6001};
    Client::Prop()->GetPropInfo(6001)->SetAmount(3);
    // Covering and coming back, without another Show, means the new prop can only appear through
    // the board's own respawn.
    ModMenu::Ins()->Cover(std::vector<std::string>{"UI/Board/Common/TopBoard"});
    ModMenu::Ins()->Back();
    EXPECT_TRUE(b->selectPropIcon->gameObject()->activeSelf());
    EXPECT_EQ(Text(b->propCount), "3");
}

TEST_F(GamePrepareBoardTest, TheStartChecksHeroThenBikeThenModeThenStaminaAndSpendsNothingWhenRefused) {
    // A copy keeps the table's row free of the needs set here. The match holds this same row, so
    // later edits reach the board that is already open.
    auto row = std::make_shared<MatchData>(*ModMatch::Current()->GetMatch(101));
    row->NeedHero = Client::Hero()->Item(3004);
    row->NeedBike = Client::Bike()->Item(4002);
    // If the player already had this hero or the bike, the start would pass the check and the test
    // would prove nothing.
    ASSERT_NE(User().ChoosedHeroID(), 3004);
    ASSERT_NE(User().ChoosedBikeID(), 4002);
    auto online = std::make_shared<MatchInfo>(row);
    online->MatchMode = MatchMode::Online;
    SetStamina(20);
    GamePrepareBoard* b = GamePrepareBoard::Show(online, false);
    sounds.clear();
    // Hero, bike and mode all stand against this start, so the toast shows which check comes
    // first. Meeting one need at a time then uncovers the next.
    b->OnBtnStartGameClick();
    EXPECT_EQ(Toast(), "This level needs the hero <color=#FFD040>" + row->NeedHero->Name + "</color>");
    EXPECT_EQ(Count("Audio/SFX_Cant"), 1);
    row->NeedHero = Client::Hero()->Item(User().ChoosedHeroID());  // now the one chosen
    b->OnBtnStartGameClick();
    EXPECT_EQ(Toast(), "This level needs the bike <color=#FFD040>" + row->NeedBike->Name + "</color>");
    row->NeedBike = Client::Bike()->Item(User().ChoosedBikeID());
    sounds.clear();
    b->OnBtnStartGameClick();
    EXPECT_TRUE(sounds.empty()) << "an online match does not start here";
    EXPECT_EQ(Stamina(), 20);
    EXPECT_EQ(TopGroup(), GamePrepareBoard::GroupIns) << "the board stays";

    // Too little stamina: one more than there is.
    auto normal = std::make_shared<MatchInfo>(row);
    // Swapping the match on the open board leaves only the stamina to refuse, since the shared
    // row's hero and bike are now the chosen ones.
    b->CurrentLevelInfo = normal;
    SetStamina(row->NeedStamina - 1);
    b->OnBtnStartGameClick();
    EXPECT_EQ(Toast(), "Not enough stamina.");
    // The sounds were last cleared before the silent online click, so this one belongs to the
    // stamina refusal.
    EXPECT_EQ(Count("Audio/SFX_Cant"), 1);
    EXPECT_EQ(Stamina(), row->NeedStamina - 1);
    EXPECT_FALSE(normal->IsStoryPlayed);
}

TEST_F(GamePrepareBoardTest, AStartWithJustEnoughStaminaClosesTheBoardAndStartsTheRace) {
    MatchInfoPtr level = Level(101);
    ASSERT_FALSE(level->IsStoryPlayed);
    // Exactly the cost must be enough: 5 held and 5 needed passes and leaves 0.
    SetStamina(level->Data->NeedStamina);
    GamePrepareBoard* b = GamePrepareBoard::Show(level, false);
    b->OnBtnStartGameClick();
    EXPECT_EQ(Stamina(), 0);
    EXPECT_EQ(GamePrepareBoard::GroupIns, nullptr) << "closed before the race";
    EXPECT_EQ(b->CurrentLevelInfo, nullptr);
    EXPECT_TRUE(level->IsStoryPlayed);
    // The game gets the same match object and not a copy, so results written to it reach this
    // level.
    EXPECT_EQ(Client::Game()->MatchInfo, level);
    EXPECT_EQ(b->ReduceStaminaEffect->Txt->text(), "- 5");
}

TEST_F(GamePrepareBoardTest, AStartThatCannotRaceGivesTheStaminaBack) {
    // A level whose track is not in the game data: the race cannot load.
    auto data = std::make_shared<MatchData>(*Level(101)->Data);
    data->Scene = nullptr;
    auto level = std::make_shared<MatchInfo>(data);
    // 12 is more than the level needs, so the start gets past the stamina check and fails only at
    // loading.
    SetStamina(12);
    GamePrepareBoard* b = GamePrepareBoard::Show(level, false);
    b->OnBtnStartGameClick();
    EXPECT_EQ(Stamina(), 12);
    EXPECT_NE(Client::Game()->MatchInfo, level);
}

TEST_F(GamePrepareBoardTest, AChallengeStartCountsThePlayAtTheClickTime) {
    auto challenge = ModChallenge::Current()->GetChallengeMatchInfo(9001);
    challenge->hasPlay = 2;
    SetStamina(30);
    GamePrepareBoard* b = GamePrepareBoard::Show(challenge, false);
    // The clock moves an hour after the board opens, so a time taken on opening would differ from
    // the one expected.
    AdvanceSeconds(3600);
    // Read right before the click with no frame in between, so the two times can be compared
    // exactly.
    const std::int64_t now = Client::System()->TimeOnLocal();
    b->OnBtnStartGameClick();
    EXPECT_EQ(challenge->hasPlay, 3);
    EXPECT_EQ(challenge->LastTime(), now);
    EXPECT_EQ(Stamina(), 30 - challenge->Data->NeedStamina);
    EXPECT_FALSE(challenge->IsStoryPlayed) << "a challenge has no story";
}

}  // namespace
}  // namespace BoardTests
