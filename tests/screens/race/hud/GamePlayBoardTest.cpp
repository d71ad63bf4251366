// The HUD group and the countdown board: the group's order and its set-up flag, what a covering
// dialog keeps, the nitrogen bars, the equipped-prop button's checks, the remote's axis mode (and
// the body-lean prompt ending with the HUD), the reset, camera and pause buttons, the picked-up
// prop, the input sources' prop keys and the finish.
#include "../BoardFixture.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "race/effects/FadeEffects.h"
#include "screens/race/hud/RaceWidgets.h"
#include "race/RaceEvents.h"
#include "race/combat/CombatScene.h"
#include "race/input/OrbbecSensingManager.h"
#include "race/track/WaypointNode.h"
#include "screens/race/dialogs/PauseDialog.h"
#include "screens/race/panels/UIRaceInfo.h"
#include "screens/race/tips/GameTip.h"
#include "services/ServicesEvents.h"
#include "services/pay/ModSpree.h"
#include "ui/common/Dialogs.h"
#include "ui/focus/JoystickInput.h"

namespace BoardTests {
namespace {

// Puts a simulated race behind the HUD, changes the state the HUD reads (the player's bike, the
// game mode, the user and prop records, the time scale) and checks the widgets, mostly after
// running frames. MakeRace comes before the HUD is shown, and records the HUD reads at its spawn
// are set before that too. Widgets, events and records are mostly called directly, while clicks by
// path and key taps go through the UI and the input. The time scale is global, so a test that
// stops it by hand starts it again before it goes on.
class GamePlayBoardTest : public BoardFixture {
protected:
    // The energy prop equipped, with this many owned.
    static void EquipEnergy(int amount) {
        // Replaces the whole list, so 6005 is the only prop equipped. Tests call this before the
        // HUD appears; once it is up, they switch the button off and on afterwards so that it
        // reads the records again.
        User().EquipedPropList = {6005};
        PropInfoPtr p = Client::Prop()->GetPropInfo(6005);
        p->SetAmount(amount);
    }
    // Looked up at each call, because choosing another control widget brings another button. Not
    // to be called while a dialog covers the HUD: Hud() is null then.
    static BtnEquipProp* Equip() { return Hud()->GameControl->BtnEquipProp.get(); }
};

TEST_F(GamePlayBoardTest, TheGroupIsHudPanelAndTipsAndThePanelMarksTheHudSetUp) {
    // The prop variants share the panel of their plain mode, and only Timing has one to itself.
    // The HUD's path must come first, since the set-up order checked below depends on the HUD
    // spawning before its panel.
    for (auto [mode, panel] : {std::pair{GameMode::Racing, GamePlayBoard::RacingRaceInfo},
                               {GameMode::RacingProp, GamePlayBoard::RacingRaceInfo},
                               {GameMode::Elimination, GamePlayBoard::EliminationRaceInfo},
                               {GameMode::EliminationProp, GamePlayBoard::EliminationRaceInfo},
                               {GameMode::Timing, GamePlayBoard::TimingRaceInfo}})
        EXPECT_EQ(GamePlayBoard::GetUINames(mode), (std::vector<std::string>{GamePlayBoard::UIPrefabPath, panel}));

    MakeRace(Level(101), 4);
    GamePlayBoard::Inited = true;  // left over from the race before
    // The HUD spawns before the panel: at its set-up the flag is still clear, so it sets itself up
    // for this race; the panel's first set-up then marks it.
    GamePlayBoard::Show(false);
    // GetUINames gives two names, yet three items stand here: the tips join the group when it is
    // shown. The panel is therefore item 1, which the next checks rely on.
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"GamePlayBoard", "RaceInfo_Racing", "GameTip"}));
    EXPECT_TRUE(GamePlayBoard::Inited);
    ASSERT_NE(Hud(), nullptr);
    EXPECT_EQ(Hud()->RaceInfo.get(), TopGroup()->Get<UIRaceInfoBase>(1));
    EXPECT_FALSE(Hud()->BtnReset->activeSelf());
    // One handler exactly: none would mean the HUD believed the stale flag and skipped its set-up,
    // two that it registered twice.
    EXPECT_EQ(Player()->OnWrongDirection.size(), 1u);
    EXPECT_NE(GameTip::Ins(), nullptr);
}

