/*
 * Checks the records that make up a race: racers, matches, challenges and their opponents, as read
 * from the database, sent to peers and written to saved data. Racers and matches have an online
 * form that carries ids, levels and a few settings, and reading it looks the ids up in the loaded
 * tables, so StartRecords must run first. Rows build the match data, and a match info built on a
 * row creates the opponents when they are asked for. The remaining tests cover race statistics,
 * abilities added by name, and the names shown or logged for a match.
 */
#include <gtest/gtest.h>

#include "RecordsFixture.h"
#include "client/ModScene.h"
#include "client/records/MatchData.h"
#include "client/records/PlayerInfo.h"
#include "client/records/Progress.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "foundation/sqlite/DbAccess.h"

using namespace GameClient;
using RecordTests::RecordsFixture;
namespace Json = Vantor::Data::Json;

namespace {

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// An ability of the race, found by name like the race's own.
class AbilityTestBoost : public Engine::MonoBehaviour, public IRacerAbility {
    // The racer finds the component through this registered name, while callers pass just
    // TestBoost.
    VANTOR_COMPONENT(AbilityTestBoost, Engine::MonoBehaviour, "Game.AbilityTestBoost")
public:
    // The racer creates the component itself, so the test has no instance to ask. A static list
    // can be read from outside but outlives the instance, and so it is cleared before use.
    static inline std::vector<std::string> calls;
    void Init(float value) override { calls.push_back("Init " + std::to_string(static_cast<int>(value))); }
    void SetActive(PlayerInfo* info, bool active) override {
        calls.push_back(info->NickName + (active ? " on" : " off"));
    }
};

}  // namespace

