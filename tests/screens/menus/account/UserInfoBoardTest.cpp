// The user info board's settings, the hidden server settings behind the developer switch, and the
// service dialog.
#include "AccountFixture.h"
#include "client/ClientSeams.h"
#include "client/Developer.h"
#include "client/ModConfig.h"
#include "client/records/SettingInfo.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "online/game/Lobby.h"
#include "screens/menus/account/AccountDialogs.h"
#include "screens/menus/account/UserInfoBoard.h"
#include "services/net/Interface.h"
#include "ui/focus/FocusManager.h"

namespace MenuTests {
namespace {

// Drives the user info board and the dialogs around it, then compares the widgets with the records
// behind them. Most tests open a board, change its toggles, sliders or fields directly, and read
// the setting record or the client's configuration before and after closing, because some values
// apply at once and others wait for the close. The hidden server board is reached by feeding key
// events and running frames, with the developer switch on. Key state, the switch, the lobby
// instance and the URL handler outlive a single call, so the tests put them back.
class UserInfoBoardTest : public AccountFixture {
protected:
    // Runs even when a test stops at a failed ASSERT, so neither a held key nor the developer
    // switch carries over into the next test. The base class cleans up last.
    void TearDown() override {
        Engine::InputFeed::KeyUp(Engine::KeyCode::UpArrow);
        GameClient::Developer::SetEnabled(false);
        AccountFixture::TearDown();
    }
    static SettingInfo& Setting() { return *User().Setting; }
    static UserInfoBoard* Open() {
        UserInfoBoard* board = UserInfoBoard::Show();
        Engine::Runtime::RunFrame();
        return board;
    }
    // Leaves through the menu's own back step, which is the point where the control mode and the
    // effect volume are saved.
    static void Close() {
        ModMenu::Ins()->Back();
        Engine::Runtime::RunFrame();
    }
    // Turns seconds into frames at 60 a second, rounding to the nearest: 0.9 s gives 54 frames and
    // 1.1 s gives 66. The extra frame after the release lets the board see the key up before
    // another hold begins.
    static void HoldUp(float seconds) {
        Engine::InputFeed::KeyDown(Engine::KeyCode::UpArrow);
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) Engine::Runtime::RunFrame();
        Engine::InputFeed::KeyUp(Engine::KeyCode::UpArrow);
        Engine::Runtime::RunFrame();
    }
    // Looks at the first name in the top group, after making sure that there is one.
    static bool HiddenBoardUp() {
        const auto items = TopGroupItems();
        return !items.empty() && items[0] == "HideSettingBoard";
    }
};

TEST_F(UserInfoBoardTest, OpeningAndClosingKeepsTheSettingsAndTheControlsSaveOnClose) {
    Setting().SetControlMode(GameControlMode::GravitySwipe);
    Setting().SetGameQuality(GameQuality::Low);
    // The two volumes differ, so a mix-up between the music and effect sliders would show.
    Setting().SetMusicVolume(0.25f);
    Setting().SetSfxVolume(0.75f);
    Client::Login()->SetAccount("x");
    UserInfoBoard* board = Open();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"MenuBGBoard", "UserInfoBoard", "TopBoard"}));
    EXPECT_FALSE(board->ToggleBtn->isOn());
    EXPECT_TRUE(board->ToggleGravity->isOn());
    EXPECT_TRUE(board->ToggleLow->isOn());
    EXPECT_FLOAT_EQ(board->Music->value(), 0.25f);
    // A search that may match at position 0 alone is a "starts with" test: the text must open with
    // "v", the configured version and " (".
    EXPECT_EQ(board->Version->text().rfind("v" + Client::Config()->Version + " (", 0), 0u) << board->Version->text();
    EXPECT_NE(board->Version->text().find("," + Engine::Application::version() + ")"), std::string::npos);
    Close();
    EXPECT_EQ(Setting().ControlMode(), GameControlMode::GravitySwipe);
    EXPECT_EQ(Setting().GameQuality(), GameQuality::Low);
    EXPECT_FLOAT_EQ(Setting().MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Setting().SfxVolume(), 0.75f);

    // Both control toggles off keep the mode; the quality follows its toggle at once.
    board = Open();
    // With both toggles off, the close finds no mode to write and must leave GravitySwipe in
    // place.
    board->ToggleGravity->SetIsOn(false);
    board->ToggleBtn->SetIsOn(false);
    board->ToggleHigh->SetIsOn(true);
    EXPECT_EQ(Setting().GameQuality(), GameQuality::High);
    board->Sfx->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Setting().SfxVolume(), 0.75f) << "the effect volume waits for the save";
    Close();
    EXPECT_EQ(Setting().ControlMode(), GameControlMode::GravitySwipe);
    EXPECT_FLOAT_EQ(Setting().SfxVolume(), 0.5f);

    board = Open();
    // The mode is still GravitySwipe when the board opens here, so the change to Btn comes from
    // this toggle and is stored by the close.
    board->ToggleBtn->SetIsOn(true);
    Close();
    EXPECT_EQ(Setting().ControlMode(), GameControlMode::Btn);
}

