// Whole bikes from the shipped templates, made through the room client's offline path at the race
// line's grid, then turned into the player's bike or a rival.
#include <gtest/gtest.h>

#include <memory>

#include "client/records/ModBike.h"
#include "client/records/PlayerInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "foundation/scene/NodeHelpers.h"
#include "online/room/RoomClient.h"
#include "race/ai/BikeInputAi.h"
#include "race/bike/BikeControl.h"
#include "race/RaceSeams.h"
#include "race/modes/GameModeRacing.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeNetworkLink.h"
#include "race/input/BikeInput.h"
#include "race/bike/BikeState.h"
#include "client/Client.h"
#include "client/records/MatchData.h"
#include "client/records/ModUser.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/hud/BikeLabels.h"
#include "race/input/BikeInputSources.h"
#include "race/scene/LayersAndTags.h"
#include "race/track/RaceLine.h"

using Engine::GameObject;
using Engine::Runtime;
using Engine::Vector3;
using Game::BikeBase;
using Game::BikeManager;

namespace {

// The fixture gives a test one race manager, one bike manager and a race line with three grid
// slots, all rebuilt from a reset runtime. Offline mode and the console switch are static settings
// outside that runtime, so TearDown puts them back by hand.
class BikeAssemblyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        RoomBasedClient::RoomClient::OfflineMode = true;
        GameObject::Create("RaceManager")->AddComponent<Game::RaceManager>();
        manager = GameObject::Create("BikeManager")->AddComponent<BikeManager>();
        // A grid of three slots along x.
        auto* line = GameObject::Create("raceline")->AddComponent<Game::RaceLine>();
        auto* grid = GameObject::Create("grid")->AddComponent<Game::SpawnpointManager>();
        for (int k = 0; k < 3; ++k) {
            auto* slot = GameObject::Create("slot" + std::to_string(k))->AddComponent<Game::SpawnpointNode>();
            // Slot k stands at x = 10 * k, so 0, 10 and 20: a bike's position alone tells which
            // slot it was given.
            slot->transform()->SetPosition({10.0f * k, 0, 0});
            grid->SpawnpointList.emplace_back(slot);
        }
        line->SpawnpointManager = grid;
        Game::RaceManager::Ins()->raceLine = line;
    }
    void TearDown() override {
        Runtime::Reset();
        RoomBasedClient::RoomClient::OfflineMode = false;
        Engine::Debug::SetConsoleEnabled(true);
    }
    // Builds a small record a bike can be made from: a template path, four upgrade levels of 0 and
    // a slot index. A bike refers to this record by bare pointer, so the caller keeps the returned
    // owner for as long as it works with the bike.
    static std::unique_ptr<GameClient::PlayerInfo> Racer(int spawnPos, const char* prefab = "Bike/Bike_4001") {
        auto data = std::make_shared<GameClient::BikeData>();
        data->Prefab = prefab;
        auto info = std::make_unique<GameClient::PlayerInfo>();
        info->ChoosedBike = std::make_shared<GameClient::BikeInfo>(data, 0, 0, 0, 0);
        info->SpawnPos = spawnPos;
        info->AI = 3;
        return info;
    }
    static int Layer(const char* kind) {
        return QelUtility::LayerUtility::GetLayerIndex(Game::Layers::MaskOf(kind));
    }
    // Finds the sources through their common base class, disabled ones included, so a caller that
    // wants the active one has to check enabled() itself.
    static std::vector<Game::BikeInputImplBase*> Sources(const BikeBase* bike) {
        return bike->gameObject()->GetComponents<Game::BikeInputImplBase>();
    }

    BikeManager* manager = nullptr;
};

