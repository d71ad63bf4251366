/*
 * Exercises abilities that a PlayerInfo switches on by name and that then act on the bike tied to
 * that info. Some change tuning values as soon as they are enabled, others wait for an event: the
 * racer's start, a kill, the reward or the finish of the race. The tests raise those events
 * directly instead of playing a race, so setup comes first, then the abilities, then the event.
 * Where two abilities touch the same value, the order in which they were enabled decides the
 * result. Several tests give a rival the same ability as the player to show whose values may
 * change.
 */
#include "CombatFixture.h"

#include "client/records/ModStamina.h"
#include "client/records/PlayerInfo.h"
#include "race/combat/Abilities.h"
#include "race/combat/BikeAttack.h"
#include "race/game/GameModeBase.h"
#include "race/modes/GameModeRacing.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"

using namespace CombatTest;
using GameClient::PropType;

namespace {

class AbilityTest : public CombatFixture {
protected:
    // Ties bike and info together in both directions: info.Bike points at the bike, and InitInfo
    // hands the bike the address of the info. The callers therefore declare the info before the
    // bike and keep it alive while the bike is in use. BikeAttack is added for the kill test and
    // RacerInfo for StartRace.
    Bike Make(const std::string& name, bool player, GameClient::PlayerInfo& info) {
        Bike b = MakeBike(name, player, {}, [](Engine::GameObject* g) {
            g->AddComponent<Game::BikeAttack>();
            g->AddComponent<Game::RacerInfo>();
        });
        info.NickName = name;
        info.Bike = b.base;
        b.base->InitInfo(&info);
        return b;
    }
    // Raises the racer's own start event, with the racer as its argument, so no countdown or
    // running race mode is needed.
    static void StartRace(const Bike& b) {
        Game::RacerInfo* racer = b.base->racerInfo();
        racer->OnStart.Invoke(racer);
    }
};

TEST_F(AbilityTest, AbilitiesAreFoundByNameAndUnknownNamesAreSkippedWithoutALogLine) {
    GameClient::PlayerInfo info;
    Bike bike = Make("Ann", false, info);
    bike.health->SetAttackDef(80);
    Engine::LogCapture logs;
    // The value is a percentage of the present defence: 80 * 1.5 = 120, which is then limited to
    // 100.
    info.SetAbilityActive("AttackDef", 50, true);
    info.SetAbilityActive("NoSuchAbility", 10, true);
    EXPECT_FLOAT_EQ(bike.health->AttackDef(), 100);  // 120 clamped: every blow misses
    EXPECT_TRUE(logs.Contains("<color=yellow> [Ability] </color>Ann : AttackDef - 50"));
    EXPECT_FALSE(logs.Contains("NoSuchAbility"));
    auto* ability = bike.go->GetComponent<Game::AbilityAttackDef>();
    ASSERT_NE(ability, nullptr);
    EXPECT_FLOAT_EQ(ability->Value(), 50);
    EXPECT_TRUE(ability->_isActive);
    EXPECT_EQ(ability->Type(), Game::AbilityType::Game);
    // A lookup by the base type must find the same component, so the ability was added once and as
    // a real subclass.
    EXPECT_EQ(bike.go->GetComponent<Game::AbilityBase>(), ability);
}

TEST_F(AbilityTest, TuningAbilitiesScaleTheValuesAndCompoundInTheOrderEnabled) {
    GameClient::PlayerInfo info;
    Bike bike = Make("b", false, info);
    // The starting values are read before anything is enabled, because the abilities overwrite
    // these fields in place.
    const float drift = bike.control->EnergyRecoverSpeedDrift;
    const float boost = bike.control->bikeSetting.LimitBoostSpeed;
    info.SetAbilityActive("RecEnergySpeedUp", 20, true);
    info.SetAbilityActive("RecEnergyWithDrift", 50, true);
    // The value 0 plays no part in the expected result: the float speed becomes three times the
    // drift speed as already raised. With a drift speed of 10, the two abilities above give 10 *
    // 1.2 * 1.5 = 18, and float gets 54.
    info.SetAbilityActive("RecEnergyWithFloat", 0, true);
    info.SetAbilityActive("AFExtend", 2, true);
    info.SetAbilityActive("BoostSpeedUp", 10, true);
    info.SetAbilityActive("DriftKeepSpeed", 0, true);
    info.SetAbilityActive("PropDef", 50, true);
    info.SetAbilityActive("ReviveFaster", 2, true);
    EXPECT_FLOAT_EQ(bike.control->EnergyRecoverSpeedDrift, drift * 1.2f * 1.5f);
    EXPECT_FLOAT_EQ(bike.control->EnergyRecoverSpeedFloat, 3 * drift * 1.2f * 1.5f);
    EXPECT_FLOAT_EQ(bike.control->BoostingWithoutEnergyTime, 5);
    EXPECT_FLOAT_EQ(bike.control->bikeSetting.LimitBoostSpeed, boost * 1.1f);
    EXPECT_FLOAT_EQ(bike.control->bikeSetting.DriftReduceSpeed, 1.0f);
    EXPECT_FLOAT_EQ(bike.health->PropDef(), 0);  // 0 scaled stays 0
    EXPECT_FLOAT_EQ(bike.health->ReviveTime, 2);
}

// Both bikes get the same two abilities in opposite order. AttachEnergy raises the maximum to 200
// and fills it, StartWithEnergy sets the energy to 50 percent of the maximum. Bike a is filled to
// 200 and then set to 100, while bike b is set first and then filled to 200.
TEST_F(AbilityTest, StartAbilitiesActAtTheRacersStartInTheirOrder) {
    GameClient::PlayerInfo first, second;
    Bike a = Make("a", false, first);
    first.SetAbilityActive("AttachEnergy", 0, true);
    first.SetAbilityActive("StartWithEnergy", 50, true);
    Bike b = Make("b", false, second);
    second.SetAbilityActive("StartWithEnergy", 50, true);
    second.SetAbilityActive("AttachEnergy", 0, true);
    const float energyBefore = a.control->BoostingEnergy();
    Engine::Runtime::RunFrame();
    EXPECT_FLOAT_EQ(a.control->BoostingEnergy(), energyBefore);  // nothing before the start
    StartRace(a);
    StartRace(b);
    EXPECT_FLOAT_EQ(a.control->BoostingEnergyMax, 200);
    EXPECT_FLOAT_EQ(a.control->BoostingEnergy(), 100);
    EXPECT_FLOAT_EQ(b.control->BoostingEnergy(), 200);
}

TEST_F(AbilityTest, StartWithShieldIsNotExtendedByAShieldPropAndStartWithBoostLaunches) {
    GameClient::PlayerInfo info;
    Bike bike = Make("b", false, info);
    info.SetAbilityActive("StartWithShield", 3, true);
    info.SetAbilityActive("StartWithBoost", 30, true);
    Engine::Runtime::RunFrame();
    StartRace(bike);
    EXPECT_TRUE(bike.control->Boosting());
    EXPECT_TRUE(bike.control->BosstingWithoutEnergy());
    // The ability's value of 30 turns up directly as speed along z.
    EXPECT_NEAR(bike.control->Rigidbody->velocity().z, 30, 1e-3f);
    EXPECT_TRUE(bike.buff->IsInvincible());
    Seconds(1);
    // The restart swaps the 3 s duration for 5 s but keeps the second already elapsed. The shield
    // is thus still up at 1 + 3.9 = 4.9 s and gone at 5.1 s; a fresh start would have lasted until
    // 6 s.
    bike.buff->buffInvincible->Start(5);  // the shield prop
    Seconds(3.9f);
    EXPECT_TRUE(bike.buff->IsInvincible());
    Seconds(0.2f);
    EXPECT_FALSE(bike.buff->IsInvincible());  // 5 s from the first start
}

TEST_F(AbilityTest, KillEnergyComesWithAnAttackKill) {
    GameClient::PlayerInfo info;
    Bike bike = Make("b", false, info);
    info.SetAbilityActive("RecEnergyWithKill", 25, true);
    bike.control->SetBoostingEnergy(10);
    GameClient::PlayerInfo victimInfo;
    Bike victim = Make("v", false, victimInfo);
    // KillTarget is called directly, so neither reach nor defence can prevent the kill. The
    // ability's value is added as points, not as a percentage: 10 + 25 = 35. The bike is not the
    // player's, so this ability serves rivals too.
    bike.base->bikeAttack()->KillTarget(victim.base);
    EXPECT_FLOAT_EQ(bike.control->BoostingEnergy(), 35);
}

TEST_F(AbilityTest, CoinAdditionScalesOnlyThePlayersOwnRewardCutToAWholeNumber) {
    // The mode is created before the abilities are enabled, since the reward event they react to
    // belongs to the current mode instance.
    Engine::GameObject::Create("__GameMode")->AddComponent<Game::GameModeRacing>();
    GameClient::PlayerInfo playerInfo, rivalInfo;
    Bike player = Make("p", true, playerInfo);
    Bike rival = Make("r", false, rivalInfo);
    playerInfo.SetAbilityActive("CoinAddition", 10, true);
    // With 100 percent the rival's ability would double a reward, so any effect of it on the
    // player's coins would show clearly.
    rivalInfo.SetAbilityActive("CoinAddition", 100, true);
    const std::string key = GameClient::PropStatKey(PropType::Coin);
    // 7 * 1.1 = 7.7 is cut to 7, and 10 * 1.1 gives 11. The stat is set anew in each round, so the
    // rounds don't build on each other.
    for (auto [coins, expected] : {std::pair{7, 7}, std::pair{10, 11}}) {
        playerInfo.SetStat(key, coins);
        Game::GameModeBase::Ins()->OnGetReward.Invoke(&playerInfo);
        EXPECT_EQ(playerInfo.GetStat<int>(key), expected) << coins;
    }
    // A destroyed bike's ability is no longer hooked.
    Engine::Destroy(player.go);
    // The frame lets the destruction finish before the event is raised again.
    Engine::Runtime::RunFrame();
    playerInfo.SetStat(key, 10);
    Game::GameModeBase::Ins()->OnGetReward.Invoke(&playerInfo);
    EXPECT_EQ(playerInfo.GetStat<int>(key), 10);
}

TEST_F(AbilityTest, StaminaRestoreUpShortensOnlyThePlayersIntervalForOneRace) {
    users->UserInfo.Stamina = std::make_shared<GameClient::StaminaInfo>(10, 300, 10);
    // A reference to the shared record, so every check below sees the very object that the
    // abilities change.
    GameClient::StaminaInfo& stamina = *users->UserInfo.Stamina;
    // The second pass must start from 300 again. If the first race left its shortened 240 behind,
    // another 20 percent off would give 192.
    for (int race = 0; race < 2; ++race) {
        auto* manager = Engine::GameObject::Create("RaceManager")->AddComponent<Game::RaceManager>();
        GameClient::PlayerInfo playerInfo, rivalInfo;
        Bike player = Make("p", true, playerInfo);
        Bike rival = Make("r", false, rivalInfo);
        playerInfo.SetAbilityActive("StaminaRestoreUp", 20, true);
        rivalInfo.SetAbilityActive("StaminaRestoreUp", 20, true);
        EXPECT_EQ(player.go->GetComponent<Game::AbilityStaminaRestoreUp>()->Type(), Game::AbilityType::Menu);
        StartRace(player);
        StartRace(rival);
        EXPECT_EQ(stamina.RestoreTime, 240) << race;  // not 192: the rival's hero leaves it alone
        // The finish event alone must restore the interval, while both bikes still exist.
        manager->OnGameFinish.Invoke();
        EXPECT_EQ(stamina.RestoreTime, 300) << race;
        // The infos are locals of this pass, so the bikes that refer to them are destroyed, and a
        // frame run, before the scope ends. The manager goes too, so that the next pass works with
        // its own.
        Engine::Destroy(player.go);
        Engine::Destroy(rival.go);
        Engine::Destroy(manager->gameObject());
        Engine::Runtime::RunFrame();
        // Removing the bike after a finished race must not give the time back a second time.
        EXPECT_EQ(stamina.RestoreTime, 300);
    }

    // A race left before its finish gives the interval back when the bike goes.
    GameClient::PlayerInfo info;
    Bike player = Make("p", true, info);
    info.SetAbilityActive("StaminaRestoreUp", 50, true);
    StartRace(player);
    // Half of 300. No race manager exists at this point, so only the destruction of the bike can
    // restore the interval.
    EXPECT_EQ(stamina.RestoreTime, 150);
    Engine::Destroy(player.go);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(stamina.RestoreTime, 300);
}

}  // namespace