TEST_F(UserInfoBoardTest, TheNameFollowsARenameAndSingleModeHidesTheLogout) {
    Client::Config()->SingleMode = true;
    UserInfoBoard* board = Open();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->Logout->activeSelf());
    EXPECT_TRUE(board->ControlGroup->activeSelf()) << "not in TV mode";
    // The record changes while the board is up, and the label must follow without a reopening or
    // even another frame.
    Setting().SetNickname("Renamed");
    EXPECT_EQ(board->NickName->text(), "Renamed");
    ASSERT_TRUE(Click("UserInfoBoard/Info/BtnRename"));
    Engine::Runtime::RunFrame();
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "ChangeNickNameDialog", "TopBoardBack"}));
}

TEST_F(UserInfoBoardTest, TheHiddenSettingsOpenOnlyForADeveloperAndOnlyOnUpHeldWithoutABreak) {
    Open();
    // Longer than the 1.1 s hold that opens the board further down, so the switch is what keeps it
    // shut here.
    HoldUp(1.5f);
    EXPECT_FALSE(HiddenBoardUp()) << "the developer switch is off";

    GameClient::Developer::SetEnabled(true);
    // Each hold is 54 frames. If the release did not reset the count, the two would add up to 108,
    // well past the 66 frames that are enough below.
    HoldUp(0.9f);
    HoldUp(0.9f);
    EXPECT_FALSE(HiddenBoardUp()) << "two holds of 0.9 s are not one of 1.8 s";
    HoldUp(1.1f);
    EXPECT_TRUE(HiddenBoardUp());
}

// The port must be a number from 1 to 65535, and both ends are tried along with 0 and 65536. A
// lobby address is a bare host and port, so a scheme or a path is refused. A web address needs
// http or https and may carry a path, but no query, fragment or space.
TEST(HideSettingBoardRules, OnlyWellFormedAddressesAreAccepted) {
    for (const char* ok : {"127.0.0.1:11098", "lobby.example.com:1", "a:65535"})
        EXPECT_TRUE(HideSettingBoard::IsHostPort(ok)) << ok;
    for (const char* bad : {"", "host", "host:", "host:0", "host:65536", ":80", "a b:80", "host:80/x", "-a:80", "http://a:80"})
        EXPECT_FALSE(HideSettingBoard::IsHostPort(bad)) << bad;
    for (const char* ok : {"http://127.0.0.1:11096", "https://games.example.com", "http://a/base/path"})
        EXPECT_TRUE(HideSettingBoard::IsWebAddress(ok)) << ok;
    for (const char* bad : {"", "ftp://a", "http://", "http://a:0", "http://a:99999", "http://a/?x=1", "http://a b",
                            "javascript:alert(1)", "http://a/#f"})
        EXPECT_FALSE(HideSettingBoard::IsWebAddress(bad)) << bad;
}