TEST_F(GamePlayBoardTest, APauseKeepsBarsCooldownAndSubscriptionsButChoosesTheWidgetAgain) {
    EquipEnergy(3);
    MakeRace(Level(101), 3);
    // Set before the HUD is shown, because the control widget is chosen at the spawn.
    User().Setting->SetControlMode(GameControlMode::Btn);
    ShowHud();
    GamePlayBoard* hud = Hud();
    EXPECT_EQ(hud->GameControl->gameObject()->name(), "BtnPlayMode");
    PlayerControl()->SetBoostingEnergy(60.0f);
    // The bar climbs by at most the scaled delta time, so 0.6 needs 0.6 s and one second is
    // enough.
    RunSeconds(1.0f);
    EXPECT_NEAR(hud->NitrogenProgress->fillAmount(), 0.6f, 1e-5f);

    Equip()->OnClick();
    EXPECT_TRUE(Equip()->isCD);
    EXPECT_EQ(Client::Prop()->GetPropInfo(6005)->Amount(), 2);
    EXPECT_EQ(Equip()->Count->text(), "2");
    RunSeconds(0.5f);
    const float timer = Equip()->timer;
    // The timer counts down from 2 s, so after half a second about 1.5 is left; the tolerance
    // covers whole frames.
    EXPECT_NEAR(timer, 1.5f, 0.05f);
    // Handler counts from before the pause. The same counts after the resume show that the second
    // spawn registered nothing again.
    const size_t wrongWay = Player()->OnWrongDirection.size();
    const size_t finish = Player()->OnFinish.size();
    PlayerControl()->SetBoostingEnergy(20.0f);
    // The prop filled the tank, so the bar rose from 0.6 to 1.0 in the half second before. Heading
    // for 0.2 it is now near 0.75, a value that a new set-up of the bars would not leave in place.
    RunSeconds(0.25f);  // on the way down from the full tank the prop gave
    const float fill = hud->NitrogenProgress->fillAmount();
    EXPECT_GT(fill, 0.5f);

    ASSERT_TRUE(Click(HudPath() + "Pause"));
    EXPECT_EQ(mode->State, Game::GameState::Pause);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Hud(), nullptr) << "parked under the dialog";
    EXPECT_NE(TopGroup()->Get<PauseDialog>(1), nullptr);
    // Changed while the HUD is parked, so only a choice made at its return can bring the remote's
    // widget.
    User().Setting->SetControlMode(GameControlMode::RemoteControl);
    RunSeconds(1.0f);

    ASSERT_TRUE(Click("UI/Modules/Menu/Group/PauseDialog(Clone)/BtnResume"));
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    // An assertion that ends the test, because the lines below go on using the pointer taken
    // before the pause.
    ASSERT_EQ(Hud(), hud) << "the same instance back";
    EXPECT_EQ(hud->GameControl->gameObject()->name(), "RemoteControl") << "chosen again at the spawn";
    EXPECT_FALSE(Find(HudPath() + "BtnPlayMode"));
    EXPECT_FLOAT_EQ(hud->NitrogenProgress->fillAmount(), fill) << "not set up again";
    EXPECT_EQ(Player()->OnWrongDirection.size(), wrongWay) << "bike events registered once";
    EXPECT_EQ(Player()->OnFinish.size(), finish);
    // The remote widget's button is another one: the spent prop and the cooldown follow the record
    // and the flag, so it only shows the count.
    EXPECT_EQ(Equip()->Count->text(), "2");
    EXPECT_FALSE(Equip()->isCD);
}

