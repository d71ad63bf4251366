#include <gtest/gtest.h>

#include "ClientFixture.h"
#include "engine/scene/SceneManager.h"

using namespace GameClient;
using ClientTests::ClientFixture;
using ClientTests::FakeUser;

namespace {

// Leaves out the client itself. The frame and progress numbers below are computed from it, so a
// module added to the fixture changes this count and perhaps the positions checked in the first
// test.
constexpr int kModules = 9;  // the fixture's modules

}  // namespace

TEST_F(ClientFixture, CollectsPresentModulesInOrderAndReportsMissingOnes) {
    Engine::LogCapture log;
    Build();
    ASSERT_EQ(client->modulesList.size(), static_cast<size_t>(kModules));
    // The list follows the client's own order, not the order of adding: the fixture adds Hint
    // eighth and User ninth, yet User sits at index 7 and Hint comes last.
    EXPECT_EQ(client->modulesList.front()->ModuleName(), "Config");
    EXPECT_EQ(client->modulesList[4]->ModuleName(), "Item");
    EXPECT_EQ(client->modulesList[7]->ModuleName(), "User");
    EXPECT_EQ(client->modulesList.back()->ModuleName(), "Hint");
    EXPECT_EQ(Client::EventMgr()->ModuleName(), "EventManager");
    EXPECT_TRUE(log.Contains("Client module [GameClient.ModNative] missing!", Engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("Client module [GameClient.ModConfig] missing!"));
    // The 7 comes from the fixture's encrypted text, so the configuration is read at creation,
    // before any StartInit.
    EXPECT_EQ(Client::Config()->VersionCode, 7);
    EXPECT_EQ(Client::Native<ModConfig>(), nullptr);

    // A second client logs and does nothing; the first stays the instance.
    Engine::GameObject* other = Engine::GameObject::Create("Client2");
    // This object is active, unlike the one in Build, so the creation hook has already run when
    // the log is checked.
    other->AddComponent<Client>();
    EXPECT_TRUE(log.Contains("Client has been created mutiple times!", Engine::LogLevel::Error));
    EXPECT_EQ(Client::Ins, client);
}

TEST_F(ClientFixture, StartUpRunsTablesThenTextsOneModulePerFrameAndLoadsTheMenuScene) {
    Build();
    int initedEvents = 0;
    int callbackFrame = -1;
    std::vector<int> eventFrames;
    Client::EventMgr()->AddSysListener(EventEnum::System_ClientInited, EventListener([&](EventEnum, const EventArgs&) {
        ++initedEvents;
        eventFrames.push_back(Engine::Time::frameCount());
    }));

    Engine::Runtime::RunFrame();
    const int startFrame = Engine::Time::frameCount();
    bool finished = false;
    client->StartInit([&](std::exception_ptr e) {
        EXPECT_FALSE(e);
        finished = true;
        callbackFrame = Engine::Time::frameCount();
        EXPECT_EQ(initedEvents, 1);
    });
    RunUntil([&] { return finished; });
    ASSERT_TRUE(finished);

    // One frame for the database, one per module, one closing frame; the server info is asked then.
    ASSERT_EQ(serverInfoFrames.size(), 1u);
    // With nine modules the eleven frames run from startFrame to startFrame + 10, hence a
    // difference of ten.
    EXPECT_EQ(serverInfoFrames[0] - startFrame, 1 + kModules);
    // The order is channel, version, province, city, net, and the 7 is the configured VersionCode.
    // The fixture answers with done(false), which does not fail the start-up.
    EXPECT_EQ(serverInfoArgs, (std::vector<int>{0, 7, 999998, 999999, 0}));

    // The database phase reports three values, the tables climb from 0.1 to 0.5 and the texts from
    // 0.5 to 0.8. The first table step is 1/9 * 0.4 + 0.1, about 0.144. The list holds 3 + 9 + 1 +
    // 9 + 1 = 23 values, with 0.5 in it twice: once for the last table, once on its own.
    std::vector<float> expected{0.0f, 0.05f, 0.10f};
    for (int k = 1; k <= kModules; ++k) expected.push_back(static_cast<float>(k) / kModules * 0.4f + 0.1f);
    expected.push_back(0.5f);
    for (int k = 1; k <= kModules; ++k) expected.push_back(static_cast<float>(k) / kModules * 0.3f + 0.5f);
    expected.push_back(0.99f);
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-5) << i;

    EXPECT_TRUE(Client::IsInited());
    EXPECT_EQ(client->db, nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Garage");
    EXPECT_EQ(user->initDataCalls, 1);
    EXPECT_EQ(user->infos, (std::vector<std::string>{""}));
    EXPECT_FALSE(Client::Scene()->SceneDatas.empty());
    EXPECT_FALSE(Client::System()->miscDict.empty());

    // The second event comes a frame later, after the callback, for the menu scene's listeners.
    Engine::Runtime::RunFrame();
    EXPECT_EQ(initedEvents, 2);
    ASSERT_EQ(eventFrames.size(), 2u);
    // The second event shares the callback's frame count and the first is one lower, so a listener
    // added before start-up hears the event twice.
    EXPECT_EQ(eventFrames[1], callbackFrame);
    EXPECT_EQ(eventFrames[1] - eventFrames[0], 1);

    // An initialised client ignores another start-up and never calls its callback.
    bool called = false;
    client->StartInit([&](std::exception_ptr) { called = true; });
    // A second run would reach the user module's tables within ten frames, so thirty are enough to
    // expose one.
    Engine::Runtime::RunFrames(30);
    EXPECT_FALSE(called);
    EXPECT_EQ(user->initDataCalls, 1);
}

TEST_F(ClientFixture, TableFailureStopsThereClosesTheDatabaseAndStillAsksForServerInfo) {
    Build();
    // Setting this after Build still works, because tables are read during StartInit and not at
    // creation.
    item->failTables = true;
    int initedEvents = 0;
    Client::EventMgr()->AddSysListener(EventEnum::System_ClientInited,
                                       EventListener([&](EventEnum, const EventArgs&) { ++initedEvents; }));
    std::exception_ptr error = StartUp();
    ASSERT_TRUE(error);
    EXPECT_EQ(Client::ErrorText(error), "Item table broken");
    EXPECT_EQ(item->initDataCalls, 1);
    EXPECT_EQ(user->initDataCalls, 0);  // after the failing module
    // The scene module also comes after the item module, so its table was not read either.
    EXPECT_TRUE(Client::Scene()->SceneDatas.empty());
    EXPECT_EQ(client->db, nullptr);
    EXPECT_EQ(serverInfoFrames.size(), 1u);
    EXPECT_TRUE(user->infos.empty());
    EXPECT_FALSE(client->Inited);
    // On success the second event arrives a frame late, so a few more frames are run to rule out a
    // delayed one.
    Engine::Runtime::RunFrames(3);
    EXPECT_EQ(initedEvents, 0);
    EXPECT_NE(Engine::SceneManager::GetActiveScene().name(), "Garage");
}

TEST_F(ClientFixture, TextFailureStopsTheInfoPhaseAndReachesTheCaller) {
    Build();
    // The item module's tables still load here; only its text throws, and the user module behind
    // it gets no text.
    item->failTexts = true;
    std::exception_ptr error = StartUp();
    EXPECT_EQ(Client::ErrorText(error), "Item record broken");
    EXPECT_TRUE(user->infos.empty());
    EXPECT_FALSE(client->Inited);
}

TEST_F(ClientFixture, ASecondRequestWhileStartingUpIsIgnored) {
    Build();
    int first = 0, second = 0;
    client->StartInit([&](std::exception_ptr) { ++first; });
    // The second request is dropped, not queued: its callback stays silent even after the first
    // run has ended.
    client->StartInit([&](std::exception_ptr) { ++second; });
    RunUntil([&] { return first > 0; });
    Engine::Runtime::RunFrames(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(user->initDataCalls, 1);
    EXPECT_EQ(user->infos.size(), 1u);
}

TEST_F(ClientFixture, MissingDatabaseFailsTheStartUpWithAClearError) {
    Build("NoSuchData");
    std::exception_ptr error = StartUp();
    ASSERT_TRUE(error);
    EXPECT_NE(Client::ErrorText(error), "");
    // The failure comes before the first module's turn, yet the server info is still requested.
    EXPECT_EQ(item->initDataCalls, 0);
    EXPECT_EQ(serverInfoFrames.size(), 1u);
    EXPECT_EQ(client->db, nullptr);
    EXPECT_FALSE(client->Inited);
}

TEST_F(ClientFixture, BootSceneRunsTheWholeRoadOnTheShippedConfiguration) {
    // Build is not called here, so the scene has to create the client and begin the start-up by
    // itself.
    ClientSeams::Reset();  // every stand-in, the shipped "ClientConfig" included
    std::vector<float> shown;
    ClientEvents::Loading.Subscribe("test", [&](const std::string&, float p, bool) { shown.push_back(p); });
    Engine::LogCapture log;
    Engine::SceneManager::LoadScene("Boot");
    ASSERT_NE(Client::Ins, nullptr);
    EXPECT_TRUE(Client::Config()->SingleMode);
    // The fixture's own text sets this to false, so true means that the replaced text was not the
    // one read.
    EXPECT_TRUE(Client::Config()->PackEncrypt);
    RunUntil([] { return Engine::SceneManager::GetActiveScene().name() == "Garage"; });
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(Client::IsInited());
    EXPECT_TRUE(log.Contains("[Client] Entered the game"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("SDKLoginUid"), Engine::Application::deviceUniqueIdentifier());
    ASSERT_FALSE(shown.empty());
    EXPECT_FLOAT_EQ(shown.back(), 0.99f);
    // The client and its modules survived the scene change.
    EXPECT_EQ(Client::Ins->gameObject()->name(), "Client");
}