TEST_F(BikeAssemblyTest, PlayerAndRivalBikesAreMadeAtTheGridAndSetUp) {
    auto me = Racer(-1);
    auto rival = Racer(0);
    BikeBase* mine = manager->CreateBike(me.get(), true);
    ASSERT_NE(mine, nullptr);
    manager->SetCurrentBike(mine);
    manager->SetBikeAsPlayer(mine);
    // With false the one call is enough: the rival's tag, layer and AI driver checked below come
    // from CreateBike itself, while the test gives the player's bike its role with a separate
    // call.
    BikeBase* other = manager->CreateBike(rival.get(), false);
    ASSERT_NE(other, nullptr);

    // Slots run from 0 to 2, so -1 lands on slot 2 at x = 10 * 2 = 20, and the rival's 0 on the
    // slot at the origin.
    EXPECT_EQ(mine->transform()->position(), Vector3(20, 0, 0)) << "a negative index offline: the last slot";
    EXPECT_EQ(other->transform()->position(), Vector3(0, 0, 0));
    EXPECT_TRUE(me->IsPlayer);
    EXPECT_FALSE(rival->IsPlayer);
    EXPECT_EQ(me->Bike, mine);
    EXPECT_EQ(rival->Bike, other);
    EXPECT_EQ(mine->info, me.get());
    ASSERT_NE(mine->bikeControl(), nullptr);
    EXPECT_EQ(mine->bikeControl()->info, me.get()) << "every component got the loadout";
    EXPECT_NE(mine->bikeControl()->BikeModel.get(), nullptr) << "the physics control built the model";
    ASSERT_EQ(manager->Bikes.size(), 2u);
    EXPECT_EQ(mine->gameObject()->name().substr(0, 1), "1") << "numbered after the racers listed at its creation";

    EXPECT_EQ(mine->gameObject()->tag(), "Player");
    EXPECT_EQ(mine->gameObject()->layer(), Layer("Player"));
    EXPECT_EQ(other->gameObject()->tag(), "Enemy");
    EXPECT_EQ(other->gameObject()->layer(), Layer("Enemy"));
    EXPECT_TRUE(Sources(other).size() == 1 && other->gameObject()->GetComponent<Game::BikeInputAi>())
        << "a rival is driven by the AI alone";

    manager->SetAllBikeActive(false);
    EXPECT_FALSE(mine->bikeControl()->ActiveControl);
    EXPECT_FALSE(other->bikeControl()->ActiveControl);
    manager->SetAllBikeActive(true);
    EXPECT_TRUE(mine->bikeControl()->ActiveControl);
}

// Two handovers are covered. A control mode change enables one source and leaves the others on the
// bike disabled; the finish removes the old sources and leaves a single AI one, so the count of
// components tells the two cases apart.
TEST_F(BikeAssemblyTest, ControlModeChangeEnablesExactlyOneSourceAndTheFinishHandsTheBikeToTheAi) {
    auto me = Racer(1);
    BikeBase* mine = manager->CreateBike(me.get(), true);
    ASSERT_NE(mine, nullptr);
    manager->SetCurrentBike(mine);
    manager->SetBikeAsPlayer(mine);
    manager->ChangeController(Game::GameControlMode::Btn);
    manager->ChangeController(Game::GameControlMode::GravitySwipe);
    const auto sources = Sources(mine);
    int enabled = 0;
    for (const auto* s : sources) enabled += s->enabled() ? 1 : 0;
    EXPECT_GE(sources.size(), 3u) << "the other sources stay on the bike";
    EXPECT_EQ(enabled, 1);
    EXPECT_TRUE(mine->gameObject()->GetComponent<Game::BikeInputGravitySwipe>()->enabled());

    Game::RacerInfo* racer = mine->racerInfo();
    ASSERT_NE(racer, nullptr);
    racer->OnFinish.Invoke(racer);
    Runtime::RunFrame();  // the old sources go at the end of the frame
    const auto after = Sources(mine);
    ASSERT_EQ(after.size(), 1u);
    auto* ai = dynamic_cast<Game::BikeInputAi*>(after[0]);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(mine->gameObject()->layer(), Layer("Over"));
}

