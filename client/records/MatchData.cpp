/*
 * Turns database rows, or the JSON sent by an online room, into the fixed description of a race,
 * and builds the run-time match on top of it. The row factories look up scenes, tasks, heroes,
 * bikes, weapons and props by id while reading, so those tables have to be loaded first. A
 * MatchInfo shares the description and adds the mode, the star results and a list of opponents
 * made on first request. The mode decides the match's name and symbol. Online transfer carries a
 * reduced form, and the receiver finds the scene again in its own table.
 */
#include "client/records/MatchData.h"

#include <algorithm>
#include <stdexcept>

#include "client/ModScene.h"
#include "client/ModSystem.h"
#include "client/records/Progress.h"
#include "client/ClientSeams.h"
#include "client/records/RecordTexts.h"
#include "client/records/Records.h"
#include "foundation/sqlite/SqlReaderExt.h"
#include "foundation/FoundationSeams.h"

namespace GameClient {

using Vantor::Data::SQLite::SqlReaderExt;
namespace Json = Vantor::Data::Json;

namespace {

std::string Localized(std::string_view key) { return Vantor::Foundation::FoundationSeams::ToLocalized(key); }

}  // namespace

MatchEnemyData MatchEnemyData::FromJson(const Json::JRef<Json::JToken>& json) {
    if (!json || !json->IsObject()) throw Json::JInvalidTypeException("an opponent must be a JSON object");
    MatchEnemyData e;
    // The nickname and both levels may be missing and become an empty text and 0, while a missing
    // AI becomes 1, like the defaults in the struct.
    e.Nickname = (*json)["Nickname"]->OptString("");
    e.Bike = Client::Bike()->Item((*json)["Bike"]->AsInt());
    e.BikeLv = (*json)["BikeLv"]->OptInt(0);
    e.Hero = Client::Hero()->Item((*json)["Hero"]->AsInt());
    e.HeroLv = (*json)["HeroLv"]->OptInt(0);
    e.AI = (*json)["AI"]->OptInt(1);
    e.Weapon = Client::Weapon()->Item((*json)["Weapon"]->AsInt());
    e.Prop = Client::Prop()->Item((*json)["Prop"]->AsInt());
    return e;
}

// Appends to LevelTasks and EnemyDatas without clearing them, so it must run once on a new object,
// as both factories do.
void MatchData::ReadSharedColumns(const Vantor::Data::SQLite::SqliteDataReader& row) {
    // The ID is read first because the format errors below name the match by it.
    ID = SqlReaderExt::Get<int>(row, "ID");
    GameMode = static_cast<GameClient::GameMode>(SqlReaderExt::Get<int>(row, "GameMode"));
    Name = SqlReaderExt::Get<std::string>(row, "Name");
    Scene = (*Client::Scene())[SqlReaderExt::Get<int>(row, "SceneId")];
    Turn = SqlReaderExt::Get<int>(row, "Turn");
    // A race of no laps never finishes.
    if (Turn < 1)
        throw CellFormatError("match " + std::to_string(ID) + ": \"Turn\" is " + std::to_string(Turn) +
                              ", and a race needs at least 1 lap");
    RaceLine = SqlReaderExt::Get<std::string>(row, "RaceLine");
    ObjLine = SqlReaderExt::Get<std::string>(row, "ObjLine");
    TimeLimit = SqlReaderExt::Get<float>(row, "TimeLimit");
    EnemyCount = SqlReaderExt::Get<int>(row, "EnemyCount");
    EnemyDensity = SqlReaderExt::Get<float>(row, "EnemyDensity");
    // Each id adds an entry even when no task is found, which keeps positions in step with the
    // stars. If the second of three ids is unknown, the list is task, none, task, and its size is
    // still the 3 that GetRewardAmount requires.
    for (const std::string& id : ParseNameList(SqlReaderExt::Get<std::string>(row, "Task")))
        LevelTasks.push_back(ClientSeams::FindLevelTask(ParseIntCell(id)));
    NeedHero = Client::Hero()->Item(SqlReaderExt::Get<int>(row, "NeedHero"));
    NeedBike = Client::Bike()->Item(SqlReaderExt::Get<int>(row, "NeedBike"));
    NeedStamina = SqlReaderExt::Get<int>(row, "NeedStamina");
    const std::string enemy = SqlReaderExt::Get<std::string>(row, "Enemy");
    // An empty cell means no scripted opponents and is not handed to the JSON parser.
    if (!enemy.empty()) {
        const auto list = Json::JArray::Parse(enemy);
        if (!list) throw CellFormatError("match " + std::to_string(ID) + ": \"Enemy\" must be a JSON array");
        // The array order matters: GetEnemys uses the position in this list as the spawn position.
        for (int i = 0; i < list->Count(); ++i) EnemyDatas.push_back(MatchEnemyData::FromJson((*list)[i]));
    }
}

MatchDataPtr MatchData::FromMatchRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    auto d = std::make_shared<MatchData>();
    d->ReadSharedColumns(row);
    // A null ChapterID marks a match outside chapters: Chapter stays empty, Index stays 0 and
    // IndexInChapter is not read.
    if (const auto chapter = SqlReaderExt::GetNullable<int>(row, "ChapterID")) {
        d->Chapter = ClientSeams::FindChapter(*chapter);
        d->Index = SqlReaderExt::Get<int>(row, "IndexInChapter");
    }
    d->TimeRate = SqlReaderExt::Get<float>(row, "TimeRate");
    d->UnlockStarCount = SqlReaderExt::Get<int>(row, "UnlockStarCount");
    return d;
}

