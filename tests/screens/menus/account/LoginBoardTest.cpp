// The login board: the checks of what was typed, the agreement asked once, the pages handing the
// login to the login module, which asks the local game server.
#include "AccountFixture.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "screens/menus/account/LoginBoard.h"
#include "engine/core/Log.h"
#include "services/ServicesEvents.h"
#include "services/net/WebManager.h"

namespace MenuTests {
namespace {

// Checks the login and registration rules first as a plain table, then on the live board. The
// board tests type into fields and click objects found by their path, run frames, and read back
// the object states, the toast or the calls counted at the local server. The client's login module
// sits in the middle: the board fills its login fields from it, and a successful login leaves the
// user id there. Whatever decides how the board opens, such as the stored agreement flag or the
// remembered account, is therefore set before the board is shown.
TEST(AccountCheck, TheFirstFailingCheckNamesItsTip) {
    // Kept in a named string because the table stores its c_str() pointer, which must stay valid
    // until the loop ends.
    const std::string twenty(20, 'a');
    // The rows sit on the edges of the rules. A password of 5 characters is refused and one of 6
    // passes. Registration takes accounts of 6 and 12 characters and refuses 13, which the login
    // page still accepts. A space inside an account passes the login check, but one at its end
    // does not.
    const struct {
        const char* account;
        const char* password;
        const char* login;     // the tip of the login page, or null
        const char* registry;  // the tip of the registration page (confirmation = password)
    } cases[] = {
        {"", "secret1", "GAMEUI_LOGINPAGE_LOGIN", "GAMEUI_LOGINPAGE_LOGIN"},
        {"abc12", "secret1", "GAMEUI_LOGINPAGE_LOGIN_1", "GAMEUI_LOGINPAGE_LOGIN_1"},
        {"abc123", "secret1", nullptr, nullptr},
        {"ABCdef123456", "secret1", nullptr, nullptr},
        {"abc1234567890", "secret1", nullptr, "GAMEUI_LOGINPAGE_LOGIN_1"},
        // Accounts stored before the strict rule still log in; none like them is made any more.
        {twenty.c_str(), "secret1", nullptr, "GAMEUI_LOGINPAGE_LOGIN_1"},
        {"a b!cdefgh", "secret1", nullptr, "GAMEUI_LOGINPAGE_LOGIN_1"},
        {"abcdef ", "secret1", "GAMEUI_LOGINPAGE_LOGIN_1", "GAMEUI_LOGINPAGE_LOGIN_1"},
        {"abc123", "", "GAMEUI_LOGINPAGE_LOGIN_2", "GAMEUI_LOGINPAGE_LOGIN_2"},
        {"abc123", "12345", "GAMEUI_LOGINPAGE_LOGIN_3", "GAMEUI_LOGINPAGE_LOGIN_3"},
        {"abc123", "123456", nullptr, nullptr},
    };
    // A null result means that the input passed. It becomes "(none)" because a std::string must
    // not be built from null, and because comparing strings compares the text and not the
    // pointers.
    auto str = [](const char* s) { return std::string(s ? s : "(none)"); };
    for (const auto& c : cases) {
        EXPECT_EQ(str(AccountCheck::Login(c.account, c.password)), str(c.login)) << c.account << "/" << c.password;
        // The password doubles as its own confirmation, so a mismatch can't be the cause of a tip
        // here.
        EXPECT_EQ(str(AccountCheck::Register(c.account, c.password, c.password)), str(c.registry))
            << c.account << "/" << c.password;
    }
    // A short password is refused before the confirmation is compared.
    EXPECT_EQ(str(AccountCheck::Register("abc123", "1234", "9876")), "GAMEUI_LOGINPAGE_LOGIN_3");
    // Both have the accepted length of 6 and differ in the last character, so the comparison
    // itself decides.
    EXPECT_EQ(str(AccountCheck::Register("abc123", "123456", "123457")), "GAMEUI_REGISTERPAGE_REGISTER");
}

class LoginBoardTest : public AccountFixture {
protected:
    static std::string Board() { return "LoginBoard/"; }
};

TEST_F(LoginBoardTest, WithTheFlagNeverStoredTheBoardOpensOnTheLoginTabWithThePasswordMasked) {
    Client::Login()->SetAccount("rider01");
    Client::Login()->SetPassword("secret99");
    ServicesEvents::LoginNeeded();
    Engine::Runtime::RunFrame();
    ASSERT_NE(LoginBoard::Ins(), nullptr);
    EXPECT_EQ(TopGroupItems(), std::vector<std::string>{"LoginBoard"});
    EXPECT_TRUE(VantorUI::UISeams::LoginBoardShown());
    ServicesEvents::LoginNeeded();  // a second call while it is up opens nothing more
    EXPECT_EQ(TopGroupItems(), std::vector<std::string>{"LoginBoard"});

    EXPECT_TRUE(Find(Board() + "LoginPage")->activeSelf());
    EXPECT_FALSE(Find(Board() + "RegisterPage")->activeSelf());
    EXPECT_EQ(Field(Board() + "LoginPage/Account")->text(), "rider01");
    EXPECT_EQ(Field(Board() + "LoginPage/Password")->text(), "secret99");
    // The field keeps the real text while its Text component draws one asterisk for each of the 8
    // characters.
    EXPECT_EQ(Find(Board() + "LoginPage/Password/Text")->GetComponent<Engine::Text>()->displayText(), "********");
    EXPECT_EQ(LoginBoard::Ins()->TabLogin->sprite()->name(), "Button_Task_Tag_Select");

    ASSERT_TRUE(Click(Board() + "TabRegister"));
    EXPECT_FALSE(Find(Board() + "LoginPage")->activeSelf());
    EXPECT_TRUE(Find(Board() + "RegisterPage")->activeSelf());
    EXPECT_EQ(LoginBoard::Ins()->TabLogin->sprite()->name(), "Button_Task_Tag_Normal");
    for (const char* f : {"Account", "Password", "Confirm"})
        EXPECT_EQ(Field(Board() + "RegisterPage/" + f)->text(), "") << f;
}

TEST_F(LoginBoardTest, AFlagStoredFalseAsksForTheAgreementFirst) {
    // A stored false differs from a missing flag: with no flag the board opens at once, with false
    // the dialog comes in its place.
    Vantor::Security::PlayerPrefsAES::SetBool(LoginBoard::AgreementKey, false);
    LoginBoard::Show();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(LoginBoard::Ins(), nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "UserAgreementDialog"}));
    const std::string dialog = "UserAgreementDialog/";
    auto* enter = Find(dialog + "BtnEnter")->GetComponent<Engine::Button>();
    EXPECT_FALSE(enter->IsInteractable());
    Click(dialog + "BtnEnter");  // refused while the agreement is not ticked
    EXPECT_EQ(LoginBoard::Ins(), nullptr);