TEST_F(GamePlayBoardTest, TheSameWidgetKeepsItsCooldownAcrossAPause) {
    // Two owned, so that one use leaves 1 and a second use slipping through the cooldown would
    // show as 0.
    EquipEnergy(2);
    MakeRace(Level(101), 2);
    ShowHud();
    Equip()->OnClick();
    RunSeconds(0.5f);
    const float timer = Equip()->timer;
    ASSERT_TRUE(Click(HudPath() + "Pause"));
    RunSeconds(2.0f);  // no time passes for the race
    ASSERT_TRUE(Click("UI/Modules/Menu/Group/PauseDialog(Clone)/BtnResume"));
    EXPECT_TRUE(Equip()->isCD);
    EXPECT_FLOAT_EQ(Equip()->timer, timer);
    Equip()->OnClick();  // still cooling down
    EXPECT_EQ(Client::Prop()->GetPropInfo(6005)->Amount(), 1);
    // With the 0.5 s before the pause this makes 2.1 s of race time, just past the cooldown of 2
    // s. The two seconds spent under the dialog must not count.
    RunSeconds(1.6f);
    EXPECT_FALSE(Equip()->isCD);
    EXPECT_EQ(Equip()->CDMask->fillAmount(), 0.0f);
}

TEST_F(GamePlayBoardTest, NitrogenBarsMoveAtMostTheScaledDeltaAndTheExtraTankAbove100) {
    MakeRace(Level(101), 2);
    // Room for a second tank: energy up to 100 belongs to the main bar, and what lies above it to
    // the extra one.
    PlayerControl()->BoostingEnergyMax = 200.0f;
    PlayerControl()->SetBoostingEnergy(0.0f);
    ShowHud();
    Engine::Image* bar = Hud()->NitrogenProgress.get();
    Engine::Image* extra = Hud()->NitrogenProgressAdd.get();
    PlayerControl()->SetBoostingEnergy(100.0f);
    Engine::Runtime::RunFrame();
    EXPECT_NEAR(bar->fillAmount(), Engine::Time::deltaTime(), 1e-5f) << "one frame's worth";
    // A full climb from 0 to 1 takes one second; the rest of the time would reveal a bar that
    // overshoots.
    RunSeconds(1.1f);
    // Within a millionth the fill counts as there and stays.
    EXPECT_NEAR(bar->fillAmount(), 1.0f, 1e-6f) << "without passing the target";
    EXPECT_FLOAT_EQ(extra->fillAmount(), 0.0f);

    // Pulled back by hand, so that the next frame tells a jump from a step: above 100 the main bar
    // goes straight to 1 and only the extra bar moves gradually.
    bar->SetFillAmount(0.3f);
    PlayerControl()->SetBoostingEnergy(150.0f);
    Engine::Runtime::RunFrame();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f) << "set at once";
    EXPECT_NEAR(extra->fillAmount(), Engine::Time::deltaTime(), 1e-5f);
    Engine::Time::SetTimeScale(0.0f);
    const float held = extra->fillAmount();
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(extra->fillAmount(), held) << "stands still while paused";
    Engine::Time::SetTimeScale(1.0f);
    RunSeconds(1.0f);
    // 150 is 50 above the first tank, half of the 100 the extra bar covers.
    EXPECT_NEAR(extra->fillAmount(), 0.5f, 1e-6f);
}