// UnlockStarCount is not read here and keeps its 0, so a challenge asks for no stars in
// MatchInfo::IsUnlocked.
std::shared_ptr<ChallengeData> ChallengeData::FromChallengeRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    auto d = std::make_shared<ChallengeData>();
    d->ReadSharedColumns(row);
    d->TimeRate = 1.0f;
    d->LevelBike = SqlReaderExt::Get<int>(row, "LevelBike");
    d->MatchTimes = SqlReaderExt::Get<int>(row, "MatchTimes");
    d->BG = SqlReaderExt::Get<std::string>(row, "BG");
    return d;
}

// Makes new PlayerInfo objects on each call. Code that needs the same racers throughout a match
// goes through MatchInfo::Enemys, which keeps the first result.
std::vector<PlayerInfoPtr> MatchData::GetEnemys() const {
    std::vector<PlayerInfoPtr> enemys;
    for (std::size_t i = 0; i < EnemyDatas.size(); ++i) {
        const MatchEnemyData& e = EnemyDatas[i];
        auto p = std::make_shared<PlayerInfo>();
        // The single bike level serves all four upgrades: BikeLv 3 gives 3 for normal speed,
        // boost, power and drift.
        p->ChoosedBike = std::make_shared<BikeInfo>(e.Bike, e.BikeLv, e.BikeLv, e.BikeLv, e.BikeLv);
        p->ChoosedHero = std::make_shared<HeroInfo>(e.Hero, e.HeroLv);
        p->ChoosedWeapon = std::make_shared<WeaponInfo>(e.Weapon, 0);
        p->EquipedProps = {std::make_shared<PropInfo>(e.Prop, 0)};
        p->AI = e.AI;
        p->NickName = e.Nickname;
        p->Avatar = e.Avatar;
        p->SpawnPos = static_cast<int>(i);
        p->IsPlayer = false;
        enemys.push_back(std::move(p));
    }
    return enemys;
}

// ---- MatchInfo --------------------------------------------------------------------------------

MatchInfo::MatchInfo(MatchDataPtr data) { InitData(std::move(data)); }

// A list given here counts as built even when it is empty, so Enemys will not consult the row.
MatchInfo::MatchInfo(MatchDataPtr data, std::vector<PlayerInfoPtr> enemy, GameClient::MatchMode mode)
    : MatchMode(mode), _enemys(std::move(enemy)) {
    InitData(std::move(data));
}

// Clears the three star results, unlike ReplaceData. The opponents are not touched, so a list
// given to the constructor survives this call.
void MatchInfo::InitData(MatchDataPtr data) {
    Data = std::move(data);
    TaskResults = {false, false, false};
}

void MatchInfo::ReplaceData(MatchDataPtr data) {
    Data = std::move(data);
    // The next Enemys call builds from the new row. References that Enemys returned earlier are no
    // longer valid after this.
    _enemys.reset();
}

// ChallengeInfo overrides this with an empty body, so a challenge neither sets the flag nor marks
// the slot.
void MatchInfo::SetStoryPlayed() {
    IsStoryPlayed = true;
    MarkDirty(ModuleSlot::Match);
}

// The optional tells a list not yet built from one that is built and empty, so a race without
// opponents is not rebuilt on each call.
const std::vector<PlayerInfoPtr>& MatchInfo::Enemys() {
    if (!_enemys) _enemys = Data ? Data->GetEnemys() : std::vector<PlayerInfoPtr>{};
    return *_enemys;
}

int MatchInfo::GetStarCount() const {
    return static_cast<int>(std::count(TaskResults.begin(), TaskResults.end(), true));
}

// The threshold is inclusive: if the row asks for 12 stars, 12 unlock it and 11 do not. Without a
// row the threshold is 0.
bool MatchInfo::IsUnlocked() const {
    return ClientSeams::TotalOwnedStars() >= (Data ? Data->UnlockStarCount : 0);
}

int MatchInfo::GetRewardAmount(int index) const {
    if (!Data || Data->LevelTasks.size() < 3) throw std::out_of_range("the match has fewer than three level tasks");
    int sum = 0;
    // Tasks after the third are ignored, and an entry with no task adds nothing: amounts of 10,
    // none and 30 give 40.
    for (int i = 0; i < 3; ++i)
        if (const TaskData* task = Data->LevelTasks[static_cast<size_t>(i)])
            sum += ClientSeams::TaskRewardAmount(*task, index);
    return sum;
}