// Standing and riding follow the speed by polling, so a frame has to run after the velocity is
// set. Events work at once, so Crash and Reset are checked with no frame between.
TEST_F(BikeAssemblyTest, TheStateMachineFollowsTheSignedSpeedAndACrashFlagsThePhysics) {
    auto me = Racer(0);
    BikeBase* mine = manager->CreateBike(me.get(), true);
    ASSERT_NE(mine, nullptr);
    Game::BikeControl* control = mine->bikeControl();
    Game::BikeState* state = mine->bikeState();
    ASSERT_TRUE(control && state && control->Rigidbody);
    Runtime::RunFrame();
    EXPECT_TRUE(state->IsCurrentState(Game::BikeFSM::State::Stand));
    control->Rigidbody->SetVelocity({0, 0, 20});  // 72 km/h
    Runtime::RunFrame();
    EXPECT_TRUE(state->IsCurrentState(Game::BikeFSM::State::Ride));
    state->ProcessEvent(Game::BikeFSM::Event::Crash, Game::BikeDeathType::Crash);
    EXPECT_TRUE(control->Crashed());
    EXPECT_EQ(mine->gameObject()->layer(), Layer("Blink"));
    state->ProcessEvent(Game::BikeFSM::Event::Reset);
    EXPECT_FALSE(control->Crashed());
}

// Both failures keep the same rule: CreateBike returns null, logs an error and adds nothing to the
// manager's list, so callers have to check the result.
TEST_F(BikeAssemblyTest, AMissingTemplateOrSlotMakesNoBike) {
    Engine::LogCapture logs;
    auto lost = Racer(0, "Bike/NoSuchBike");
    EXPECT_EQ(manager->CreateBike(lost.get(), true), nullptr);
    EXPECT_TRUE(logs.Contains("no bike template", Engine::LogLevel::Error));
    // 7 lies past the last slot, 2, and is refused, unlike a negative index, which offline falls
    // back to the last slot.
    auto far = Racer(7);
    EXPECT_EQ(manager->CreateBike(far.get(), false), nullptr);
    EXPECT_TRUE(logs.Contains("no spawn point 7", Engine::LogLevel::Error));
    EXPECT_TRUE(manager->Bikes.empty());
}

// The label depends on two separate fields: the match mode on MatchInfo and the game mode on its
// MatchData. Guide or Timing alone is enough to drop the label; Championship with Elimination
// keeps it.
TEST_F(BikeAssemblyTest, NoLabelsOverBikesInATutorialOrATimedRun) {
    auto* mode = GameObject::Create("__GameMode")->AddComponent<Game::GameModeRacing>();
    const struct {
        GameClient::MatchMode match;
        GameClient::GameMode game;
        int labels;
    } cases[] = {{GameClient::MatchMode::Normal, GameClient::GameMode::Racing, 1},
                 {GameClient::MatchMode::Guide, GameClient::GameMode::Racing, 0},
                 {GameClient::MatchMode::Normal, GameClient::GameMode::Timing, 0},
                 {GameClient::MatchMode::Championship, GameClient::GameMode::Elimination, 1}};
    for (const auto& c : cases) {
        auto data = std::make_shared<GameClient::MatchData>();
        data->GameMode = c.game;
        GameClient::MatchInfo match(data);
        match.MatchMode = c.match;
        // The label is added or left out while the bike is made, so the match has to be in place
        // before CreateBike.
        mode->SetMatch(&match);
        auto racer = Racer(0);
        BikeBase* bike = manager->CreateBike(racer.get(), false);
        ASSERT_NE(bike, nullptr);
        EXPECT_EQ(bike->gameObject()->GetComponent<Game::DisplayHud>() ? 1 : 0, c.labels) << static_cast<int>(c.match) << " / " << static_cast<int>(c.game);
        // The mode was given the address of a local, so it lets go before the match ends with this
        // pass of the loop.
        mode->SetMatch(nullptr);
        // The bike goes at once, not at the end of a frame, so it is gone before its racer's
        // record is freed and before the next case fills slot 0 again.
        Engine::DestroyImmediate(bike->gameObject());
    }
}