TEST_F(GamePlayBoardTest, TheEquippedPropButtonChecksTimeThenActiveThenState) {
    EquipEnergy(3);
    MakeRace(Level(101), 2);
    ShowHud();
    // Reads the record and not the button's text, so it tells what was really spent.
    auto amount = [] { return static_cast<int>(Client::Prop()->GetPropInfo(6005)->Amount()); };

    // Three refused clicks follow, each with one condition broken and put back before the next. A
    // use that got through would lower the count or start the cooldown, so one pair of checks
    // after them covers all three.
    Engine::Time::SetTimeScale(0.0f);
    Equip()->OnClick();
    Engine::Time::SetTimeScale(1.0f);
    mode->State = Game::GameState::Pause;
    Equip()->OnClick();
    mode->State = Game::GameState::Gaming;
    Equip()->gameObject()->SetActive(false);
    Equip()->OnClick();
    Equip()->gameObject()->SetActive(true);
    EXPECT_EQ(amount(), 3) << "nothing used while frozen, paused or hidden";
    EXPECT_FALSE(Equip()->isCD);

    // A use the bike refuses (a dead bike) spends nothing and starts no cooldown.
    Player()->bikeHealth()->Life = 0;
    // This click passes the button's own checks and reaches the bike, so the count and the
    // cooldown must wait for the bike's answer.
    Equip()->OnClick();
    EXPECT_EQ(amount(), 3);
    EXPECT_FALSE(Equip()->isCD);
    Player()->bikeHealth()->Life = 100;
    // The same button with a living bike: it works, so the refusals above did not come from a
    // broken set-up.
    Equip()->OnClick();
    EXPECT_EQ(amount(), 2);
    EXPECT_TRUE(Equip()->isCD);
}

TEST_F(GamePlayBoardTest, NoEquippedPropPausesForThePropBoardAndAnEmptyOneOffersThePurchase) {
    User().EquipedPropList.clear();
    MakeRace(Level(101), 2);
    ShowHud();
    EXPECT_TRUE(Equip()->Add->activeSelf());
    EXPECT_EQ(Equip()->Count->text(), "0");
    // The menus' prop board opens over the paused race (its leaving resumes the race: tested with
    // the menus, which these tests do not link).
    Equip()->OnClick();
    EXPECT_EQ(mode->State, Game::GameState::Pause);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"PropBoard", "TopBoard"}));
    ModMenu::Ins()->Back();
    // Resumed by hand, since going back from the board does not do it here. The button would
    // refuse the later clicks in a race that is still paused.
    mode->Resume();
    Engine::Runtime::RunFrame();

    EquipEnergy(0);
    // Off and on again makes the button read the changed records: it now holds an equipped prop
    // with none left, no longer an empty slot.
    Equip()->gameObject()->SetActive(false);
    Equip()->gameObject()->SetActive(true);
    // Without buying in the race, an empty prop only brings the toast and the race is not paused.
    Client::Config()->Switches.CanBuyInGame = false;
    Equip()->OnClick();
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
    Engine::GameObject* toast = Find("UI/Modules/Tip/CommonTip(Clone)/Content");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetComponent<Engine::Text>()->text(), "None of this item left.");

    // The menus' purchase dialog opens over the paused race, and nothing was used.
    Client::Config()->Switches.CanBuyInGame = true;
    Equip()->OnClick();
    EXPECT_EQ(mode->State, Game::GameState::Pause);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "SupplyDialog"}));
    ModMenu::Ins()->Back();
    mode->Resume();
    EXPECT_EQ(Equip()->Count->text(), "0");
    EXPECT_FALSE(Equip()->isCD);
}

// The menus' purchase dialog, standing in: it keeps the prop it is sent.
class SupplyDialogProbe : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(SupplyDialogProbe, Engine::MonoBehaviour, "BoardTests.SupplyDialogProbe")
public:
    // Static, because the dialog creates the component and the test holds no pointer to it. The
    // value outlives a test, so tests set it to 0 before they look.
    static inline int propId = 0;
    void SetPropId(int id) { propId = id; }
    // Registers the setter under its name, so that it can be called by that name without knowing
    // this type.
    static void Reflect(Engine::TypeBuilder<SupplyDialogProbe>& t) { t.Method("SetPropId", &SupplyDialogProbe::SetPropId); }
};

class GamePlayBoardWithMenusTest : public GamePlayBoardTest {
protected:
    // Set in the constructor, which gtest runs before SetUp, so the flag is there when the fixture
    // builds its boards.
    GamePlayBoardWithMenusTest() { menuBoards = true; }
};

