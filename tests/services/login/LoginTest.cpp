// From the start of the app to the main board against the desktop host and the local game server:
// the device-id, account and platform logins, a logout, the guest account, a continuation, and the
// failure roads of the game-server login and of the start-up.
#include "tests/services/BridgeFixture.h"

namespace BridgeTests {
namespace {

using namespace GameClient;
using VantorTools::GameServerReply;

class Login : public BridgeFixture {};

TEST_F(Login, SinglePlayerEntersWithTheDeviceIdAndNeverAsksTheServerToLogIn) {
    StartServer();
    host->DeviceId = "device-42";
    Build();
    ASSERT_TRUE(RunUntil([&] { return mainBoards > 0; }));
    EXPECT_TRUE(Client::IsInited());
    EXPECT_EQ(login->UserID(), "device-42");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("SDKLoginUid"), "device-42");
    EXPECT_EQ(loginBoards, 0);
    RunUntil([&] { return server->BatchCount() > 0; });  // the server info, asked without waiting
    EXPECT_TRUE(Has(Actions(), "System/GetServerInfo"));
    EXPECT_FALSE(Has(Actions(), "System/Login"));
    EXPECT_FALSE(Has(Actions(), "Login/Login"));
}

TEST_F(Login, OnlineLoginsReachTheSavedDataAndTheStartUp) {
    struct Case {
        const char* name;
        bool quorin;
        std::string expectedUid;
        const char* firstAction;
    } cases[] = {{"remembered account", true, "u77", "Login/Login"},
                 {"platform token", false, "t0-tok-9", "Login/ThirdLogin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        host = std::make_shared<Engine::DesktopHost>();
        SetUp();
        StartServer();
        configJson = Config(false);
        host->InitConfig = c.quorin ? R"({"UseQuorin":true})" : "{}";
        host->LoginOpenId = "";  // the platform answers with a token only
        host->LoginToken = "tok-9";
        host->LoginName = "Rider";
        server->AddAccount("rider", "secret-pw", "u77");
        server->SetSavedData(c.expectedUid, "User", R"({"Chapter":3})");
        Engine::PlayerPrefs::SetString("Account", "rider");
        Vantor::Security::PlayerPrefsAES::SetString("Password", "secret-pw");
        Engine::LogCapture log;
        Build();
        ASSERT_TRUE(RunUntil([&] { return mainBoards > 0; }));
        EXPECT_TRUE(Client::IsInited());
        EXPECT_EQ(login->UserID(), c.expectedUid);
        EXPECT_EQ(Engine::PlayerPrefs::GetString("SDKLoginUid"), c.expectedUid);
        ASSERT_TRUE(client->infoJson);
        EXPECT_EQ((*client->infoJson)["User"]->OptString(""), R"({"Chapter":3})");
        const auto actions = Actions();
        ASSERT_GE(actions.size(), 2u);
        EXPECT_EQ(actions[0], c.firstAction);
        EXPECT_EQ(actions[1], "System/Login");
        EXPECT_EQ(server->Batches()[1].uid, c.expectedUid);  // every later batch carries the user id
        EXPECT_EQ(loginBoards, 0);
        EXPECT_EQ(login->NickName, c.quorin ? "" : "Rider");
        // Neither the password nor the user's saved data reach the log.
        EXPECT_TRUE(log.Contains("[Login]") || log.Contains("[ThirdLogin]"));
        EXPECT_FALSE(log.Contains("secret-pw"));
        EXPECT_FALSE(log.Contains("Chapter"));
    }
}

TEST_F(Login, AWrongPasswordOpensTheBoardAndALogoutStartsOverOnTheBoard) {
    StartServer();
    configJson = Config(false);
    host->InitConfig = R"({"UseQuorin":true})";
    server->AddAccount("rider", "right", "u5");
    Engine::PlayerPrefs::SetString("Account", "rider");
    Vantor::Security::PlayerPrefsAES::SetString("Password", "wrong");
    Build();
    ASSERT_TRUE(RunUntil([&] { return loginBoards > 0; }));
    EXPECT_TRUE(Has(tips, "GAMECLIENT_MODLOGIN_INITLOGIN_1"));
    EXPECT_FALSE(client->IsStartingUp());

    // The player types the right password on the board.
    login->TryLogin("rider", "right");
    ASSERT_TRUE(RunUntil([&] { return mainBoards > 0; }));
    EXPECT_EQ(login->Password(), "right");
    EXPECT_NE(Engine::PlayerPrefs::GetString("Password", "none"), "right");  // never stored in clear

    // The host logs the player out: the client is reset and the board opens although the
    // credentials are remembered.
    bool loggedOut = false;
    Client::EventMgr()->AddListener(EventEnum::System_Logout,
                                    EventListener([&](EventEnum, const EventArgs&) { loggedOut = true; }));
    const int boards = loginBoards;
    Engine::Ref<Engine::GameObject> oldUI(Engine::GameObject::Create("UI"));
    native->Logout();
    ASSERT_TRUE(RunUntil([&] { return loggedOut; }));
    EXPECT_FALSE(oldUI);  // the UI object is made anew
    EXPECT_FALSE(Client::IsInited());
    EXPECT_EQ(loginBoards, boards + 1);
    EXPECT_TRUE(login->_isLogout);

    // A save of the login left, still waiting for its batch, does not leave under the next login.
    int oldSaves = 0;
    GameClient::Interface::SystemSaveData("u5", "User", "{}", [&](bool) { ++oldSaves; });
    ASSERT_EQ(GameClient::WebManager::waitList.size(), 1u);
    const std::size_t batches = server->BatchCount();
    login->DoLogout();
    EXPECT_TRUE(GameClient::WebManager::waitList.empty());
    EXPECT_TRUE(GameClient::WebManager::sendList.empty());
    RunFrames(30);
    EXPECT_EQ(server->BatchCount(), batches);
    EXPECT_EQ(oldSaves, 0);
}

TEST_F(Login, AGuestIsRememberedAndLogsInByItselfNextTime) {
    StartServer();
    configJson = Config(false);
    host->InitConfig = R"({"UseQuorin":true})";
    Build();
    ASSERT_TRUE(RunUntil([&] { return loginBoards > 0; }));
    login->QuickLogin();
    ASSERT_TRUE(RunUntil([&] { return mainBoards > 0; }));
    const std::string guest = login->UserID();
    EXPECT_EQ(login->Account(), guest);
    EXPECT_EQ(login->Password(), guest);

    // Next start: the remembered guest logs in without the board.
    Engine::Runtime::Reset();
    GameClient::WebManager::ResetQueue();
    ModNative::ForgetHost();
    mainBoards = loginBoards = 0;
    Engine::Time::SetClock(std::make_unique<Engine::WallClock>());
    Build();
    ASSERT_TRUE(RunUntil([&] { return mainBoards > 0; }));
    EXPECT_EQ(loginBoards, 0);
    EXPECT_EQ(login->UserID(), guest);
}

TEST_F(Login, AContinuationRunsInsteadOfEnteringTheGame) {
    Build();
    RunFrames(1);  // the bridge has been asked; its answer has not come yet
    int next = 0;
    login->Login(false, [&] { ++next; });
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(client->IsStartingUp());
    RunFrames(4);  // the first login the bridge's answer starts has no continuation
    EXPECT_TRUE(client->IsStartingUp() || Client::IsInited());
}

TEST_F(Login, AFailedServerLoginTellsThePlayerAndGoesBackToLogin) {
    struct Case {
        const char* name;
        GameServerReply mode;
    } cases[] = {{"slow", GameServerReply::Slow},
                 {"short", GameServerReply::Short},
                 {"not an array", GameServerReply::NotArray},
                 {"missing elements", GameServerReply::MissingElements},
                 {"code not 0", GameServerReply::Normal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        host = std::make_shared<Engine::DesktopHost>();
        SetUp();
        StartServer();
        configJson = Config(false);
        host->InitConfig = R"({"UseQuorin":true})";  // no credentials: the board waits
        Build();
        ASSERT_TRUE(RunUntil([&] { return loginBoards == 1; }));
        server->SetReplyMode(c.mode);
        if (c.mode == GameServerReply::Normal) server->SetActionReply("System", "Login", 3, "\"banned\"");
        if (c.mode == GameServerReply::Slow)  // 5 s of unscaled time in a few frames
            Engine::Time::SetClock(std::make_unique<Engine::FixedStepClock>(0.5));
        Client::Network()->DoLoginServer();
        ASSERT_TRUE(RunUntil([&] { return loginBoards == 2; }));
        EXPECT_TRUE(Has(tips, "GAMECLIENT_MODNETWORK_DOLOGINSERVER"));
        EXPECT_TRUE(login->_isLogout);
        EXPECT_FALSE(client->IsStartingUp());
        EXPECT_FALSE(Client::IsInited());
        EXPECT_EQ(mainBoards, 0);
    }
}

TEST_F(Login, AFailingPlatformLoginWaitsLongerBetweenTriesAndTellsThePlayerOnce) {
    EXPECT_EQ(GameClient::ModLogin::RetryWait(1), 1.0f);
    EXPECT_EQ(GameClient::ModLogin::RetryWait(3), 4.0f);
    EXPECT_EQ(GameClient::ModLogin::RetryWait(6), 30.0f);
    EXPECT_EQ(GameClient::ModLogin::RetryWait(50), 30.0f);

    configJson = Config(false);
    host->InitConfig = "{}";          // the platform login
    serverUrl = "http://127.0.0.1:9";  // nobody answers
    frameSleep = std::chrono::milliseconds(1);  // the refusals come back in real time
    Build();
    // Tries at 0, 1, 3 and 7 s: four in 10 s of frames, where a try every frame made hundreds.
    RunUntil([] { return false; }, 600);
    const std::size_t tries = host->CallsOf("login").size();
    EXPECT_GE(tries, 3u);
    EXPECT_LE(tries, 5u);
    EXPECT_EQ(std::count(tips.begin(), tips.end(), "GAMECLIENT_MODLOGIN_TRYTHIRDLOGIN"), 1);
    EXPECT_EQ(mainBoards, 0);
}

TEST_F(Login, AStartUpFailureShowsAShortMessageSavesNothingAndReturnsToLogin) {
    StartServer();
    configJson = Config(false);
    Engine::LogCapture log;
    Build("NoSuchDatabase");
    ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs[0], "GAMECLIENT_MODNETWORK_DOENTERGAME|GAMECLIENT_MODNETWORK_DOENTERGAME_1");
    EXPECT_TRUE(log.Contains("[Network] entering the game failed: ", Engine::LogLevel::Error));  // the detail goes to the log
    EXPECT_EQ(mainBoards, 0);
    EXPECT_FALSE(Client::IsInited());
    RunFrames(30);
    EXPECT_FALSE(Has(Actions(), "System/SaveData"));
    // Confirming goes back to login (here the platform's, which enters again and fails again).
    const size_t batches = server->BatchCount();
    ASSERT_TRUE(confirm);
    confirm();
    ASSERT_TRUE(RunUntil([&] { return dialogs.size() == 2; }));
    EXPECT_GT(server->BatchCount(), batches);
    EXPECT_EQ(mainBoards, 0);
}

}  // namespace
}  // namespace BridgeTests