TEST_F(BikeAssemblyTest, TheNetworkedViewsSideKeepsAPeersRecordAndRelaysTheBikesEvents) {
    GameObject* bike = Engine::Instantiate(Engine::Resources::Load<GameObject>("Bike/Bike_4002"));
    auto* link = bike->GetComponent<Game::BikeNetworkLink>();
    ASSERT_NE(link, nullptr);
    // Watches the record without owning it. Once the block below ends, the bike's side holds the
    // only owner left, so an expired pointer here would mean that info dangles.
    std::weak_ptr<GameClient::PlayerInfo> watch;
    {
        auto received = std::make_shared<GameClient::PlayerInfo>();  // as read from a peer's data
        received->AI = 2;
        watch = received;
        link->ApplyNetworkInfo(false, received);
    }
    ASSERT_FALSE(watch.expired()) << "the record lives as long as its bike";
    EXPECT_EQ(link->bikeControl()->info, watch.lock().get());
    EXPECT_EQ(bike->tag(), "Enemy");
    ASSERT_NE(bike->GetComponent<Game::BikeInputAi>(), nullptr);
    EXPECT_EQ(bike->GetComponent<Game::BikeInputAi>()->AiLevel(), 2);

    int drifts = 0;
    // Starts at -1, which no run time can be, so the 42 checked at the end can only have come
    // through the relay.
    float finishedAt = -1;
    Game::INetworkedBike::Relays relays;
    relays.drift = [&drifts] { ++drifts; };
    relays.finish = [&finishedAt](float t) { finishedAt = t; };
    link->BindNetworkRelays(relays);
    link->RaiseDrift();
    EXPECT_EQ(drifts, 1);
    link->SetHorizontal(3);
    EXPECT_FLOAT_EQ(link->Horizontal(), 1) << "the input clamps";
    // Set before the finish is raised, because the relay passes on the run time the racer has at
    // that moment.
    link->SetRunTime(42);
    Game::RacerInfo* racer = link->racerInfo();
    racer->OnFinish.Invoke(racer);
    EXPECT_FLOAT_EQ(finishedAt, 42);
}

TEST_F(BikeAssemblyTest, AControlModeChangeInTheSettingsReachesThePlayersBikeWhileRacing) {
    GameObject* host = GameObject::Create("Client");
    host->SetActive(false);
    auto* user = host->AddComponent<GameClient::ModUser>();
    host->AddComponent<GameClient::Client>();
    host->SetActive(true);
    if (!user->UserInfo.Setting) user->UserInfo.Setting = std::make_shared<GameClient::SettingInfo>();
    GameClient::SettingInfo& setting = *user->UserInfo.Setting;
    int others = 0;
    // Assigning replaces whatever listened before, so this has to come before the new manager is
    // made; done afterwards it would drop the manager's own listener.
    setting.OnControlModeChange = [&others](GameClient::GameControlMode) { ++others; };
    // The fixture's manager was made before there was a client whose settings it could listen to,
    // so it is replaced.
    Engine::DestroyImmediate(manager->gameObject());
    manager = GameObject::Create("BikeManager")->AddComponent<BikeManager>();  // made with the client there

    // Made straight from its template: applying a loadout would read more of the user's record.
    BikeBase* mine = Engine::Instantiate(Engine::Resources::Load<GameObject>("Bike/Bike_4001"))->GetComponent<BikeBase>();
    manager->SetCurrentBike(mine);
    manager->SetBikeAsPlayer(mine);
    const auto swipe = [mine] { return mine->gameObject()->GetComponent<Game::BikeInputGravitySwipe>(); };
    const auto touch = [mine] { return mine->gameObject()->GetComponent<Game::BikeInputTouch>(); };
    setting.SetControlMode(GameClient::GameControlMode::GravitySwipe);
    ASSERT_TRUE(swipe() && touch());
    EXPECT_TRUE(swipe()->enabled());
    EXPECT_FALSE(touch()->enabled());
    EXPECT_EQ(others, 1) << "the settings' other listener still hears it";

    // With the manager gone, the change to Btn reaches the test's listener only: the count goes
    // from 1 to 2 while the swipe source stays enabled.
    Engine::DestroyImmediate(manager->gameObject());
    setting.SetControlMode(GameClient::GameControlMode::Btn);
    EXPECT_EQ(others, 2) << "the race's listener leaves with the race";
    EXPECT_TRUE(swipe()->enabled());
}

}  // namespace