TEST_F(GamePlayBoardWithMenusTest, ThePropBoardAndThePurchaseDialogOpenOverTheHudWithTheRacePaused) {
    User().EquipedPropList.clear();
    MakeRace(Level(101), 2);
    ShowHud();
    Equip()->OnClick();
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"PropBoard", "TopBoard"}));
    EXPECT_EQ(mode->State, Game::GameState::Pause) << "the prop board resumes the race when it leaves";
    // Going back must bring the old HUD up again, so the button used below belongs to the same
    // race.
    ModMenu::Ins()->Back(false);
    EXPECT_NE(Hud(), nullptr) << "the HUD was covered, not destroyed";
    mode->Resume();

    EquipEnergy(0);
    Equip()->gameObject()->SetActive(false);
    Equip()->gameObject()->SetActive(true);
    SupplyDialogProbe::propId = 0;
    Client::Config()->Switches.CanBuyInGame = true;
    Equip()->OnClick();
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "SupplyDialog"}));
    EXPECT_EQ(SupplyDialogProbe::propId, 6005);
    EXPECT_EQ(mode->State, Game::GameState::Pause) << "the supply dialog resumes the race when it closes";
}

TEST_F(GamePlayBoardWithMenusTest, AnEmptyPropRaisesTheGiftPackPointAndAPackBoughtThereRefillsTheButton) {
    EquipEnergy(0);
    MakeRace(Level(101), 2);
    ShowHud();
    // The gift-pack module with the server's pack of props at the race's point; its paid dialog,
    // as the menu screens would show it, grants the pack and reports the purchase.
    auto* spree = Engine::GameObject::Create("Spree")->AddComponent<ModSpree>();
    client->UseStandIn(ModuleSlot::Spree, spree);
    // Pack 5 awards four of prop 6005, the source of the "4" expected on the button at the end.
    spree->UpdateSpreeDatas(Vantor::Data::Json::JArray::Parse(
        R"([{"id":5,"name":"Crate","type":1,"pay_code":3005,"pay_value":600,"buy_more":1,"award":[[6005,4]]}])"));
    auto points = Vantor::Data::Json::JArray::New();
    // The list goes by position: points 0 to 12 carry no pack, and point 13 names pack 5 by its
    // id.
    for (int p = 0; p <= 13; ++p) points->Add(Vantor::Data::Json::JArray::Parse(p == 13 ? "[0,5]" : "[0,0]"));
    spree->UpdateSpreeShowDatas(points);
    Client::Config()->Switches.ShowSpree = true;
    int offers = 0;
    // Runs inside the click below. The pack is granted before the offer is reported over, so the
    // prop is already owned when the button is told how the offer ended.
    ServicesEvents::RMBSpreeOffered.Subscribe("test", [&](std::shared_ptr<SpreeData> pack, bool popup) {
        ++offers;
        EXPECT_TRUE(popup);
        spree->BuySuccess(pack);
        spree->OnSpreeShowOver(false, SpreeShowState::BuyRMB);
    });
    SupplyDialogProbe::propId = 0;
    Equip()->OnClick();
    // The handler holds references to this test's locals, so it must be gone before they are.
    ServicesEvents::RMBSpreeOffered.Reset();
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(SupplyDialogProbe::propId, 0) << "a pack bought needs no supply dialog";
    EXPECT_EQ(Equip()->Count->text(), "4");
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
}

