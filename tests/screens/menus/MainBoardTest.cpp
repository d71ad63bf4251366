/*
 * Opens the main board through the fixture, calls its button handlers directly, and reads the
 * results from the UI stack, the toast, the log and the board's static state. The tests steer it
 * through shared state: the client configuration, the player records, the network reachability and
 * the time scale. Whatever the board reads while it spawns, such as the network state or the
 * chosen bike, has to be set before OpenMainBoard. Later changes to the top row show after
 * SetTopBtns or one of the events that refresh it. Boards that cannot be built here are recognised
 * by their names in the captured log.
 */
#include <any>
#include <functional>

#include "MenusFixture.h"
#include "screens/menus/garage/GarageBoard.h"
#include "client/ModEventManager.h"
#include "client/records/Progress.h"
#include "ui/stack/UIStack.h"

namespace MenuTests {
namespace {

class MainBoardTest : public MenusFixture {
protected:
    static Engine::GameObject* Child(const std::string& path) {
        return Engine::GameObject::Find("UI/Modules/Menu/Group/MainBoard(Clone)/" + path);
    }
    static MainBoardTopBtnList* Row() { return Board()->TopBtnList.get(); }
    static float RowWidth() { return Row()->RectTrans->sizeDelta().x; }
};

TEST_F(MainBoardTest, ShowCoversWithTheBoardAndTheTopBarAndIsShowFollowsTheStack) {
    std::vector<std::string> entered;
    int inited = 0;
    // Both listeners are added before the board opens, because the events they record are sent
    // during the opening.
    Client::EventMgr()->AddSysListener(EventEnum::UI_EnterMenu, [&](EventEnum, const EventArgs& a) {
        // The any_cast needs the payload to be exactly a std::string; a sender passing a string
        // literal would make it throw. An event without arguments is recorded as "?", so it cannot
        // pass for the empty page name.
        entered.push_back(a.empty() ? "?" : std::any_cast<std::string>(a[0]));
    });
    Client::EventMgr()->AddSysListener(EventEnum::UI_MainMenuBoard_Inited, [&](EventEnum, const EventArgs&) { ++inited; });
    OpenMainBoard();
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("UI/Modules/Menu/Group/MainBoard(Clone)"), Board()->gameObject())
        << "spawned under the menu layer, then moved under its group";
    EXPECT_EQ(MainBoard::GroupIns, ModMenu::Ins()->TopGroup());
    EXPECT_EQ(MainBoard::GroupIns->size(), 2u);
    EXPECT_EQ(inited, 1);
    // The cover carries an empty page name; the board's spawn sends its own.
    EXPECT_NE(std::find(entered.begin(), entered.end(), ""), entered.end());
    EXPECT_NE(std::find(entered.begin(), entered.end(), "MainBoard"), entered.end());
    EXPECT_TRUE(MainBoard::IsShow);
    EXPECT_TRUE(VantorUI::UISeams::MainBoardShown());