TEST_F(UserInfoBoardTest, TheHiddenSettingsChangeTheRunningGameOnlyOnAWellFormedSave) {
    EXPECT_EQ(HideSettingBoard::Show(), nullptr) << "not for a player's build";
    GameClient::Developer::SetEnabled(true);
    // The board reads the lobby's host and port through the shared instance and saves back to it,
    // so the test puts one there before opening the board.
    auto* lobby = Engine::GameObject::Create("Lobby")->AddComponent<Game::Lobby>();
    Game::Lobby::Ins = lobby;
    lobby->Host = "127.0.0.1";
    lobby->Port = 11098;
    // Copies of the values before any save, to show later that a refused save left them alone.
    const std::string before = Client::Config()->ManagerURL, api = GameClient::Interface::FullApiUrl;
    HideSettingBoard* board = HideSettingBoard::Show();
    ASSERT_NE(board, nullptr);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(board->Lobby->text(), "127.0.0.1:11098");
    EXPECT_EQ(board->GameServer->text(), before);

    // The space makes this field invalid while the next one is well formed. The save must take
    // both or neither, so the good web address may not slip through alone.
    board->Lobby->SetText("evil host:1");
    board->GameServer->SetText("http://elsewhere.example");
    Engine::Runtime::RunFrame();
    ASSERT_TRUE(Click("HideSettingBoard/BtnSave"));
    EXPECT_EQ(lobby->Host, "127.0.0.1") << "nothing applies while a field is not well formed";
    EXPECT_EQ(Client::Config()->ManagerURL, before);
    EXPECT_EQ(GameClient::Interface::FullApiUrl, api);

    // Just the lobby field is corrected. The web address typed earlier is still in its field, and
    // this save applies it too.
    board->Lobby->SetText("lobby.example:2000");
    ASSERT_TRUE(Click("HideSettingBoard/BtnSave"));
    EXPECT_EQ(lobby->Host, "lobby.example");
    EXPECT_EQ(lobby->Port, 2000);
    EXPECT_EQ(Client::Config()->ManagerURL, "http://elsewhere.example");
    EXPECT_EQ(GameClient::Interface::FullApiUrl, "http://elsewhere.example/index.php/Api/Index/index");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("TcpServer", ""), "lobby.example:2000");
    // The stored web entry is the full API address with its path, not the text typed in the field.
    // The lobby entry is stored as typed.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("WebServer", ""), "http://elsewhere.example/index.php/Api/Index/index");
    ASSERT_TRUE(Click("HideSettingBoard/BtnClear"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("TcpServer"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("WebServer"));
    ASSERT_TRUE(Click("HideSettingBoard/BtnClose"));
    EXPECT_FALSE(HiddenBoardUp());
    // The instance was set by hand, so it is cleared by hand before other tests look for a lobby.
    Game::Lobby::Ins = nullptr;
}

TEST_F(UserInfoBoardTest, TheServiceDialogShowsTheServiceAddressOnATvAndOpensItElsewhere) {
    std::vector<std::string> opened;
    // Collects the addresses in place of opening them. The handler refers to the local vector, so
    // it has to be removed before this test returns.
    Engine::Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
    Client::Config()->SupportFeedback = false;
    ServiceDialog::Show();
    EXPECT_EQ(opened, std::vector<std::string>{Client::Config()->ServiceURL});

    // TV mode comes from an enabled focus manager. It is created after the first Show, so that
    // call ran outside TV mode and opened the address directly.
    auto* focus = Engine::GameObject::Create("Focus")->AddComponent<Joystick::FocusManager>();
    Engine::Runtime::RunFrame();
    focus->SetEnabled(true);
    ASSERT_TRUE(Joystick::FocusManager::TVMode());
    ServiceDialog::Show();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "ServiceDialog"}));
    auto* dialog = Find("ServiceDialog")->GetComponent<QRCodeDialog>();
    EXPECT_EQ(dialog->Text(), Client::Config()->ServiceURL);
    EXPECT_NE(dialog->QRCode->texture(), nullptr);
    // TV mode is asked through a static call, so the manager is switched off again before the test
    // ends.
    focus->SetEnabled(false);
    Engine::Application::SetOpenURLHandler(nullptr);
}

}  // namespace
}  // namespace MenuTests

namespace MenuTests {
namespace {

// The first number is the language being named and the second the one the name is written in: 2000
// named in 3000 is "Anglais", and 3000 named in itself is "français". A pair without a name gives
// null, which EXPECT_STREQ accepts as equal to an expected null.
TEST(BtnLanguage, ALanguageIsNamedInTheCurrentOne) {
    const struct { int language, current; const char* name; } cases[] = {
        {2000, 2000, "English"}, {2000, 1000, "English"}, {2000, 3000, "Anglais"},
        {3000, 2000, "French"},  {3000, 3000, "français"}, {1000, 2000, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(BtnLanguage::NameOf(c.language, c.current), c.name) << c.language << " in " << c.current;
}

TEST_F(UserInfoBoardTest, TheAboutDialogOpensOverTheBoardAndItsButtonCloses) {
    AboutDialog::Show();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "AboutDialog"}));
    ASSERT_TRUE(Click("AboutDialog/BtnClose"));
    Engine::Runtime::RunFrame();
    // Says just that the dialog is no longer what the top group holds, and leaves open what is
    // there after it.
    EXPECT_NE(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "AboutDialog"}));
}

}  // namespace
}  // namespace MenuTests