TEST_F(GamePlayBoardTest, TheRemotesAxisModeFollowsTheSixStackMessages) {
    MakeRace(Level(101), 2);
    Joystick::JoystickInput* remote = Joystick::JoystickInput::Ins();
    ASSERT_NE(remote, nullptr);
    // Created before the HUD is shown, so there is a prompt flag to look at when the HUD leaves
    // the stack.
    auto* sensing = Engine::GameObject::Create("Sensing")->AddComponent<Game::OrbbecSensingManager>();
    ShowHud();
    EXPECT_TRUE(remote->isAxisRaw) << "entering the stack";
    // From here each step reverses the one before, so the expected mode alternates and a message
    // that never arrives shows up as a value left unchanged.
    CommonDialog::Show("c", "OK", nullptr);
    EXPECT_FALSE(remote->isAxisRaw) << "overlaid";
    ModMenu::Ins()->Back();
    EXPECT_TRUE(remote->isAxisRaw) << "the overlay gone";
    mode->Pause();
    PauseDialog::Show(false);
    EXPECT_FALSE(remote->isAxisRaw) << "covered";
    ModMenu::Ins()->Back();
    EXPECT_TRUE(remote->isAxisRaw) << "uncovered";
    VantorUI::UIGroupPtr hud = TopGroup();
    ModMenu::Ins()->Back();
    EXPECT_FALSE(remote->isAxisRaw) << "left the stack";
    EXPECT_FALSE(sensing->showTrackingUI) << "the body-lean prompt ends with the HUD";
}

TEST_F(GamePlayBoardTest, TheResetButtonFollowsTheRacersWatchesAndResetsByItself) {
    MakeRace(Level(101), 2);
    auto* node = Engine::GameObject::Create("wp")->AddComponent<Game::WaypointNode>();
    // The bike gets its waypoint by hand, as nothing has ridden the track before the reset is
    // pressed.
    Player()->ActuallyPoint = node;
    ShowHud();
    Engine::GameObject* reset = Hud()->BtnReset.get();
    Player()->OnWrongDirection.Invoke(Player());
    EXPECT_TRUE(reset->activeSelf());
    Player()->OnRightDirection.Invoke(Player());
    EXPECT_FALSE(reset->activeSelf());
    Player()->bikeHealth()->Life = 0;
    Player()->OnStuck.Invoke(Player());
    EXPECT_FALSE(reset->activeSelf()) << "not for a wrecked bike";
    Player()->bikeHealth()->Life = 100;
    // Life is back at 100, so the phase alone must keep the button hidden this time.
    rm->SetGamePhase(Game::GamePhase::Over);
    Player()->OnStuck.Invoke(Player());
    EXPECT_FALSE(reset->activeSelf()) << "not after the race";
    rm->SetGamePhase(Game::GamePhase::Gaming);
    Player()->OnStuck.Invoke(Player());
    EXPECT_TRUE(reset->activeSelf());
    Player()->OnUnStuck.Invoke(Player());
    EXPECT_FALSE(reset->activeSelf());

    int resets = 0;
    Player()->OnReset.Add([&](Game::BikeBase*) { ++resets; });
    Player()->OnStuck.Invoke(Player());
    ASSERT_TRUE(Click(HudPath() + "BtnReset"));
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(reset->activeSelf()) << "the reset hides it";
    // The waiting time is shortened while the button is hidden, before the event that shows it and
    // starts the wait.
    reset->GetComponent<GameUI::BtnReset>()->_time = 1.0f;
    Player()->OnWrongDirection.Invoke(Player());
    RunSeconds(0.9f);
    EXPECT_EQ(resets, 1);
    // 1.1 s in all, past the one second. The two seconds that follow would leave room for more
    // resets if the wait began again by itself.
    RunSeconds(0.2f);
    EXPECT_EQ(resets, 2) << "once, after its time";
    RunSeconds(2.0f);
    EXPECT_EQ(resets, 2);
}

