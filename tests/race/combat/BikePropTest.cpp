/*
 * Checks the props a bike picks up and uses: how a box fills the slot, what each use does and who
 * is told. Gain puts a prop in the slot, Use takes it by slot or by type and applies its effect,
 * and RpcUse repeats just the effect of a use made on another client. Statistics and events are
 * kept for the player's bike only. Offline mode is on throughout, so a use is not sent on and has
 * to take effect locally. The last test lets the computer driver decide when its prop is worth
 * using.
 */
#include "CombatFixture.h"

#include "race/RaceEvents.h"

#include "client/records/PlayerInfo.h"
#include "online/game/BikeNetwork.h"
#include "online/room/RoomClient.h"
#include "race/ai/BikeInputAi.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/BikeProp.h"
#include "race/combat/PropObject.h"

using namespace CombatTest;
using GameClient::EventEnum;
using GameClient::PropType;
using GameClient::PropStatKey;

namespace {

class BikePropTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        RoomBasedClient::RoomClient::OfflineMode = true;
    }
    void TearDown() override {
        RoomBasedClient::RoomClient::OfflineMode = false;
        CombatFixture::TearDown();
    }
    // BikeAttack is there for the lock-on of the driver test, and BikeNetwork for the call that
    // announces a use to the other clients.
    Bike Make(const std::string& name, bool player, Engine::Vector3 at = {}) {
        Bike b = MakeBike(name, player, at, [](Engine::GameObject* g) {
            g->AddComponent<Game::BikeProp>();
            g->AddComponent<Game::BikeAttack>();
            g->AddComponent<Game::BikeNetwork>();
        });
        return b;
    }
    static Game::BikeProp& Prop(const Bike& b) { return *b.base->bikeProp(); }
    // Reduces the slots to their types, so that a test can compare contents and order in a single
    // check.
    static std::vector<PropType> Slots(const Bike& b) {
        std::vector<PropType> out;
        for (const auto& p : Prop(b).PropSlots) out.push_back(p->Type());
        return out;
    }
};

TEST_F(BikePropTest, TheTableHoldsTheThreeUsableProps) {
    const auto& table = Game::BikeProp::PropDic();
    ASSERT_EQ(table.size(), 3u);
    // The entry's own type must match its key, since a lookup by key decides which effect a use
    // has.
    for (PropType t : {PropType::Energy, PropType::Missile, PropType::Shield}) {
        ASSERT_TRUE(table.count(t));
        EXPECT_EQ(table.at(t)->Type(), t);
    }
    EXPECT_EQ(Game::PropBase().Type(), PropType::None);
}

TEST_F(BikePropTest, ABoxReplacesTheHeldPropAndOnlyThePlayerCountsAndHears) {
    GameClient::PlayerInfo info;
    Bike player = Make("player", true);
    player.base->InitInfo(&info);
    std::vector<PropType> shown;
    Game::RaceEvents::PropPicked.Subscribe("test", [&](PropType t) { shown.push_back(t); });

    Prop(player).Gain(PropType::Missile);
    // The slot holds one prop, so the shield pushes out the missile. Each pick-up is still
    // counted, and the missile's stat stays at 1 although it was never used.
    Prop(player).Gain(PropType::Shield);
    EXPECT_EQ(Slots(player), std::vector<PropType>{PropType::Shield});
    EXPECT_EQ(info.GetStat<int>(PropStatKey(PropType::Missile)), 1);
    EXPECT_EQ(info.GetStat<int>(PropStatKey(PropType::Shield)), 1);
    EXPECT_EQ(shown, (std::vector<PropType>{PropType::Missile, PropType::Shield}));
    const auto gained = Sent(EventEnum::Game_GainProp);
    ASSERT_EQ(gained.size(), 2u);
    EXPECT_EQ(std::any_cast<PropType>(gained[1][0]), PropType::Shield);
    EXPECT_EQ(std::any_cast<int>(gained[1][1]), 1);

    {
        Engine::LogCapture logs;
        // Random has no entry in the table. The attempt is logged as an error and leaves the held
        // shield and the events alone.
        Prop(player).Gain(PropType::Random);
        EXPECT_TRUE(logs.Contains("player Prop Random not found.", Engine::LogLevel::Error));
    }
    EXPECT_EQ(Slots(player), std::vector<PropType>{PropType::Shield});

    ASSERT_TRUE(Prop(player).Use(0));
    EXPECT_TRUE(Prop(player).PropSlots.empty());
    // Using a prop takes it off the count again: 1 - 1 = 0.
    EXPECT_EQ(info.GetStat<int>(PropStatKey(PropType::Shield)), 0);
    const auto used = Sent(EventEnum::Game_UseProp);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(std::any_cast<PropType>(used[0][0]), PropType::Shield);

    GameClient::PlayerInfo aiInfo;
    Bike ai = Make("ai", false);
    ai.base->InitInfo(&aiInfo);
    // Drops the player's events, so that the check below speaks for the rival alone.
    events.clear();
    Prop(ai).Gain(PropType::Energy);
    EXPECT_TRUE(Prop(ai).Use(0));
    // The slot is empty by now: a use by type needs no held prop.
    EXPECT_TRUE(Prop(ai).Use(PropType::Shield));
    EXPECT_TRUE(events.empty());
    // For a rival the stat must not exist at all, which is stricter than being 0.
    EXPECT_FALSE(aiInfo.GetStat("PropType6005").has_value());
}