TEST_F(RecordsFixture, RacerOnlineFormRoundTripsMemberForMember) {
    StartRecords();
    // Member order matters, because the text written back is compared character for character. The
    // bike's qualities stand in alphabetical order here, unlike in the saved bike list.
    const std::string text =
        R"({"NickName":"Ann","SpawnPos":2,"ChoosedHero":{"ID":3002,"Level":4},)"
        R"("ChoosedBike":{"ID":4002,"DriftReduce":1,"LimitBoostSpeed":2,"LimitNormalSpeed":3,"Power":0},)"
        R"("ChoosedWeapon":{"ID":5002}})";
    const PlayerInfoPtr racer = PlayerInfo::OnlineDeserialize(Bytes(text));
    EXPECT_EQ(racer->NickName, "Ann");
    EXPECT_EQ(racer->SpawnPos, 2);
    // AI, the player flag and the equipped props are not in the text, so a racer read from a peer
    // gets these fixed values.
    EXPECT_EQ(racer->AI, 5);
    EXPECT_FALSE(racer->IsPlayer);
    EXPECT_TRUE(racer->EquipedProps.empty());
    EXPECT_EQ(racer->ChoosedHero->Data, Client::Hero()->Item(3002));
    EXPECT_EQ(racer->ChoosedHero->Level, 4);
    EXPECT_EQ(racer->ChoosedBike->Level(BikeUpgradeType::LimitNormalSpeed), 3);
    EXPECT_EQ(racer->ChoosedBike->Level(BikeUpgradeType::DriftReduce), 1);
    // Only the weapon's ID travels, so its amount reads as 0 whatever the sender owned.
    EXPECT_EQ(racer->ChoosedWeapon->Amount(), 0);
    EXPECT_EQ(Text(PlayerInfo::OnlineSerialize(racer.get())), text);

    EXPECT_EQ(Text(PlayerInfo::OnlineSerializeList({})), "[]");
    const auto list = PlayerInfo::OnlineDeserializeList(PlayerInfo::OnlineSerializeList({racer, racer}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->ChoosedBike->Level(BikeUpgradeType::LimitBoostSpeed), 2);

    // Every member is required.
    const std::string noSpawn = R"({"NickName":"Ann","ChoosedHero":{"ID":3002,"Level":4},)"
                                R"("ChoosedBike":{"ID":4002,"DriftReduce":1,"LimitBoostSpeed":2,"LimitNormalSpeed":3,"Power":0},)"
                                R"("ChoosedWeapon":{"ID":5002}})";
    EXPECT_THROW(PlayerInfo::OnlineDeserialize(Bytes(noSpawn)), Json::JInvalidTypeException);
    EXPECT_THROW(PlayerInfo::OnlineSerialize(nullptr), std::invalid_argument);

    // A peer's racer naming a hero, bike or weapon this game lacks is refused, alone or in a list.
    const std::pair<std::string, std::string> unknown[] = {{"3002", "9999"}, {"4002", "9999"}, {"5002", "9999"}};
    for (const auto& [id, bad] : unknown) {
        std::string wrong = text;
        // Each id occurs once in the text, so replacing the first match changes exactly one of
        // hero, bike and weapon.
        wrong.replace(wrong.find(id), id.size(), bad);
        SCOPED_TRACE(wrong);
        EXPECT_THROW(PlayerInfo::OnlineDeserialize(Bytes(wrong)), std::out_of_range);
        // The valid racer comes first to show that one bad entry refuses the whole list instead of
        // returning the part already read.
        EXPECT_THROW(PlayerInfo::OnlineDeserializeList(Bytes("[" + text + "," + wrong + "]")), std::out_of_range);
    }
}

TEST_F(RecordsFixture, RaceStatisticsReadBackAsNumbersAndDefaultToZero) {
    PlayerInfo racer;
    // The typed read turns a missing statistic into 0, while the untyped one returns an empty
    // value, which is the way to tell missing from zero.
    EXPECT_EQ(racer.GetStat<int>("kills"), 0);
    EXPECT_FALSE(racer.GetStat("kills").has_value());
    racer.SetStat("kills", 7);
    EXPECT_EQ(racer.GetStat<int>("kills"), 7);
    // any_cast needs the exact stored type, so this also fixes that an int is kept as a 32-bit
    // integer.
    EXPECT_EQ(std::any_cast<std::int32_t>(racer.GetStat("kills")), 7);
    racer.SetStat("time", 2.5f);
    EXPECT_EQ(racer.GetStat<int>("time"), 2);  // halves round to even
    EXPECT_FLOAT_EQ(racer.GetStat<float>("time"), 2.5f);
    // The key is built from the number of the prop type and not its name, so renumbering the enum
    // would change the keys.
    EXPECT_EQ(PropStatKey(PropType::Coin), "PropType6666");
}

TEST_F(RecordsFixture, AbilitiesAreAddedByNameAndUnknownNamesSkipped) {
    StartRecords();
    Engine::GameObject* bike = Engine::GameObject::Create("Bike");
    PlayerInfo racer;
    racer.NickName = "Ann";
    // The racer holds the bike's transform, and the ability component is added to the object that
    // owns it.
    racer.Bike = bike->transform();
    AbilityTestBoost::calls.clear();
    Engine::LogCapture log;
    // An unknown name neither throws nor writes the ability log line.
    racer.SetAbilityActive("NoSuchAbility", 1.0f, true);
    EXPECT_TRUE(AbilityTestBoost::calls.empty());
    EXPECT_FALSE(log.Contains("[Ability]"));
    racer.SetAbilityActive("TestBoost", 12.0f, true);
    // Init must run before SetActive, so that the ability has its value when it is switched on.
    EXPECT_EQ(AbilityTestBoost::calls, (std::vector<std::string>{"Init 12", "Ann on"}));
    EXPECT_TRUE(log.Contains("<color=yellow> [Ability] </color>Ann : TestBoost - 12"));
    EXPECT_NE(bike->GetComponent<AbilityTestBoost>(), nullptr);
}

TEST_F(RecordsFixture, MatchRowsBuildTheirOpponents) {
    StartRecords();
    Vantor::Data::SQLite::DbAccess db;
    ASSERT_TRUE(db.OpenFromFile(VANTOR_GENERATED_ASSETS_DIR "/GameData.bytes", std::nullopt));
    std::map<int, MatchDataPtr> matches;
    auto reader = db.ReadFullTable("Match");
    while (reader->Read()) {
        MatchDataPtr m = MatchData::FromMatchRow(*reader);
        matches[m->ID] = m;
    }
    ASSERT_TRUE(matches.count(101) && matches.count(102));
    const MatchDataPtr first = matches[101];
    EXPECT_EQ(first->GameMode, GameMode::Racing);
    EXPECT_EQ(first->Index, 1);
    EXPECT_EQ(first->Scene, (*Client::Scene())[1]);
    EXPECT_EQ(first->LevelTasks.size(), 3u);
    EXPECT_EQ(first->NeedHero, nullptr);  // 0 is no requirement
    EXPECT_EQ(matches[204]->NeedBike, Client::Bike()->Item(4002));

    MatchInfo info(first);
    // The count is the player plus the opponents: three opponents here give 4, and the empty list
    // of match 102 gives 1.
    ASSERT_EQ(info.PlayerNum(), 4);
    const auto& enemys = info.Enemys();
    EXPECT_EQ(enemys[1]->NickName, "Dusty");
    EXPECT_EQ(enemys[1]->ChoosedBike->Level(BikeUpgradeType::Power), 1);
    EXPECT_EQ(enemys[1]->EquipedProps.at(0)->Data, Client::Prop()->Item(6002));
    // Spawn positions follow the order in the row, counting from 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(enemys[i]->SpawnPos, i);
    // The address is compared because equal contents could also come from a second build. Later
    // calls must return the same list, or changes made to an opponent would be lost.
    EXPECT_EQ(&info.Enemys(), &enemys);  // built once

    EXPECT_EQ(MatchInfo(matches[102]).PlayerNum(), 1);  // "Enemy" is []

    // The chapter comes from the match module; a row outside chapters never reads its index.
    auto chapter = std::make_shared<ChapterData>();
    // The rows above were read before this lookup was installed, so the row is queried again to
    // get its chapter.
    ClientSeams::FindChapter.Install([&](int id) { return id == 0 ? chapter : nullptr; });
    auto inChapter = db.ExecuteQuery("select * from Match where ID = 101");
    ASSERT_TRUE(inChapter->Read());
    // The match holds its chapter weakly, so someone else must keep the chapter alive; here the
    // local variable does.
    EXPECT_EQ(MatchData::FromMatchRow(*inChapter)->Chapter.lock(), chapter);
    // The chapter is NULL and its index is text that is no number, so an index of 0 below shows
    // that the column was skipped. The empty Enemy text must give no opponents instead of a parse
    // error.
    auto loose = db.ExecuteQuery("select ID, NULL as ChapterID, 'not read' as IndexInChapter, GameMode, Name, SceneId, "
                                 "Turn, RaceLine, ObjLine, TimeLimit, TimeRate, EnemyCount, EnemyDensity, Task, "
                                 "UnlockStarCount, NeedHero, NeedBike, NeedStamina, '' as Enemy from Match where ID = 101");
    ASSERT_TRUE(loose->Read());
    const MatchDataPtr outside = MatchData::FromMatchRow(*loose);
    EXPECT_EQ(outside->Chapter.lock(), nullptr);
    EXPECT_EQ(outside->Index, 0);
    EXPECT_TRUE(outside->EnemyDatas.empty());

    auto challenges = db.ExecuteQuery("select * from Challenge where ID = 9002");
    ASSERT_TRUE(challenges->Read());
    const auto challenge = ChallengeData::FromChallengeRow(*challenges);
    EXPECT_EQ(challenge->GameMode, GameMode::EliminationProp);
    EXPECT_EQ(challenge->LevelBike, 2);
    EXPECT_EQ(challenge->MatchTimes, 2);
    EXPECT_EQ(challenge->BG, "challenge2");
    EXPECT_FLOAT_EQ(challenge->TimeRate, 1.0f);
    EXPECT_EQ(challenge->EnemyDatas.size(), 4u);

    // The AI and the bike level may be left out and become 1 and 0. The prop may not, as the next
    // check shows.
    const auto noAi = MatchEnemyData::FromJson(Json::JObject::Parse(R"({"Bike":4001,"Hero":3001,"Weapon":5001,"Prop":6001})"));
    EXPECT_EQ(noAi.AI, 1);
    EXPECT_EQ(noAi.BikeLv, 0);
    EXPECT_THROW(MatchEnemyData::FromJson(Json::JObject::Parse(R"({"Bike":4001,"Hero":3001,"Weapon":5001})")),
                 Json::JInvalidTypeException);
}

TEST_F(RecordsFixture, MatchStarsBestTimesAndDailyPlays) {
    MatchInfo m;
    m.TaskResults = {true, false, true};
    EXPECT_EQ(m.GetStarCount(), 2);
    EXPECT_EQ(Json::JsonMapper::ToJson(m), R"({"TaskResults":[true,false,true],"IsStoryPlayed":false})");

    ChampionshipInfo c;
    c.SetBestTime(80);
    c.SetBestTime(95);
    // Only a shorter time replaces the best one: 80 stands against 95 and gives way to 70.
    c.SetBestTime(70);
    EXPECT_FLOAT_EQ(c.BestTime(), 70.0f);
    // Own members are written before those inherited from the match info, and a rank of -1 is the
    // starting value.
    EXPECT_EQ(Json::JsonMapper::ToJson(c),
              R"({"BestTime":70.0,"Rank":-1,"IsGetReward":false,"TaskResults":[false,false,false],"IsStoryPlayed":false})");

    auto row = std::make_shared<ChallengeData>();
    row->MatchTimes = 3;
    ChallengeInfo ch(row);
    EXPECT_EQ(ch.MatchMode, MatchMode::Challenge);
    for (int plays : {0, 1, 2, 3, 4}) {
        ch.hasPlay = plays;
        // The result is true while plays remain, for 0 to 2 of 3, and false from 3 on. Callers
        // must read it in that sense and not by its name.
        EXPECT_EQ(ch.OutOfTimes(), plays < 3) << plays;
    }
    // The play count in the text below is 4 because the loop above left its last value there.
    ch.SetLastTime(99);
    EXPECT_EQ(Json::JsonMapper::ToJson(ch),
              R"({"LastTime":99,"hasPlay":4,"TaskResults":[false,false,false],"IsStoryPlayed":false})");
}

TEST_F(RecordsFixture, MatchOnlineFormReadsBackAsAnOnlineRacingMatch) {
    StartRecords();
    auto row = std::make_shared<MatchData>();
    row->Scene = (*Client::Scene())[3];
    row->RaceLine = "1";
    row->Turn = 3;
    row->ObjLine = "race1";
    MatchInfo m(row);
    // Four members describe the track. The mode, the id of -1 and the racing game mode are not
    // sent but set on reading.
    const std::string text = Text(MatchInfo::OnlineSerialize(&m));
    EXPECT_EQ(text, R"({"SceneID":3,"RaceLine":"1","Turn":3,"ObjLine":"race1"})");
    const MatchInfoPtr back = MatchInfo::OnlineDeserialize(Bytes(text));
    EXPECT_EQ(back->MatchMode, MatchMode::Online);
    EXPECT_EQ(back->Data->ID, -1);
    EXPECT_EQ(back->Data->GameMode, GameMode::Racing);
    EXPECT_EQ(back->Data->Scene, row->Scene);
    EXPECT_EQ(back->Data->Turn, 3);
    EXPECT_TRUE(back->Enemys().empty());
    EXPECT_EQ(back->TaskResults, (std::vector<bool>{false, false, false}));
    // A scene id without a table row is refused, in the same way as an unknown hero or bike.
    EXPECT_THROW(MatchInfo::OnlineDeserialize(Bytes(R"({"SceneID":77,"RaceLine":"1","Turn":3,"ObjLine":"x"})")),
                 std::out_of_range);
}

TEST_F(RecordsFixture, MatchNamesAndAnalyticsLabelsFollowTheMatchMode) {
    // Other keys come back unchanged, so the expected names below show which text was looked up.
    // In the pattern, {0} takes the chapter's index and {1} the match's index within it.
    Vantor::Foundation::FoundationSeams::ToLocalized.Install([](std::string_view key) {
        return key == "GAMECLIENT_MATCHINFO_GETMATCHNAME_3" ? std::string("Chapter {0} level {1}") : std::string(key);
    });
    auto chapter = std::make_shared<ChapterData>();
    chapter->Index = 1;
    auto row = std::make_shared<MatchData>();
    // The local chapter must stay in scope, because the row does not keep it alive.
    row->Chapter = chapter;
    row->Index = 2;
    row->Name = "Cup";
    MatchInfo m(row);
    EXPECT_EQ(m.GetMatchName(), "Chapter 1 level 2");
    EXPECT_EQ(m.GetMathSymbol(), "Normal_C1_I2");
    m.MatchMode = MatchMode::Championship;
    // A championship has no pattern to fill: its name is simply appended to the localized text.
    EXPECT_EQ(m.GetMatchName(), "GAMECLIENT_MATCHINFO_GETMATCHNAME_1Cup");
    EXPECT_EQ(m.GetMathSymbol(), "Championship_Cup");
    m.MatchMode = MatchMode::OnlineRandom;
    EXPECT_EQ(m.GetMathSymbol(), "Online");
    // A number outside the handled modes falls through to a fixed name instead of failing.
    m.MatchMode = static_cast<MatchMode>(9);
    EXPECT_EQ(m.GetMatchName(), "UnKnown");
}