TEST_F(GamePlayBoardTest, TheBoostButtonGlowsWhileTheTankIsFullAndBoostsOnlyWhileTheRaceRuns) {
    MakeRace(Level(101), 2);
    User().Setting->SetControlMode(GameControlMode::Btn);
    // Full before the HUD exists, so a dark glow at first can only mean that no frame has looked
    // at the tank yet.
    PlayerControl()->SetBoostingEnergy(PlayerControl()->BoostingEnergyMax);
    GamePlayBoard::Show(false);
    auto* button = Hud()->GameControl->gameObject()->GetComponentInChildren<Game::BtnNitrogen>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->Effect.get(), nullptr);
    Engine::GameObject* glow = button->Effect->ins.get();
    ASSERT_NE(glow, nullptr) << "made when the button was created";
    // The argument includes inactive children; without it the ring, which starts switched off,
    // would not be found.
    auto* toggle = glow->GetComponentInChildren<Game::FadeObjectToggle>(true);
    ASSERT_NE(toggle, nullptr);
    Engine::GameObject* ring = toggle->gameObject();
    EXPECT_FALSE(ring->activeSelf()) << "dark until the tank is seen full";
    // Particles left on the group's first effect are cleared when the scene starts.
    auto* sparks = ring->AddComponent<Engine::ParticleSystem>();
    sparks->Simulate(0.5f);
    ASSERT_GT(sparks->particleCount(), 0);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(button->effect.get(), glow->GetComponent<Game::FadeEffectGroup>());
    EXPECT_EQ(sparks->particleCount(), 0);

    // Full: faded in every frame.
    EXPECT_TRUE(ring->activeSelf());
    // Not full: out, and again in once it is full.
    PlayerControl()->SetBoostingEnergy(PlayerControl()->BoostingEnergyMax - 1);
    // One unit below the maximum already puts the glow out: it marks a full tank, not a nearly
    // full one.
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(ring->activeSelf());
    PlayerControl()->SetBoostingEnergy(PlayerControl()->BoostingEnergyMax);
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(ring->activeSelf());
    // Without a player bike the glow stays as it is.
    bm->SetCurrentBike(nullptr);
    // Emptied while no bike is current, so a ring still lit shows that the button left it alone.
    // With the bike back, the next frame puts it out.
    PlayerControl()->SetBoostingEnergy(0);
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(ring->activeSelf());
    bm->SetCurrentBike(Player());
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(ring->activeSelf());

    // The press boosts only while the race's state is Gaming.
    int boosts = 0;
    Player()->bikeInput()->OnBoost.Add([&] { ++boosts; });
    mode->State = Game::GameState::Pause;
    Press(button->gameObject(), true);
    EXPECT_EQ(boosts, 0);
    mode->State = Game::GameState::Gaming;
    Press(button->gameObject(), true);
    EXPECT_EQ(boosts, 1);
}

TEST_F(GamePlayBoardTest, CameraAndPauseButtonsActOnlyWhileTheRaceRuns) {
    MakeRace(Level(101), 2);
    // A known start, so the two presses below are Fixed to Drift and back to Fixed.
    User().Setting->SetCamaerMode(CameraMode::Fixed);
    ShowHud();
    // The state is set directly, without mode->Pause(), which leaves the HUD on top and its
    // buttons within reach of a click.
    mode->State = Game::GameState::Pause;
    ASSERT_TRUE(Click(HudPath() + "Camera"));
    EXPECT_EQ(User().Setting->CamaerMode(), CameraMode::Fixed);
    ASSERT_TRUE(Click(HudPath() + "Pause"));
    EXPECT_NE(Hud(), nullptr) << "no pause dialog for a race that is not running";
    mode->State = Game::GameState::Gaming;
    ASSERT_TRUE(Click(HudPath() + "Camera"));
    EXPECT_EQ(User().Setting->CamaerMode(), CameraMode::Drift);
    ASSERT_TRUE(Click(HudPath() + "Camera"));
    EXPECT_EQ(User().Setting->CamaerMode(), CameraMode::Fixed);
}

TEST_F(GamePlayBoardTest, EscapeOutsideTvModePausesAndResumes) {
    MakeRace(Level(101), 2);
    ShowHud();
    Engine::InputFeed::Tap(Engine::KeyCode::Escape);
    // More than one frame, so that a dialog opened by this press would also have the chance to
    // take it as its own and resume.
    Engine::Runtime::RunFrames(3);
    EXPECT_EQ(mode->State, Game::GameState::Pause);
    EXPECT_NE(TopGroup()->Get<PauseDialog>(1), nullptr) << "one press pauses, it does not also resume";
    Engine::InputFeed::Tap(Engine::KeyCode::Escape);
    Engine::Runtime::RunFrames(3);
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
    EXPECT_NE(Hud(), nullptr);
}