std::string MatchInfo::GetMatchName() const {
    switch (MatchMode) {
        case MatchMode::Normal: {
            // Locking keeps the chapter alive while its index is read. If it is gone, or the match
            // has none, the number shown is 0.
            const auto chapter = Data ? Data->Chapter.lock() : nullptr;
            return FormatIndexed(Localized("GAMECLIENT_MATCHINFO_GETMATCHNAME_3"),
                                 {std::to_string(chapter ? chapter->Index : 0), std::to_string(Data ? Data->Index : 0)});
        }
        case MatchMode::Championship:
            return Localized("GAMECLIENT_MATCHINFO_GETMATCHNAME_1") + (Data ? Data->Name : "");
        case MatchMode::Challenge: return Localized("GAMECLIENT_MATCHINFO_GETMATCHNAME_4");
        case MatchMode::Online:
        case MatchMode::OnlineRandom: return Localized("GAMECLIENT_MATCHINFO_GETMATCHNAME_2");
        case MatchMode::Guide: return Localized("GAMECLIENT_MATCHINFO_GETMATCHNAME");
    }
    return "UnKnown";
}

std::string MatchInfo::GetMathSymbol() const {
    switch (MatchMode) {
        case MatchMode::Normal: {
            const auto chapter = Data ? Data->Chapter.lock() : nullptr;
            // With chapter index 2 and match index 5, the mode's name is followed by _C2_I5.
            return MemberName(MatchMode) + "_C" + std::to_string(chapter ? chapter->Index : 0) + "_I" +
                   std::to_string(Data ? Data->Index : 0);
        }
        case MatchMode::Championship: return MemberName(MatchMode) + "_" + (Data ? Data->Name : "");
        case MatchMode::Challenge:
        case MatchMode::Guide: return MemberName(MatchMode);
        case MatchMode::Online:
        case MatchMode::OnlineRandom: return "Online";
    }
    return "UnKnown";
}

// The scene travels as its ID, since a pointer has no meaning to the receiver, and a match without
// a scene is therefore refused. Opponents and limits are not sent.
std::vector<std::uint8_t> MatchInfo::OnlineSerialize(const MatchInfo* info) {
    if (!info || !info->Data || !info->Data->Scene) throw std::invalid_argument("OnlineSerialize of no match");
    auto o = Json::JObject::New();
    o->Set("SceneID", info->Data->Scene->ID);
    o->Set("RaceLine", info->Data->RaceLine);
    o->Set("Turn", info->Data->Turn);
    o->Set("ObjLine", info->Data->ObjLine);
    const std::string text = o->ToString();
    return {text.begin(), text.end()};
}

MatchInfoPtr MatchInfo::OnlineDeserialize(const std::vector<std::uint8_t>& bytes) {
    const auto o = Json::JObject::Parse(std::string(bytes.begin(), bytes.end()));
    if (!o) throw Json::JInvalidTypeException("a match's online form must be a JSON object");
    auto d = std::make_shared<MatchData>();
    // Members that are not sent keep their defaults, such as 0 for TimeLimit and 1 for TimeRate.
    d->ID = -1;
    d->GameMode = GameMode::Racing;
    const int sceneId = (*o)["SceneID"]->AsInt();
    d->Scene = (*Client::Scene())[sceneId];
    if (!d->Scene) throw std::out_of_range("the scene " + std::to_string(sceneId) + " is not in the game data");
    d->RaceLine = (*o)["RaceLine"]->AsString();
    d->Turn = (*o)["Turn"]->AsInt();
    d->ObjLine = (*o)["ObjLine"]->AsString();
    // The empty list counts as built, so PlayerNum gives 1 for this match.
    return std::make_shared<MatchInfo>(d, std::vector<PlayerInfoPtr>{}, MatchMode::Online);
}

// ---- ChallengeInfo and ChampionshipInfo -------------------------------------------------------

ChallengeInfo::ChallengeInfo(std::shared_ptr<ChallengeData> data) : MatchInfo(std::move(data)) {
    // The base constructor leaves the mode at Normal, which would give a challenge the chapter
    // form of name and symbol.
    MatchMode = MatchMode::Challenge;
}

bool ChallengeInfo::OutOfTimes() const { return hasPlay < (Data ? Data->MatchTimes : 0); }

void ChampionshipInfo::SetBestTime(float value) {
    // The first time is taken whatever its size: starting from 0, 62.5 is stored, then 70 is
    // ignored and 60 replaces it.
    if (_bestTime == 0.0f || value < _bestTime) _bestTime = value;
}

// The result turns negative once the server clock has passed FinishTime. Without a championship
// row the finish counts as 0.
std::int64_t ChampionshipInfo::RemainTime() const {
    return (ChampionshipData ? ChampionshipData->FinishTime : 0) - Client::System()->TimeOnServer();
}

}  // namespace GameClient