    // Overlaid: not shown; back: shown again. Covered: despawned, so hidden too.
    ModMenu::Ins()->Overlay({"UI/Dialog/DialogBlackBG"}, "");
    // The stack change is followed by a frame before IsShow is read, here and after each step
    // below.
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(MainBoard::IsShow);
    ModMenu::Ins()->Back();
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(MainBoard::IsShow);
    ModMenu::Ins()->Cover({"UI/Dialog/DialogBlackBG"}, "Other");
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(MainBoard::IsShow);
    EXPECT_FALSE(VantorUI::UISeams::MainBoardShown());
    ModMenu::Ins()->Back();
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(MainBoard::IsShow);
    EXPECT_EQ(VantorUI::UISeams::StoredGroup("MainBoard"), MainBoard::GroupIns);
}

// The online and championship gates, in order: stars, network, the nickname rule.
TEST_F(MainBoardTest, TheModeGates) {
    struct Case {
        const char* name;
        int stars;
        bool network;
        int userId;
        bool online;           // the online button, else the championship button
        const char* toast;     // a text key, or none
        bool dialog;           // the one-button dialog
        const char* opened;    // the board asked for by name, or none
    };
    // The star limit lies between the first two rows: 8 stars stop at the tip, 9 go on. The
    // offline row has 9 stars as well, so the star gate cannot hide the network gate. The
    // championship rows have 0 stars, which shows that this button skips the star gate.
    const Case cases[] = {
        {"8 stars: the star tip", 8, true, 7, true, "GAMEUI_MAINMENUBOARD_ONBTNNETMATCHCLICK_1", false, nullptr},
        {"9 stars: on to the chooser", 9, true, 7, true, nullptr, false, "ChooseOnlineMode"},
        {"9 stars, offline", 9, false, 7, true, nullptr, true, nullptr},
        {"no server id: the nickname dialog", 9, true, -1, true, nullptr, false, "ChangeNickNameDialog"},
        // On to the championship check, which finds none here (ChampionshipButton runs it on a server).
        {"championship needs no stars", 0, true, 7, false, "GAMEUI_MAINMENUBOARD_SHOWCHAMPIONSHIPBOARD_1", false, nullptr},
        {"championship offline", 0, false, 7, false, nullptr, true, nullptr},
    };
    OpenMainBoard();
    SettingInfo* settings = User().Setting.get();
    // The player keeps the initial nickname in every case, so the user id alone decides the
    // nickname rule: 7 passes and -1 brings up the nickname dialog.
    settings->SetNickname(Client::User()->InitNickName());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The star seam installed by the fixture returns this member through its captured pointer,
        // so assigning it is enough and the seam need not be installed again.
        stars = c.stars;
        Engine::Application::SetInternetReachability(c.network ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                                : Engine::NetworkReachability::NotReachable);
        settings->SetUserId(c.userId);
        c.online ? Board()->OnBtnNetMatchClick() : Board()->OnBtnChampionClick();
        Engine::Runtime::RunFrame();
        // The mode is expected to change even when a gate then refuses, so the chosen mode does
        // not prove that a board opened.
        EXPECT_EQ(DataDef::modetype, c.online ? ModeType::Network : ModeType::Season);
        if (c.toast) EXPECT_EQ(Toast(), Text(c.toast));
        VantorUI::UIGroupPtr top = ModMenu::Ins()->TopGroup();
        auto* dialog = top ? top->Get<CommonDialog>(top->size() - 1) : nullptr;
        EXPECT_EQ(dialog != nullptr, c.dialog);
        if (dialog) {
            EXPECT_EQ(dialog->Content->text(), Text("GAMEUI_MAINMENUBOARD_ONBTNNETMATCHCLICK_4"));
            EXPECT_FALSE(dialog->BtnCancel->gameObject()->activeInHierarchy()) << "one button";
            // Confirming has to close the dialog and leave the main board's group on top.
            dialog->BtnConfirm->onClick.Invoke();
            Engine::Runtime::RunFrame();
            EXPECT_EQ(ModMenu::Ins()->TopGroup(), MainBoard::GroupIns);
        }
        // A board that is built opens over the main board; one that is not yet is logged.
        bool onTop = false;
        if (c.opened)
            if (VantorUI::UIGroupPtr now = ModMenu::Ins()->TopGroup())
                for (const auto& item : now->items) onTop |= item.Prefab && item.Prefab->name() == c.opened;
        // Either sign counts: the name in the log for a board that could not be built, or a prefab
        // of that name in the top group. The log was cleared at the start of the case, so an
        // earlier case's entry cannot match.
        const bool asked = c.opened && (log.Contains(c.opened) || onTop);
        EXPECT_EQ(asked, c.opened != nullptr) << "the board is opened by name";
        // The cases share one open board. Waiting tips are hidden and the stack is unwound to the
        // main board's group, so that the next case starts from the same place.
        if (ModMenu::Ins()->TopGroup() != MainBoard::GroupIns) {
            WaittingTip::Hide();
            WaittingTipWithCancel::Hide();
            ModMenu::Ins()->BackTo(MainBoard::GroupIns);
            Engine::Runtime::RunFrame();
        }
        ASSERT_NE(Board(), nullptr) << "back on the main board";
    }
}

