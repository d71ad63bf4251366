// The real game against a local game server that records what it receives: the built executable in
// a process of its own (online by --server, and by a build configuration that names the server), and
// the same composition and Boot scene in this process where the test must look inside the client.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "InProcessGame.h"
#include "app/Composition.h"
#include "app/OnlineRun.h"
#include "app/RaceRun.h"
#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModGame.h"
#include "client/ModSystem.h"
#include "client/records/MatchData.h"
#include "client/records/ModUser.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/json/Json.h"
#include "foundation/security/DESUtil.h"
#include "race/game/RaceManager.h"
#include "screens/race/story/StoryBoards.h"
#include "ui/controls/SmallControls.h"
#include "client/ModEventManager.h"
#include "screens/menus/MainBoard.h"
#include "screens/menus/show/ModelShow.h"
#include "ui/UISeams.h"
#include "ui/layers/Layers.h"
#include "tools/gameserver/GameServer.h"

namespace {

namespace fs = std::filesystem;
using Vantor::Data::Json::JObject;

// The outcome of one run of the built game. The exit code starts at -1, so a run that could not be
// started fails the tests' check for 0 just as a bad exit does.
struct GameRun {
    int exitCode = -1;
    std::string output;
};

// Runs the built game with these arguments (the data folder last), its output collected.
GameRun RunGame(const std::string& args) {
    // The command goes through the shell, which splits the arguments at spaces, so a path passed
    // in them must hold none. Standard error is joined to standard output, so what the tests
    // search and print on failure holds both in one text.
    GameRun r;
    const std::string command = std::string(VANTOR_EXE) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    // A line longer than the buffer arrives in pieces of at most 4095 characters and is put
    // together again by the appending. The pipe is read to its end before it is closed; otherwise
    // a talkative game could block on a full pipe.
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
    const int status = ::pclose(pipe);
    // An exit code exists only when the process ended normally; after any other ending the result
    // is -1, which no test takes for success.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Makes an empty folder whose name holds the process id and the test's name, so test processes
// running side by side do not share one: process 4242 and the name "A" give "vantor-app-4242-A".
// The removal first clears what an earlier process with the same id may have left.
fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("vantor-app-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Works out the user id from the first platform login the server recorded, by reading that
// action's parameters as a JSON array and joining its first two strings: ["a","b"] gives "ta-b".
// This must follow the same rule as the server's own answer, as the tests look up saves by it. An
// empty result means that no such login arrived, and the tests use it as that check.
std::string ThirdLoginUid(const VantorTools::GameServer& server) {
    for (const auto& batch : server.Batches())
        for (const auto& action : batch.actions)
            if (action.M == "Login" && action.A == "ThirdLogin") {
                const auto p = Vantor::Data::Json::JArray::Parse(action.P);
                return "t" + (*p)[0]->AsString() + "-" + (*p)[1]->AsString();  // the server's answer
            }
    return {};
}

// Gives each test a running server of its own and an empty data folder named after the test, so
// recorded batches and saves of one test cannot satisfy another.
class RealGame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        data = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // RunGame returns only after its process has ended, so the folder is no longer in use by a
    // game it started when it is removed here.
    void TearDown() override {
        server.Stop();
        fs::remove_all(data);
    }
    VantorTools::GameServer server{VantorTools::GameServerOptions{.idleTimeout = std::chrono::seconds(120)}};
    fs::path data;
};

TEST_F(RealGame, OnlineTheBatchesAfterTheLoginCarryTheUserIdAndANewPlayerGetsThePlatformNickname) {
    const GameRun run = RunGame("--headless --exit-when-entered --frames 1800 --server " + server.BaseUrl() +
                            " --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string uid = ThirdLoginUid(server);
    ASSERT_FALSE(uid.empty()) << "the platform login reached the server";
    const auto batches = server.Batches();
    std::size_t afterLogin = 0;
    bool loggedIn = false;
    for (const auto& batch : batches) {
        // The check comes before the flag is raised below, so the batch that carries the login is
        // itself exempt: the client cannot know its id before the answer. With the login in the
        // first of three batches, the second and third are checked and the count ends at 2.
        if (loggedIn) {
            EXPECT_EQ(batch.uid, uid) << batch.pack;
            ++afterLogin;
        }
        for (const auto& action : batch.actions) loggedIn = loggedIn || action.A == "ThirdLogin";
    }
    // Without a least count the loop above would also pass if nothing at all had been sent after
    // the login.
    EXPECT_GE(afterLogin, 2u) << "the game-server login and the saves";
    // The new player's settings, saved on the server, carry the platform login's name.
    const auto settings = server.SavedData(uid, "Setting");
    ASSERT_TRUE(settings) << run.output;
    EXPECT_EQ((*JObject::Parse(*settings))["Nickname"]->AsString(), "Desktop Player");
}

TEST_F(RealGame, TheConfiguredGameServerIsUsedWithoutTheServerOption) {
    // The shipped resources with a build configuration that plays online and a Boot scene whose
    // configuration names the local server.
    const fs::path assets = data / "assets";
    // The test edits a copy inside its data folder, so the resources other tests read stay as they
    // are and the copy goes away with the folder.
    fs::copy(VANTOR_ASSETS_DIR, assets, fs::copy_options::recursive);
    // The configuration is stored encrypted: it is decrypted, parsed, changed in one field and
    // encrypted again with the matching function, so that the game can read it as usual.
    const auto config = JObject::Parse(Vantor::Security::DESUtil::DefaultDecrypt([&] {
        std::ifstream in(assets / "ClientConfig.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }()));
    config->Set("SingleMode", false);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the game is started on it.
    std::ofstream(assets / "ClientConfig.txt", std::ios::trunc) << Vantor::Security::DESUtil::DefaultEncrypt(config->ToString());
    std::string boot;
    {
        // The inner block closes this reader before the same file is opened for writing below.
        std::ifstream in(assets / "Scenes/Boot.scene.json");
        std::stringstream s;
        s << in.rdbuf();
        boot = s.str();
    }
    // The search is for this exact text, spaces included. If the scene is laid out differently, or
    // the component is given fields of its own, the assertion after it fails rather than letting
    // the game run with an unchanged scene.
    const std::string plain = R"({ "type": "GameClient.ModConfig" })";
    const auto at = boot.find(plain);
    ASSERT_NE(at, std::string::npos);
    boot.replace(at, plain.size(),
                 R"({ "type": "GameClient.ModConfig", "fields": { "ManagerURL": ")" + server.BaseUrl() + R"(" } })");
    std::ofstream(assets / "Scenes/Boot.scene.json", std::ios::trunc) << boot;

    // No server option is passed, so a login that reaches the local server can only have found it
    // through the edited files. The game's data folder sits beside the copied assets, not among
    // them.
    const GameRun run = RunGame("--headless --exit-when-entered --frames 1800 --assets " + assets.string() +
                            " --data-dir " + (data / "game").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(ThirdLoginUid(server).empty());
    EXPECT_GE(server.BatchCount(), 3u);
}

// A new player's road: the guide module's text it ends with, every main guide done, is what the game
// server keeps, and the next run on the same folder needs no login board and plays no main guide.
TEST_F(RealGame, TheFirstRunsGuideSaveReachesTheServerAndTheNextRunLogsInByItself) {
    // Both runs use the same arguments, so the second finds the folder as the first left it.
    const std::string args = "--headless --first-run --server " + server.BaseUrl() + " --data-dir " + data.string();
    const GameRun run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string said = "the \"Guide\" save reads ";
    const auto at = run.output.find(said);
    ASSERT_NE(at, std::string::npos) << run.output;
    // Cuts out the rest of the line after the marker. The marker has 23 characters, so with it at
    // 100 and the line's end at 170 the text has 170 - 100 - 23 = 47. Without a line end the
    // length becomes huge and the cut stops at the end of the output.
    const std::string saved = run.output.substr(at + said.size(), run.output.find('\n', at) - at - said.size());
    std::string uid;
    // Batches sent before the login have no user id and are passed over; the last id found is the
    // one used.
    for (const auto& batch : server.Batches())
        if (!batch.uid.empty()) uid = batch.uid;
    ASSERT_FALSE(uid.empty()) << "the quick login's account saved its records";
    // A save the server does not hold compares unequal to any text, so a missing record fails here
    // too.
    EXPECT_EQ(server.SavedData(uid, "Guide"), saved);
    // The save is an array of two strings, each a JSON list in its own right: an empty one, then
    // the numbers 17 to 25.
    EXPECT_EQ(saved, R"(["[]","[17,18,19,20,21,22,23,24,25]"])");

    const GameRun second = RunGame(args);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("with the remembered account, no login board"), std::string::npos) << second.output;
    for (const char* main : {"guide 1 starts", "guide 12 starts", "guide 13 starts", "guide 14 starts"})
        EXPECT_EQ(second.output.find(main), std::string::npos) << second.output;
}

// The composition and the Boot scene in this process, on a fresh engine and data folder.
class GameInProcess : public RealGame {
protected:
    // The base comes first because composing needs the data folder it makes, and the engine is
    // reset before composing because ComposeInProcess expects a fresh one.
    void SetUp() override {
        RealGame::SetUp();
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        AppTest::ComposeInProcess(data.string());
    }
    // Undoes the set-up in reverse: the engine ends while the server still answers and the folder
    // still exists, and only then does the base take both away.
    void TearDown() override {
        AppTest::EndInProcess();
        Engine::Debug::SetConsoleEnabled(true);
        RealGame::TearDown();
    }
    // Frames until `done`; the wall-clock guard keeps a broken build from hanging.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < guard) {
            Engine::Runtime::RunFrame();
            // The short pause gives the server real time to answer between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The condition is asked once more, so one that came true in the very last frame before
        // the deadline still counts.
        return done();
    }
};

TEST_F(GameInProcess, TheServerInfosSwitchesAndClockReachTheConfigurationAndTheSystemClock) {
    // ShowSignIn off, ShowSpree on, FirstCost 77, and the server's clock.
    server.SetServerInfo(R"([[],[],[0,0,1,0,0,0,77,0,0,0,0,"news"],1700000000])");
    Engine::Time::SetClock(std::make_unique<Engine::WallClock>());
    App::ReadConfigurationOnline();
    Engine::SceneManager::LoadScene("Boot");
    App::UseServer(server.BaseUrl());
    using GameClient::Client;
    ASSERT_TRUE(RunUntil([] { return Client::IsInited(); }));
    // Being initialised does not yet mean that the server's values have arrived, so this waits for
    // one of them; the other switches come in the same answer and can then be read at once.
    ASSERT_TRUE(RunUntil([] { return Client::Config()->Switches.FirstCost == 77; }));
    const GameClient::ServerSwitches& s = Client::Config()->Switches;
    EXPECT_FALSE(s.ShowSignIn);
    EXPECT_TRUE(s.ShowSpree);
    EXPECT_EQ(s.ShowTip, "news");
    // The clock keeps running after the answer arrives, hence a tolerance of 30 seconds instead of
    // equality.
    EXPECT_NEAR(static_cast<double>(Client::System()->TimeOnServer()), 1700000000.0, 30.0);
}

TEST_F(GameInProcess, ADaysStatisticsDuringARaceGoToTheRacersCopy) {
    using GameClient::Client;
    App::RaceOptions race;
    race.aiPlayer = true;
    App::RunRaceWhenEntered(race);
    Engine::SceneManager::LoadScene("Boot");  // single-player, as shipped
    // There is no race manager until the race exists, so the pointer is tested before its phase is
    // read.
    ASSERT_TRUE(RunUntil([] { return Game::RaceManager::Ins() && Game::RaceManager::Ins()->GamePhase() ==
                                                                     Game::GamePhase::Gaming; },
                         60));
    GameClient::UserInfo& user = Client::User()->UserInfo;
    const GameClient::PlayerInfoPtr racer = Client::User()->ChoosedPlayerInfo();
    ASSERT_TRUE(racer && racer->DailyStatValue);
    EXPECT_TRUE(Client::Game()->IsGaming());
    // Addresses are compared, not values: two separate copies with equal contents would look right
    // here while later changes went to the wrong one.
    EXPECT_EQ(user.DailyStatValue().get(), racer->DailyStatValue.get()) << "the racer's copy while the race runs";
    EXPECT_EQ(user.AchieveStatValue().get(), racer->AchieveStatValue.get());
}

// The sound manager comes with the game's first scene and outlives the scene loads: a board's
// click plays on its effect source in the menus, and a track's scene gets sources of its own.
TEST_F(GameInProcess, BoardSoundsPlayInTheMenusAndTheManagerOutlivesTheSceneLoads) {
    Engine::SceneManager::LoadScene("Boot");
    ASSERT_TRUE(RunUntil([] { return Engine::SceneManager::GetActiveScene().name() == "Garage"; }, 60));
    ASSERT_NE(GameUI::ChapterChooseBoard::Show(), nullptr);
    GameUI::BtnAudio* button = nullptr;
    for (GameUI::BtnAudio* b : Engine::FindObjectsOfType<GameUI::BtnAudio>())
        if (b->isActiveAndEnabled()) button = b;
    ASSERT_NE(button, nullptr) << "the story board's buttons click";
    SfxManager* sfx = SfxManager::Ins();
    ASSERT_NE(sfx, nullptr);
    Engine::AudioSource* source = sfx->SfxSource();
    ASSERT_NE(source, nullptr) << "the menu scene has a listener";
    // Sounds may already have played on this source, so the click is measured against the count
    // just before it. No frame runs in between, so exactly one more must come from the click.
    const size_t before = source->oneShotCount();
    Engine::PointerEventData click;
    button->OnPointerClick(click);
    EXPECT_EQ(source->oneShotCount(), before + 1);
    EXPECT_TRUE(source->isPlaying());

    Engine::SceneManager::LoadScene("Harbour_Day");
    ASSERT_TRUE(RunUntil([] { return Engine::SceneManager::GetActiveScene().name() == "Harbour_Day"; }));
    // The same address as in the menus shows that the manager itself was kept, not replaced by a
    // new one.
    EXPECT_EQ(SfxManager::Ins(), sfx);
    // The source is asked for again because the earlier pointer belongs to the menu scene, which
    // has been left.
    source = sfx->SfxSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject()->name(), "MainCamera") << "the track's view hears the race";
    EXPECT_EQ(source->outputAudioMixerGroup(), sfx->SfxGroup.get());
}

TEST_F(GameInProcess, AfterTheLoginTheMainBoardAndTheTopBarAreUpAndTheShowCameraGlidesToItsPost) {
    using GameClient::Client;
    using GameClient::EventEnum;
    std::vector<std::string> entered;
    int inited = 0;
    // Online, on the local game server: the login road of a shipped build.
    App::ReadConfigurationOnline();
    Engine::SceneManager::LoadScene("Boot");
    App::UseServer(server.BaseUrl());
    // Waits only until the event module exists, then subscribes before running another frame, so
    // the menu's events cannot pass unheard.
    ASSERT_TRUE(RunUntil([] { return Client::Ins && Client::Ins->HasModule(GameClient::ModuleSlot::EventMgr); }));
    GameClient::ModEventManager* bus = Client::EventMgr();
    Client::Config()->Log = true;  // the gift packs' module tells its points in the client's log
    bus->AddSysListener(EventEnum::UI_EnterMenu, [&](EventEnum, const GameClient::EventArgs& a) {
        if (!a.empty()) entered.push_back(std::any_cast<std::string>(a[0]));
    });
    bus->AddSysListener(EventEnum::UI_MainMenuBoard_Inited, [&](EventEnum, const GameClient::EventArgs&) { ++inited; });
    // Capturing starts before the frames that lead to the menu, as the log line checked near the
    // end is written on the way there.
    Engine::LogCapture log;
    ASSERT_TRUE(RunUntil([] { return GameUI::MainBoard::Ins() != nullptr; }, 60)) << [&] {
        std::string errors;
        for (const Engine::LogEntry& e : log.Entries())
            if (e.level >= Engine::LogLevel::Info) errors += e.text + "\n";
        return errors;
    }();
    GameUI::ModelShow* show = GameUI::ModelShow::Ins();
    ASSERT_NE(show, nullptr) << "the menu scene's stage";
    // The glide counts scaled frame time: 0.3 s of frames, at most one more.
    for (float t = 0; t < GameUI::ModelShow::LerpTime; t += Engine::Time::deltaTime()) Engine::Runtime::RunFrame();
    Engine::Runtime::RunFrame();
    // Exact equality is meant: the glide must finish on its post, not merely come close to it.
    EXPECT_EQ(show->Camera->transform()->position(), show->CameraPosMainMenu->transform()->position());

    GameUI::ModMenu* menu = GameUI::ModMenu::Ins();
    ASSERT_NE(menu, nullptr);
    const VantorUI::UIGroupPtr top = menu->TopPage()->groups.back();
    EXPECT_EQ(top, GameUI::MainBoard::GroupIns);
    // The group holds two objects in a fixed order, the main board at 0 and the top bar at 1; the
    // checks below rely on these places.
    ASSERT_EQ(top->size(), 2u);
    EXPECT_EQ(top->Instance(1)->name(), "TopBoard(Clone)");
    EXPECT_EQ(Engine::GameObject::Find("UI/Modules/Menu/Group/MainBoard(Clone)"), top->Instance(0));
    // Exactly one, so a board that announces itself twice fails as well as one that never does.
    EXPECT_EQ(inited, 1);
    EXPECT_NE(std::find(entered.begin(), entered.end(), "MainBoard"), entered.end());
    EXPECT_TRUE(log.Contains("[Spree] 到达礼包弹出点: EnterGame")) << "the gift packs' point of entering the game";
    EXPECT_FALSE(ThirdLoginUid(server).empty()) << "the login went through the server";
    EXPECT_TRUE(VantorUI::UISeams::MainBoardShown()) << "the back key's quit rule reads the board";
    ASSERT_NE(show->Bike(), nullptr) << "the chosen bike's show model";
    EXPECT_NE(show->Hero(), nullptr);
    EXPECT_EQ(show->Bike()->tag(), "Bike");
}

}  // namespace
