/*
 * Turns game-server actions into queued web items and their replies into game data. An operation
 * packs its arguments into a JSON array by position and passes it to Queue, which hands a WebItem
 * to WebManager or, for actions that test connectivity, reports failure at once when offline. When
 * the item completes, ReadResult or ReadReply opens the envelope, Decode guards the parsing
 * against malformed replies, and Report calls the caller's callback. Some replies also update the
 * configuration, the gift-pack module or the server clock on the way. Start must have run before
 * FullApiUrl is usable.
 */
#include "services/net/Interface.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModIcon.h"
#include "client/ModScene.h"
#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/ModProp.h"
#include "client/records/ModWeapon.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModSystem.h"
#include "services/ServicesSeams.h"
#include "services/net/WebManager.h"
#include "services/pay/ModSpree.h"

namespace GameClient {

using namespace Vantor::Data::Json;

namespace {

int LanguageId() { return ServicesSeams::LanguageId(); }

// Null until the client exists and has its configuration module; callers test for that and fall
// back to 0 or an empty text.
ModConfig* Config() { return Client::Ins && Client::Ins->HasModule(ModuleSlot::Config) ? Client::Config() : nullptr; }

// The server info's switches go to the configuration, its clock to the system module, its gift-pack
// rows and show points to the gift-pack module.
ModSpree* Spree() { return Client::Ins ? Client::Spree<ModSpree>() : nullptr; }

void ApplySwitches(const ServerSwitches& s) {
    if (ModConfig* config = Config()) config->ApplyServerSwitches(s);
}

void UpdateServerTime(int64_t seconds) {
    // Without the system module the time is dropped silently, and the operation that brought it
    // still reports success.
    if (Client::Ins && Client::Ins->HasModule(ModuleSlot::System)) Client::System()->UpdateServerTime(seconds);
}

int VersionCode() { return Config() ? Config()->VersionCode : 0; }
int ChannelId() { return Config() ? Config()->ChannelID : 0; }

// Runs a reply decoder; a reply of the wrong shape is logged and counts as a failure.
bool Decode(std::string_view name, const std::function<void()>& decode) {
    // Stops a bad reply from throwing out of the reply callback. Whatever the decoder did before
    // the throw stays done, so a caller that wants all or nothing must clear its own output when
    // this returns false.
    try {
        decode();
        return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("<color=red>[" + std::string(name) +
                                "]</color> unexpected reply: " + e.what());
        return false;
    }
}

// The argument types are deduced from the callback and from the values, and both must agree
// exactly. That is why failures pass a typed empty value such as JRef<JObject>() and not nullptr.
// An empty callback is skipped.
template <class... A>
void Report(const std::function<void(A...)>& ondone, A... args) {
    if (ondone) ondone(args...);
}

}  // namespace

void Interface::Awake() {
    Ins = this;
}

void Interface::OnDestroy() {
    // A newer instance may already have replaced this one in Awake, and its pointer must survive.
    if (Ins == this) Ins = nullptr;
}

void Interface::Start() {
    const ModConfig* config = Config();
    if (WebManager::Ins && config) WebManager::Ins->isShowLog = config->Log;
    // Joined once, with nothing put between the parts; the default ApiPath brings its own leading
    // slash. Later changes to the configuration or to ApiPath do not reach FullApiUrl. Without a
    // configuration it holds the path alone.
    FullApiUrl = (config ? config->ManagerURL : std::string()) + ApiPath;
}

bool Interface::isNetworkConnected() {
    if (Ins && Ins->FakeNoConnection) return false;
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}

void Interface::Queue(std::string module, std::string action, JRef<JArray> p, bool testConnection,
                      std::function<void()> offline, std::function<void(WebItem&)> onReply) {
    if (testConnection && !isNetworkConnected()) {
        // This runs inside the caller's own call, so `ondone` can fire before the operation has
        // returned. Callers must have their state ready before they start an operation that tests
        // connectivity.
        if (offline) offline();
        return;
    }
    WebManager::AddItem(
        std::make_shared<WebItem>(std::move(module), std::move(action), std::move(p), std::move(onReply)));
}

std::optional<JRef<JToken>> Interface::ReadResult(const WebItem& item, std::string_view name) {
    // Logged before the checks below, so failed items show up as well. The content of replies that
    // WebManager counts as secret is left out; another log line that prints item.content needs the
    // same test.
    if (WebManager::Ins && WebManager::Ins->isShowLog)
        Engine::Debug::Log("<color=yellow>[" + std::string(name) + "]</color>" +
                           (item.Success ? "True" : "False") + " " +
                           std::string(ToString(item.CallBackType)) +
                           " content:" + (WebManager::IsSecretReply(item) ? "(not logged)" : item.content));
    if (item.CallBackType != WebCallBackType::Success) {
        Engine::Debug::LogError("<color=red>[" + std::string(name) + "]</color> request fail " +
                                std::string(ToString(item.CallBackType)));
        return std::nullopt;
    }
    JRef<JToken> result;
    int code = -1;
    if (!Decode(name, [&] {
            const JRef<JObject> reply = JObject::Parse(item.content);
            // Valid JSON of another shape (an array, a number, null) is as wrong as a torn text.
            if (!reply) throw std::runtime_error("the reply is not an object");
            code = (*reply)["code"]->AsInt();
            // A reply with code 0 and no result yields a JSON null token, not an empty reference.
            // Callers can then follow the pointer without a test, and a returned value always
            // means that the server accepted the action.
            result = (*reply)["result"];
            if (!result) result = JToken::From(nullptr);
        }))
        return std::nullopt;
    // A refusal, such as code 3, ends here without an error line, unlike a transport failure or an
    // unreadable reply. Callers that need the number use ReadReply.
    if (code != 0) return std::nullopt;
    return result;
}

std::optional<std::pair<int, JRef<JToken>>> Interface::ReadReply(const WebItem& item, std::string_view name) {
    if (item.CallBackType != WebCallBackType::Success) {
        Engine::Debug::LogError("<color=red>[" + std::string(name) + "]</color> request fail " +
                                std::string(ToString(item.CallBackType)));
        return std::nullopt;
    }
    // The -1 never leaves this method: if decoding throws before the code is read, none is
    // returned instead of the pair.
    std::pair<int, JRef<JToken>> reply{-1, JRef<JToken>()};
    if (!Decode(name, [&] {
            const JRef<JObject> envelope = JObject::Parse(item.content);
            if (!envelope) throw std::runtime_error("the reply is not an object");
            reply.first = (*envelope)["code"]->AsInt();
            reply.second = (*envelope)["result"];
            if (!reply.second) reply.second = JToken::From(nullptr);
        }))
        return std::nullopt;
    // Any code passes, zero or not, so a value here means only that the server answered with an
    // envelope. The caller has to judge the code itself.
    return reply;
}

void Interface::UseConvert(const std::string& code, std::function<void(int, JRef<JToken>)> ondone) {
    JRef<JArray> p = JArray::New();
    p->Add(code);
    Queue("Convert", "UseConvert", p, false, nullptr, [ondone](WebItem& item) {
        // Read before the callback is tested, so a failure is logged even when nobody listens.
        // Connectivity is not tested up front; an offline device shows as a transport failure and
        // gives -1.
        const auto reply = ReadReply(item, "UseConvert");
        if (!ondone) return;
        if (reply)
            ondone(reply->first, reply->second);
        else
            ondone(-1, JToken::From(nullptr));
    });
}

void Interface::CheckInviteCode(const std::string& code, std::function<void(bool, int)> ondone) {
    JRef<JArray> p = JArray::New();
    p->Add(code);
    Queue(
        "Invite", "CheckInviteCode", p, true, [ondone] { Report(ondone, false, -1); },
        [ondone](WebItem& item) {
            const auto reply = ReadReply(item, "CheckInviteCode");
            // The flag tells whether a reply was read, not whether the code was accepted. Server
            // code 2 reports (true, 2); a failed call or no connection reports (false, -1).
            Report(ondone, reply.has_value(), reply ? reply->first : -1);
        });
}

void Interface::SystemLogin(const std::string& uid, OnObject ondone) {
    JRef<JArray> p = JArray::New();
    p->Add(uid);
    // The language goes out as text here, while the actions below send it as a number.
    p->Add(std::to_string(LanguageId()));
    Queue(
        "System", "Login", p, true, [ondone] { Report(ondone, false, JRef<JObject>()); },
        [ondone](WebItem& item) {
            const auto result = ReadResult(item, "SystemLogin");
            // Code 0 alone is not enough: a null or an array as result is reported as a failure,
            // so on success the callback gets an object.
            if (result && *result && (*result)->IsObject())
                Report(ondone, true, (*result)->AsObject());
            else
                Report(ondone, false, JRef<JObject>());
        });
}

void Interface::SystemSaveData(const std::string& uid, const std::string& modname, const std::string& data,
                               OnDone ondone) {
    JRef<JArray> p = JArray::New();
    p->Add(uid);
    p->Add(modname);
    p->Add(data);
    Queue(
        "System", "SaveData", p, true, [ondone] { Report(ondone, false); },
        [ondone](WebItem& item) { Report(ondone, ReadResult(item, "SystemSaveData").has_value()); });
}

void Interface::GetServerInfo(int channelId, int versionId, int provinceId, int cityId, int networkId,
                              OnDone ondone) {
    JRef<JArray> p = JArray::New();
    // The server reads these by position, so their order is part of the protocol; the language is
    // appended as the sixth.
    for (int id : {channelId, versionId, provinceId, cityId, networkId, LanguageId()}) p->Add(id);
    Queue(
        "System", "GetServerInfo", p, true, [ondone] { Report(ondone, false); },
        [ondone](WebItem& item) {
            const auto result = ReadResult(item, "GetServerInfo");
            // Each part is applied as it is read: a reply cut short keeps what came before it.
            const bool ok = result && Decode("GetServerInfo", [&] {
                                // The result is [gift packs, show points, switches, clock]. If the
                                // third element is malformed, packs and points are already
                                // updated, switches and clock keep their old values, and `ondone`
                                // gets false.
                                const JRef<JArray> info = (*result)->AsArray();
                                // May be null. The arrays are still read in that case, so a
                                // malformed reply fails whether or not the module exists.
                                ModSpree* spree = Spree();
                                const JRef<JArray> packs = (*info)[0]->AsArray();
                                if (spree) spree->UpdateSpreeDatas(packs);
                                const JRef<JArray> points = (*info)[1]->AsArray();
                                if (spree) spree->UpdateSpreeShowDatas(points);
                                const JRef<JArray> s = (*info)[2]->AsArray();
                                // Every switch up to the tip must be a number; a reply without them is cut short.
                                for (int i = 0; i <= 10; ++i) (*s)[i]->AsInt();
                                // The loop above has read entries 0 to 10 first, so a list that is
                                // too short throws before the configuration is touched.
                                ApplySwitches(ServerSwitches::Read(s));
                                UpdateServerTime((*info)[3]->AsLong());
                            });
            Report(ondone, ok);
        });
}

void Interface::GetServerTime(OnDone ondone) {
    Queue(
        "Activity", "GetTime", JArray::New(), true, [ondone] { Report(ondone, false); },
        [ondone](WebItem& item) {
            const auto result = ReadResult(item, "GetServerTime");
            const bool ok = result && Decode("GetServerTime", [&] {
                                // This reply is an object with a "Time" member, unlike
                                // GetServerInfo, where the clock is the fourth array element.
                                UpdateServerTime((**result)["Time"]->AsLong());
                            });
            Report(ondone, ok);
        });
}

void Interface::GetPlace(int channelId, int versionId, int provinceId, int cityId, int networkId,
                         OnDone ondone) {
    JRef<JArray> p = JArray::New();
    // The same five ids as GetServerInfo but without the language, and the result is the list of
    // show points itself.
    for (int id : {channelId, versionId, provinceId, cityId, networkId}) p->Add(id);
    Queue(
        "Spree", "GetPlace", p, true, [ondone] { Report(ondone, false); },
        [ondone](WebItem& item) {
            const auto result = ReadResult(item, "GetPlace");
            const bool ok = result && Decode("GetPlace", [&] {
                                const JRef<JArray> points = (*result)->AsArray();
                                if (ModSpree* spree = Spree()) spree->UpdateSpreeShowDatas(points);
                            });
            Report(ondone, ok);
        });
}

// ---- championships and leaderboards -------------------------------------------------------------

namespace {

// The whole text as a decimal integer, or none.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    // from_chars skips no blanks and takes no plus sign, and it stops at the first character that
    // does not fit, hence the test that it reached the end. "12" gives 12 and "-3" gives -3;
    // "12a", " 12", an empty text and a number too large for int give none.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// A number sent where a text is meant (the bike limit) reads as its decimal text.
std::string NumberOrText(const JRef<JToken>& token) {
    if (token && token->IsNumber()) return std::to_string(token->AsInt());
    return token->AsString();
}

MatchEnemyData ReadEnemy(const JRef<JToken>& e) {
    MatchEnemyData enemy;
    // Ids are looked up in the game data here, so the bike, hero, weapon and prop modules must be
    // loaded before a reply is decoded.
    enemy.Bike = Client::Bike()->Item((*e)["BikeID"]->AsInt());
    enemy.BikeLv = (*e)["BikeLV"]->AsInt();
    enemy.Hero = Client::Hero()->Item((*e)["HeroID"]->AsInt());
    enemy.HeroLv = (*e)["HeroLV"]->AsInt();
    enemy.Weapon = Client::Weapon()->Item((*e)["WeaponID"]->AsInt());
    enemy.Prop = Client::Prop()->Item((*e)["PropID"]->AsInt());
    enemy.AI = (*e)["AI"]->AsInt();
    return enemy;
}

// Builds two linked parts from one description: the race itself in MatchData, and dates, rewards
// and entry limits in ChampionshipData. A throw at any point drops both, since nothing is stored
// outside until the caller gets the result.
std::shared_ptr<ChampionshipInfo> ReadChampionship(const JRef<JToken>& c) {
    auto match = std::make_shared<MatchData>();
    match->Name = (*c)["Name"]->AsString();
    match->NeedHero = Client::Hero()->Item((*c)["LimitHero"]->AsInt());
    match->NeedStamina = (*c)["NeedStamina"]->AsInt();
    match->Turn = (*c)["Turn"]->AsInt();
    match->GameMode = static_cast<GameMode>((*c)["GameMode"]->AsInt());
    match->Scene = (*Client::Scene())[(*c)["SceneID"]->AsInt()];
    match->RaceLine = std::to_string((*c)["RaceLine"]->AsInt());
    match->ObjLine = (*c)["ObjLine"]->AsString();
    const float useTime = (*c)["UseTime"]->AsFloat();
    // A time of 0 stands for the default of 60; 45.5 stays 45.5.
    match->TimeLimit = useTime == 0.0f ? 60.0f : useTime;
    const JRef<JArray> enemies = (*c)["Enemies"]->AsArray();
    for (int i = 0; i < enemies->Count(); ++i) match->EnemyDatas.push_back(ReadEnemy((*enemies)[i]));

    // The opponents are built from the description when the race asks for them.
    auto info = std::make_shared<ChampionshipInfo>(match);
    info->MatchMode = MatchMode::Championship;
    auto data = std::make_shared<ChampionshipData>();
    data->Id = (*c)["ID"]->AsInt();
    data->Icon = (*Client::Icon())[(*c)["IconID"]->AsInt()];
    data->Description = (*c)["Description"]->AsString();
    data->StartTime = (*c)["StartTime"]->AsLong();
    data->FinishTime = (*c)["FinishTime"]->AsLong();
    data->Sort = (*c)["Sort"]->AsInt();
    const JRef<JArray> awards = (*c)["Award"]->AsArray();
    for (int i = 0; i < awards->Count(); ++i) {
        const JRef<JToken> a = (*awards)[i];
        ChampionshipRewardData reward;
        reward.Condition = (*a)["Condition"]->AsInt();
        reward.Rank = (*a)["Ranking"]->AsInt();
        // Condition, Ranking and the item are read for both kinds of award, so an entry must carry
        // all of them. The line below files it: Condition 2 goes to GameReward, Condition 0 to
        // RankReward.
        reward.Reward = RewardItemInfo((*a)["ItemID"]->AsInt(), (*a)["ItemNum"]->AsInt());
        (reward.Condition != 0 ? data->GameReward : data->RankReward).push_back(std::move(reward));
    }
    // Stable, so awards with equal keys keep the server's order. In the same way, ranks 3, 1, 1
    // become 1, 1, 3 with the two first-rank awards in the order sent.
    std::stable_sort(data->GameReward.begin(), data->GameReward.end(),
                     [](const auto& a, const auto& b) { return a.Condition < b.Condition; });
    std::stable_sort(data->RankReward.begin(), data->RankReward.end(),
                     [](const auto& a, const auto& b) { return a.Rank < b.Rank; });
    // 0 limits entry to one bike by id; any other number limits it by bike rank.
    data->LimitBikeType = (*c)["LimitBikeType"]->AsInt() != 0 ? LimitBikeType::Rank : LimitBikeType::ID;
    const JRef<JToken> limit = (*c)["LimitBikeValue"];
    if (data->LimitBikeType == LimitBikeType::Rank) {
        // The rank is kept as text, so a value sent as the number 2 and one sent as "2" both end
        // up as "2".
        data->LimitBikeRank = NumberOrText(limit);
    } else {
        const std::string text = NumberOrText(limit);
        // 1005 and "1005" name the same bike. Text that is not a whole number throws, which fails
        // the entire reply and not just this championship.
        const std::optional<int> bike = WholeNumber(text);
        if (!bike) throw std::invalid_argument("\"LimitBikeValue\" \"" + text + "\" is no bike id");
        // The rank limit is not used in this case; the limit sits in NeedBike.
        data->LimitBikeRank = "-1";
        match->NeedBike = Client::Bike()->Item(*bike);
    }
    info->ChampionshipData = std::move(data);
    return info;
}

// Element i of a result that must be an array of at least two elements.
JRef<JArray> PairResult(const JRef<JToken>& result) {
    const JRef<JArray> list = result->AsArray();
    // Callers index elements 0 and 1 without a further test and rely on this. Extra elements are
    // accepted and ignored.
    if (list->Count() < 2) throw std::invalid_argument("the result holds fewer than two elements");
    return list;
}

}  // namespace

Interface::Championships Interface::ReadChampionships(const JRef<JToken>& result) {
    const JRef<JArray> list = PairResult(result);
    // Only the first element is read here. The second is the server clock, which
    // GetCompetitionInfo applies itself, so calling this reader directly changes no clock.
    const JRef<JArray> descriptions = (*list)[0]->AsArray();
    Championships championships;
    for (int i = 0; i < descriptions->Count(); ++i) {
        std::shared_ptr<ChampionshipInfo> info = ReadChampionship((*descriptions)[i]);
        // Copied out before the pointer is moved into the map, because the error message still
        // needs it afterwards.
        const int id = info->ChampionshipData->Id;
        if (!championships.emplace(id, std::move(info)).second)
            throw std::invalid_argument("the championship " + std::to_string(id) + " is listed twice");
    }
    return championships;
}

template <class Row>
std::pair<std::vector<std::shared_ptr<Row>>, std::shared_ptr<Row>> Interface::ReadRanking(const JRef<JToken>& result) {
    const JRef<JArray> list = PairResult(result);
    std::vector<std::shared_ptr<Row>> rows;
    // Anything but an array here counts as an empty ranking, not as an error.
    const JRef<JToken> entries = (*list)[0];
    if (entries && entries->IsArray())
        for (int i = 0; i < entries->Count(); ++i) {
            // For [{}, {row}] the result is one row. An entry that is not an empty object goes on
            // to the row's constructor, and a throw there fails the whole ranking.
            const JRef<JToken> entry = (*entries)[i];
            // Rows without members are gaps in the server's list.
            if (entry && entry->IsObject() && entry->Count() == 0) continue;
            rows.push_back(std::make_shared<Row>(entry->AsObject()));
        }
    std::shared_ptr<Row> self;
    // A null, an empty object or a value of another type leaves `self` null, which tells the
    // caller that the player has no row. The extra `true` is passed for the own row alone.
    const JRef<JToken> own = (*list)[1];
    if (own && own->IsObject() && own->Count() > 0) self = std::make_shared<Row>(own->AsObject(), true);
    return {std::move(rows), std::move(self)};
}

// The template body lives in this source file, so these instantiations are what other files link
// against. A further row type used from elsewhere needs its own line here.
template std::pair<std::vector<std::shared_ptr<ChampionshipRankInfo>>, std::shared_ptr<ChampionshipRankInfo>>
Interface::ReadRanking<ChampionshipRankInfo>(const JRef<JToken>&);
template std::pair<std::vector<std::shared_ptr<RankData>>, std::shared_ptr<RankData>>
Interface::ReadRanking<RankData>(const JRef<JToken>&);

void Interface::GetCompetitionInfo(OnChampionships ondone) {
    JRef<JArray> p = JArray::New();
    for (int id : {VersionCode(), ChannelId(), LanguageId()}) p->Add(id);
    Queue("Activity", "GetCompetition", p, false, nullptr, [ondone](WebItem& item) {
        const auto result = ReadResult(item, "GetCompetitionInfo");
        Championships championships;
        // Nothing of a reply that fails half-way is kept.
        const bool ok = result && Decode("GetCompetitionInfo", [&] {
                            championships = ReadChampionships(*result);
                            // The clock comes last: a malformed championship list throws before it
                            // and leaves the clock as it was.
                            UpdateServerTime((*(*result)->AsArray())[1]->AsLong());
                        });
        // A bad clock value throws after the map has been filled, so the map is emptied to keep a
        // failed call from handing out data.
        if (!ok) championships.clear();
        Report(ondone, ok, std::move(championships));
    });
}

void Interface::UpdateCompetitionInfo(int playerID, int actID, int heroID, int bikeID, float runTime,
                                      const std::string& region, OnDone ondone) {
    JRef<JArray> p = JArray::New();
    // Order matters: four ids, then the run time as a fraction, the region as text and the
    // language.
    for (int id : {playerID, actID, heroID, bikeID}) p->Add(id);
    p->Add(runTime);
    p->Add(region);
    p->Add(LanguageId());
    Queue("Activity", "UpdateCompetitionInfo", p, false, nullptr, [ondone](WebItem& item) {
        Report(ondone, ReadResult(item, "UpdateCompetitionInfo").has_value());
    });
}

template <class Row>
void Interface::QueueRanking(const char* action, JRef<JArray> p, OnRanking<Row> ondone) {
    // The callback keeps the bare `action` pointer and uses it after this call has returned, so
    // pass a string literal or text that lives as long as the program.
    Queue("Activity", action, std::move(p), false, nullptr, [action, ondone](WebItem& item) {
        const auto result = ReadResult(item, action);
        std::pair<std::vector<std::shared_ptr<Row>>, std::shared_ptr<Row>> read;
        const bool ok = result && Decode(action, [&] { read = ReadRanking<Row>(*result); });
        if (!ok) read = {};
        // On failure the callback gets false with no rows and a null own row, never a partly read
        // ranking.
        Report(ondone, ok, std::move(read.first), std::move(read.second));
    });
}

void Interface::GetRanking(int playerID, int actID, OnRanking<ChampionshipRankInfo> ondone) {
    JRef<JArray> p = JArray::New();
    for (int id : {playerID, actID, ChannelId(), LanguageId()}) p->Add(id);
    QueueRanking<ChampionshipRankInfo>("GetRanking", p, std::move(ondone));
}

void Interface::GetRankingByCountry(int playerID, int actID, const std::string& region, OnRanking<RankData> ondone) {
    JRef<JArray> p = JArray::New();
    p->Add(playerID);
    p->Add(actID);
    // The region is text between numbers, so the arguments are added one by one and not in a loop
    // over ints. It must stay third.
    p->Add(region);
    p->Add(ChannelId());
    p->Add(LanguageId());
    QueueRanking<RankData>("GetRankingByCountry", p, std::move(ondone));
}

void Interface::GetAllRanking(int playerID, std::function<void(bool, JRef<JArray>)> ondone) {
    JRef<JArray> p = JArray::New();
    for (int id : {playerID, VersionCode(), ChannelId(), LanguageId()}) p->Add(id);
    Queue("Activity", "GetAllRanking", p, false, nullptr, [ondone](WebItem& item) {
        const auto result = ReadResult(item, "GetAllRanking");
        // Only the outer array is checked; the boards inside may still be malformed, and whoever
        // decodes them has to handle that. A result of another type reports false with an empty
        // reference.
        if (result && *result && (*result)->IsArray())
            Report(ondone, true, (*result)->AsArray());
        else
            Report(ondone, false, JRef<JArray>());
    });
}

}  // namespace GameClient