    ASSERT_TRUE(Click(dialog + "Agree"));
    EXPECT_TRUE(enter->IsInteractable());
    ASSERT_TRUE(Click(dialog + "BtnEnter"));
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(LoginBoard::isReadUserAgreement());
    ASSERT_NE(LoginBoard::Ins(), nullptr);
    EXPECT_EQ(TopGroupItems(), std::vector<std::string>{"LoginBoard"});
}

TEST_F(LoginBoardTest, ThePagesCheckThenHandTheInputToTheLoginModule) {
    link.server.AddAccount("rider01", "secret99", "uid-rider");
    ASSERT_NE(WebManager::Ins, nullptr);
    // Turns on the request log that the last checks of this test search.
    WebManager::Ins->isShowLog = true;
    Engine::LogCapture log;
    LoginBoard::Show();
    Engine::Runtime::RunFrame();
    Field(Board() + "LoginPage/Account")->SetText("rider01");
    Field(Board() + "LoginPage/Password")->SetText("12345");
    ASSERT_TRUE(Click(Board() + "LoginPage/BtnLogin"));
    EXPECT_EQ(Toast(), Text("GAMEUI_LOGINPAGE_LOGIN_3"));
    // Gives a request time to go out, so that a count of 0 means the refused input was not sent.
    link.RunFrames(5);
    EXPECT_EQ(Calls("Login", "Login"), 0);

    Field(Board() + "LoginPage/Password")->SetText("secret99");
    ASSERT_TRUE(Click(Board() + "LoginPage/BtnLogin"));
    link.RunUntil([&] { return Calls("Login", "Login") == 1; });
    // The call arriving at the server and its answer reaching the client are separate moments, so
    // each gets its own wait.
    link.RunUntil([&] { return Client::Login()->UserID() == "uid-rider"; });

    ASSERT_TRUE(Click(Board() + "LoginPage/BtnQuickLogin"));
    link.RunUntil([&] { return Calls("Login", "QuickLogin") == 1; });

    ASSERT_TRUE(Click(Board() + "TabRegister"));
    Field(Board() + "RegisterPage/Account")->SetText("newrider");
    Field(Board() + "RegisterPage/Password")->SetText("secret77");
    Field(Board() + "RegisterPage/Confirm")->SetText("secret78");
    ASSERT_TRUE(Click(Board() + "RegisterPage/BtnRegister"));
    EXPECT_EQ(Toast(), Text("GAMEUI_REGISTERPAGE_REGISTER"));
    Field(Board() + "RegisterPage/Confirm")->SetText("secret77");
    ASSERT_TRUE(Click(Board() + "RegisterPage/BtnRegister"));
    link.RunUntil([&] { return Calls("Login", "Register") == 1; });
    // The requests are logged, the passwords in them never.
    EXPECT_TRUE(log.Contains("rider01"));
    // The account found just above shows that the capture did see the requests; without it, the
    // missing passwords would prove nothing.
    EXPECT_FALSE(log.Contains("secret99"));
    EXPECT_FALSE(log.Contains("secret77"));
}

}  // namespace
}  // namespace MenuTests