TEST_F(GamePlayBoardTest, ThePickedUpPropShowsOnItsButtonAndTheInputSourcesPressTheButtons) {
    EquipEnergy(2);
    MakeRace(AsMode(103, MatchMode::Normal), 2);  // a prop race: the picked-up prop button is in use
    ShowHud();
    Game::BtnGameProp* btn = Hud()->GameControl->BtnGameProp.get();
    EXPECT_FALSE(btn->gameObject()->activeSelf()) << "empty at the start";
    Player()->bikeProp()->Gain(PropType::Energy);
    EXPECT_TRUE(btn->gameObject()->activeSelf());
    EXPECT_EQ(btn->PropType, PropType::Energy);
    // Right Control: the picked-up prop; Left Control: the equipped one.
    Engine::InputFeed::Tap(Engine::KeyCode::RightControl);
    // The frames let the input sources see the tap; the key has to end in the same use as a press
    // on the button.
    Engine::Runtime::RunFrames(2);
    EXPECT_TRUE(Player()->bikeProp()->PropSlots.empty());
    EXPECT_FALSE(btn->Icon->gameObject()->activeSelf()) << "used: the icon goes, the button stays";
    Engine::InputFeed::Tap(Engine::KeyCode::LeftControl);
    Engine::Runtime::RunFrames(2);
    EXPECT_EQ(Client::Prop()->GetPropInfo(6005)->Amount(), 1);
}

TEST_F(GamePlayBoardTest, TheFinishHidesHudAndPanelAndKeepsTheTips) {
    MakeRace(Level(101), 3);
    ShowHud();
    // Panel and HUD are fetched before the finish, so the checks need not look up objects that are
    // hidden by then.
    UIRaceInfoBase* panel = Hud()->RaceInfo.get();
    GamePlayBoard* hud = Hud();
    Player()->OnFinish.Invoke(Player());
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    ASSERT_NE(GameTip::Ins(), nullptr);
    EXPECT_TRUE(GameTip::Ins()->gameObject()->activeSelf());
    EXPECT_TRUE(GameTip::Ins()->GameOverTip->activeSelf());
}

TEST_F(GamePlayBoardTest, TheCountdownBoardDestroysWhatWasShownAndTheCameraFadesItsDarkLayer) {
    // The test raises the event itself, so a missing subscriber has to stop it here and not as a
    // puzzling failure further on.
    ASSERT_FALSE(Game::RaceEvents::Waiting.empty());
    CommonDialog::Show("before", "OK", nullptr);
    // A Ref can still be asked whether its object is destroyed, which a raw pointer could not
    // tell.
    Engine::Ref<Engine::GameObject> before = TopGroup()->Instance(1);
    Game::RaceEvents::Waiting();
    EXPECT_EQ(TopGroupItems(), std::vector<std::string>{"CountDownBoard"});
    // The destruction is looked for only after a frame has run, not directly after the event.
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(before.IsDestroyed()) << "covered with destroy, not parked";
    ASSERT_NE(CountDownBoard::Ins(), nullptr);
    Game::RaceEvents::FlyByDark(0.75f);
    EXPECT_FLOAT_EQ(CountDownBoard::Ins()->Dark->alpha, 0.75f);
    // At GO the HUD covers it, parked.
    MakeRace(Level(101), 2);
    // Held across Go to tell parked from destroyed: the board must still exist and only be
    // inactive.
    Engine::Ref<CountDownBoard> board = CountDownBoard::Ins();
    Game::RaceEvents::Go();
    EXPECT_FALSE(board.IsDestroyed());
    EXPECT_FALSE(board->gameObject()->activeSelf());
}

}  // namespace
}  // namespace BoardTests