TEST_F(BikePropTest, UsesFailForADeadBikeAnEmptySlotOrAnUnusableType) {
    Bike bike = Make("bike", true);
    EXPECT_FALSE(Prop(bike).Use(0));
    EXPECT_FALSE(Prop(bike).Use(PropType::Coin));
    EXPECT_FALSE(Prop(bike).Use(PropType::None));
    Prop(bike).Gain(PropType::Energy);
    // The prop is in the slot and the type is usable, so the missing life is the only reason for
    // both refusals. The prop must not be lost by them.
    bike.health->Life = 0;
    EXPECT_FALSE(Prop(bike).Use(0));
    EXPECT_FALSE(Prop(bike).Use(PropType::Energy));
    EXPECT_EQ(Slots(bike), std::vector<PropType>{PropType::Energy});
    EXPECT_TRUE(events.size() == 1u);  // the gain only

    // A missile without its template fails and stays in the slot.
    bike.health->Life = 100;
    // These roots have no missile template, so creating the missile fails. The slot may be emptied
    // and the use announced only once the effect has worked.
    Engine::Resources::SetRoots({VANTOR_TEST_DATA});
    Prop(bike).Gain(PropType::Missile);
    Engine::LogCapture logs;
    EXPECT_FALSE(Prop(bike).Use(0));
    EXPECT_EQ(Slots(bike), std::vector<PropType>{PropType::Missile});
    EXPECT_FALSE(Prop(bike).Use(PropType::Missile));
    EXPECT_TRUE(Sent(EventEnum::Game_UseProp).empty());
}

TEST_F(BikePropTest, EnergyFillsToTheMaximumAndShieldRestartsDoNotExtend) {
    Bike bike = Make("bike", false);
    // Starts near the top, so the refill has to stop at the maximum instead of going over it.
    bike.control->SetBoostingEnergy(90);
    EXPECT_TRUE(Prop(bike).Use(PropType::Energy));
    EXPECT_FLOAT_EQ(bike.control->BoostingEnergy(), bike.control->BoostingEnergyMax);

    Engine::Runtime::RunFrame();
    EXPECT_TRUE(Prop(bike).Use(PropType::Shield));
    // The second use at 3 s sets the same 5 s again without clearing the elapsed time. The shield
    // is up at 4.9 s and gone at 5.1 s instead of lasting until 8.
    Seconds(3);
    EXPECT_TRUE(Prop(bike).Use(PropType::Shield));
    Seconds(1.9f);
    EXPECT_TRUE(bike.buff->IsInvincible());
    Seconds(0.2f);
    EXPECT_FALSE(bike.buff->IsInvincible());  // 5 s from the first use
}

TEST_F(BikePropTest, OfflineTheUseGoesNowhereAndTheRemoteHandlerReplaysOnlyTheEffect) {
    Bike bike = Make("bike", true);
    Prop(bike).Gain(PropType::Shield);
    ASSERT_TRUE(Prop(bike).Use(0));  // offline: "__Use" to the others runs nowhere, not here
    // Lets the local shield run out, so that the one seen further down can only come from RpcUse.
    Seconds(5.2f);
    EXPECT_FALSE(bike.buff->IsInvincible());

    events.clear();
    bike.control->SetBoostingEnergy(0);
    // The type arrives as a 32-bit integer, as it would from the network. The slot is empty, which
    // doesn't matter here: the sender has already checked and used up the prop.
    Prop(bike).RpcUse({static_cast<int32_t>(PropType::Energy)});
    EXPECT_FLOAT_EQ(bike.control->BoostingEnergy(), 100);
    Prop(bike).RpcUse({static_cast<int32_t>(PropType::Shield)});
    EXPECT_TRUE(bike.buff->IsInvincible());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Prop(bike).PropSlots.empty());
    // Caught by hand because the text of the message is checked as well as the type of the
    // exception.
    try {
        Prop(bike).RpcUse({static_cast<int32_t>(PropType::Coin)});
        FAIL() << "an unsupported type must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "不支持的道具");
    }
    // A missing type is refused in the same way as an unsupported one.
    EXPECT_THROW(Prop(bike).RpcUse({}), std::invalid_argument);
}

TEST_F(BikePropTest, TheComputerDriverUsesItsSlotPropWhenItHelps) {
    Bike bike = Make("bike", false);
    auto* ai = bike.go->AddComponent<Game::BikeInputAi>();
    Engine::Runtime::RunFrame();  // Start: the attack listens to its lock events
    // Every try is made (no waits, every draw succeeds); the steps call it by hand from here on.
    ai->_startActionTime = 0;
    // A negative interval is always over, and a rate of 100 leaves nothing to the draw, so only
    // the driver's own judgement can make a try fail.
    ai->_actionIntervialTime = -1;
    ai->UsePropRate = 100;
    EXPECT_FALSE(ai->TryProp());  // nothing in the slot and no loadout
    Prop(bike).Gain(PropType::Shield);
    EXPECT_FALSE(ai->TryProp());  // a shield only against a lock-on
    EXPECT_EQ(Slots(bike), std::vector<PropType>{PropType::Shield});
    // Reports a missile lock by hand, which gives the driver its reason to spend the shield. No
    // frame runs after the setup, so the driver can't use the prop before TryProp is called.
    bike.base->bikeAttack()->OnBeLocked(nullptr, PropType::Missile);
    EXPECT_TRUE(ai->TryProp());
    EXPECT_TRUE(Slots(bike).empty());
}

}  // namespace