TEST_F(MainBoardTest, AdventureAndChallengeOpenTheirBoardsAfterPointFourRealSeconds) {
    OpenMainBoard();
    for (bool adventure : {true, false}) {
        SCOPED_TRACE(adventure ? "adventure" : "challenge");
        log.Clear();
        Engine::Time::SetTimeScale(0.0f);  // real time: a paused game still opens the board
        adventure ? Board()->OnBtnAdventureClick() : Board()->OnBtnChallageClick();
        EXPECT_EQ(DataDef::modetype, adventure ? ModeType::Stage : ModeType::Challenge);
        // RunSeconds counts sixty frames to the second, so this is 21 frames. The 0.1 s below adds
        // 6, and the 27 frames make 0.45 s, just past the 0.4 s mark.
        RunSeconds(0.35f);
        const char* board = adventure ? "ChapterChooseBoard" : "ChallengeBoard";
        EXPECT_FALSE(log.Contains(board)) << "not before 0.4 s";
        RunSeconds(0.1f);
        // Asked for by name: the race screens that hold both boards are not in these tests.
        EXPECT_TRUE(log.Contains(board));
        // The scale is put back in each round, so the frames after the wait run at normal speed.
        Engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(MainBoardTest, TheModeTagsFollowTheLastModeOutsideTvMode) {
    OpenMainBoard();
    Board()->OnBtnChallageClick();
    for (const auto& tag : Board()->BtnTags) {
        // Each tag holds two objects of which exactly one is active, so both are checked for every
        // tag, not just for the chosen one.
        const bool selected = tag->Type == ModeType::Challenge;
        EXPECT_EQ(tag->Selected->activeSelf(), selected);
        EXPECT_EQ(tag->UnSelected->activeSelf(), !selected);
    }
}

TEST_F(MainBoardTest, TheTipPanelShowsOnlyANonEmptyTip) {
    OpenMainBoard();
    // The text sits inside the panel, and it is the parent that is shown or hidden.
    Engine::GameObject* panel = Board()->txtTip->transform()->parent()->gameObject();
    // An unset tip and an empty one are separate cases, and both have to hide the panel.
    const std::optional<std::string> cases[] = {std::nullopt, std::string(), std::string("Racing tonight")};
    for (const auto& tip : cases) {
        Client::Config()->Switches.ShowTip = tip;
        Board()->ShowTip();
        EXPECT_EQ(panel->activeSelf(), tip && !tip->empty());
        if (tip && !tip->empty()) EXPECT_EQ(Board()->txtTip->text(), *tip);
    }
}

TEST_F(MainBoardTest, OfflineAtSpawnTheTipIsAText) {
    // The toast is raised while the board spawns, so the network goes down before the board opens.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    OpenMainBoard();
    EXPECT_EQ(Toast(), "Please connect to the network");
    Vantor::Localization::Localization::SetLanguage(Vantor::Localization::LanguageEnum::zh_CN);
    // The table is loaded again after the language change, so that the lookup below reads the new
    // language's text.
    LocalizedDict::Ins().Load("UI_Script_Text");
    EXPECT_EQ(Text("GAMEUI_MAINMENUBOARD_NONETWORK"), "请连接网络");
}

TEST_F(MainBoardTest, TheTopRowShowsWhatTheSwitchesAllowAndIsAsWideAsItsButtons) {
    OpenMainBoard();
    ModConfig* c = Client::Config();
    c->SupportCDKey = c->SupportFeedback = c->SupportMoreGame = false;
    c->Switches.ShowPhone = c->Switches.ShowSignIn = c->Switches.ShowFirstSpree = false;
    // Rank is switched off by hand, so no button is left and the row shrinks to its bare width of
    // 4.
    Row()->Rank->SetActive(false);
    Row()->SetTopBtns();
    EXPECT_EQ(RowWidth(), 4.0f);

    c->SupportCDKey = c->SupportFeedback = c->SupportMoreGame = true;
    Row()->SetTopBtns();
    // Each shown button adds 114 to the bare 4. The three just switched on give 3 * 114 + 4 = 346.
    EXPECT_EQ(RowWidth(), 346.0f);

    // Sign-in off hides its button, its second button and its mark, even when a sign-in is due.
    ClientSeams::CanSign.Install([] { return true; });
    Row()->SetTopBtns();
    EXPECT_FALSE(Row()->Sign->activeSelf());
    EXPECT_FALSE(Row()->BtnSign->activeSelf());
    EXPECT_FALSE(Row()->SignHit->activeSelf());
    c->Switches.ShowSignIn = true;
    Row()->SetTopBtns();
    EXPECT_TRUE(Row()->SignHit->activeSelf());

    // The first gift: shown while not taken; never again once taken.
    c->Switches.ShowFirstSpree = true;
    if (!User().Spree) User().Spree = std::make_shared<SpreeInfo>();  // the gift module's record
    User().Spree->SetCanGetFirstSpree(true);
    Row()->SetTopBtns();
    EXPECT_TRUE(Row()->FirstSpree->activeSelf());
    EXPECT_TRUE(Row()->FirstHit->activeSelf());
    // Five buttons: the three from before, the sign-in and the first gift, so 5 * 114 + 4 = 574.
    EXPECT_EQ(RowWidth(), 114.0f * 5 + 4);
    // The gift is still marked as available at this point, so the check shows that "taken" wins
    // over "can be taken".
    User().Spree->SetIsGetFirstSpree(true);
    Row()->SetTopBtns();
    EXPECT_FALSE(Row()->FirstSpree->activeSelf());
    EXPECT_FALSE(Row()->BtnFirstSpree->activeSelf());

    // A day change refreshes the row (the sign-in mark included).
    ClientSeams::CanSign.Install([] { return false; });
    // SetTopBtns is not called here or after the configuration change below: the row has to
    // refresh itself from the event.
    Client::EventMgr()->SendEvent(EventEnum::System_OverDay);
    EXPECT_FALSE(Row()->SignHit->activeSelf());
    // The configuration's change event while the row is enabled.
    c->SupportCDKey = false;
    c->OnChange.Invoke();
    EXPECT_FALSE(Row()->Exchange->activeSelf());
}

TEST_F(MainBoardTest, AChosenIdTheDataNoLongerHoldsIsLoggedAndTheBoardOpensWithoutThatModel) {
    // The id is set before the board opens, as the models are looked up during the opening.
    User().SetChoosedBikeID(4999);
    OpenMainBoard();
    ASSERT_NE(Board(), nullptr);
    EXPECT_TRUE(log.Contains("no bike row 4999", Engine::LogLevel::Error));
    EXPECT_EQ(Show()->Bike(), nullptr);
    EXPECT_NE(Show()->Hero(), nullptr);
    EXPECT_TRUE(MainBoard::IsShow);
}

TEST_F(MainBoardTest, DespawnHidesTheShowModelsAndCoveringBoardsOpenByName) {
    OpenMainBoard();
    ASSERT_NE(Show()->Bike(), nullptr);
    log.Clear();
    Board()->OnBtnBikeClick();
    Engine::Runtime::RunFrame();
    ASSERT_NE(GarageBoard::Ins(), nullptr) << "the garage covers the main board";
    EXPECT_FALSE(MainBoard::IsShow);
    ModMenu::Ins()->Back();
    Engine::Runtime::RunFrame();
    // A plain page covers the board this time. The garage is itself a screen for bikes, so it
    // would not show whether the main board's models were put away.
    ModMenu::Ins()->Cover({"UI/Dialog/DialogBlackBG"}, "Other");
    Engine::Runtime::RunFrame();
    EXPECT_EQ(Show()->Bike(), nullptr);
    EXPECT_EQ(Show()->Hero(), nullptr);
}

}  // namespace
}  // namespace MenuTests
