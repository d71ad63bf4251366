/*
 * Answers batched game-client requests from state held in memory, so a client can be run against
 * it with no real backend. Handle unpacks one POST into actions, Answer turns each into a JSON
 * element by trying scripted replies, then exact module and action pairs, then the Activity and
 * Login groups, and Handle joins the elements and shapes the reply by the current mode. Setters,
 * getters and Handle share one mutex, which is not recursive: the private helpers take no lock and
 * rely on their caller holding it. State changed by one action is seen by the next one in the same
 * batch.
 */
#include "tools/gameserver/GameServer.h"

#include <algorithm>

#include "foundation/json/Json.h"
#include "foundation/security/AESUtil.h"
#include "services/net/GameServerSettings.h"

#include <chrono>

namespace VantorTools {

using namespace Vantor::Data::Json;
using Vantor::Security::AESUtil;

namespace {

std::string Or(const std::string& value, std::string_view fallback) {
    return value.empty() ? std::string(fallback) : value;
}

// The result is spliced in as it stands, so it must already be JSON; plain text has to go through
// Quoted first. Element(0, "true") gives {"code":0,"result":true}.
std::string Element(int code, const std::string& resultJson) {
    return "{\"code\":" + std::to_string(code) + ",\"result\":" + resultJson + "}";
}

std::string Quoted(const std::string& text) {
    JsonWriter w;
    w.SetValidate(false);  // a text on its own
    w.Write(text);
    return w.ToString();
}

// A missing parameter and an empty one both come back as "", so callers test for empty instead of
// checking the count. The null check covers parameter text that did not parse.
std::string Parameter(const JRef<JArray>& p, int index) {
    if (!p || index >= p->Count()) return "";
    return (*p)[index]->OptString("");
}

// The server info a fresh server gives: no gift packs, every switch off, no tip.
constexpr const char* kDefaultServerInfo = "[[],[],[0,0,0,0,0,0,0,0,0,0,0,\"\"],0]";

}  // namespace

// options_ is declared before server_, so it is already filled when the port and idle time-out are
// read from it here. The handler captures this, which ties the server's life to this object;
// copying is deleted in the class for the same reason to hold.
GameServer::GameServer(GameServerOptions options)
    : options_(std::move(options)),
      server_([this](const HttpRequest& r) { return Handle(r); },
              HttpServerOptions{.port = options_.port, .idleTimeout = options_.idleTimeout}) {
    using GameClient::GameServerSettings;
    // Each key and IV falls back on its own, so a caller may set just one of the four. They are
    // not changed after construction; only the encrypt switch is.
    options_.packKey = Or(options_.packKey, GameServerSettings::DefaultAESKey);
    options_.packIV = Or(options_.packIV, GameServerSettings::DefaultAESIV);
    options_.replyKey = Or(options_.replyKey, GameServerSettings::DefaultReplyKey);
    options_.replyIV = Or(options_.replyIV, GameServerSettings::DefaultReplyIV);
}

GameServer::~GameServer() {
    // The handler uses the mutex and the maps, which are declared after server_ and so are
    // destroyed before it. Stopping here, while every member still exists, keeps a late request
    // from reaching destroyed state.
    server_.Stop();
}

bool GameServer::Start(std::string* error) {
    return server_.Start(error);
}
void GameServer::Stop() {
    server_.Stop();
}
void GameServer::Wait() {
    // Waits without taking mutex_; holding it here would block every request that Handle gets in
    // the meantime.
    server_.Wait();
}
bool GameServer::Running() const {
    return server_.Running();
}
std::uint16_t GameServer::Port() const {
    return server_.Port();
}
std::string GameServer::BaseUrl() const {
    return server_.BaseUrl();
}

void GameServer::SetReplyMode(GameServerReply mode) {
    // Handle keeps this lock for a whole batch, so a new mode applies from the next batch on and
    // never changes one halfway.
    std::lock_guard lock(mutex_);
    mode_ = mode;
}
GameServerReply GameServer::ReplyMode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}
void GameServer::SetMissingElements(int count) {
    std::lock_guard lock(mutex_);
    // Handle casts this count to size_t, where a negative value would turn into a huge one; -3 is
    // stored as 0.
    missing_ = count < 0 ? 0 : count;
}
void GameServer::SetSlowDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    options_.slowDelay = delay;
}
void GameServer::SetEncrypt(bool encrypt) {
    std::lock_guard lock(mutex_);
    // One switch governs both directions: decrypting the pack and encrypting the reply. Both reads
    // happen under one lock in Handle, so a request cannot mix the two settings.
    options_.encrypt = encrypt;
}
// A script replaces the built-in answer along with its side effects: while "System"/"SaveData" is
// scripted, nothing is saved. Setting the same pair again overwrites the earlier script.
void GameServer::SetActionReply(const std::string& module, const std::string& action, int code,
                                std::string resultJson) {
    std::lock_guard lock(mutex_);
    scripted_[{module, action}] = {code, std::move(resultJson)};
}
void GameServer::ClearActionReplies() {
    std::lock_guard lock(mutex_);
    scripted_.clear();
}
void GameServer::SetSavedData(const std::string& uid, const std::string& module, std::string data) {
    std::lock_guard lock(mutex_);
    saved_[uid][module] = std::move(data);
}
// Uses find rather than operator[], so asking about an unknown user or module adds no entry. A
// module saved with empty text returns "", which differs from nullopt for one never saved.
std::optional<std::string> GameServer::SavedData(const std::string& uid, const std::string& module) const {
    std::lock_guard lock(mutex_);
    auto user = saved_.find(uid);
    if (user == saved_.end()) return std::nullopt;
    auto entry = user->second.find(module);
    if (entry == user->second.end()) return std::nullopt;
    return entry->second;
}
void GameServer::SetServerInfo(std::string resultJson) {
    std::lock_guard lock(mutex_);
    // An empty string brings back the default info, since Answer tests for empty. Text set here is
    // sent unchanged, without the server time being filled in.
    serverInfo_ = std::move(resultJson);
}
void GameServer::SetServerTime(std::int64_t stamp) {
    std::lock_guard lock(mutex_);
    serverTime_ = stamp;
}
void GameServer::AddAccount(const std::string& account, const std::string& password, const std::string& uid) {
    std::lock_guard lock(mutex_);
    accounts_[account] = {password, uid};
}
std::vector<GameServerBatch> GameServer::Batches() const {
    std::lock_guard lock(mutex_);
    // Copies the batches under the lock, so the caller's list stays valid while later requests
    // push and drop entries.
    return {batches_.begin(), batches_.end()};
}
std::size_t GameServer::BatchCount() const {
    std::lock_guard lock(mutex_);
    return batchCount_;
}

void GameServer::SetCompetitions(std::string descriptionsJson) {
    std::lock_guard lock(mutex_);
    // The text is stored unparsed and is parsed again by each user of it. An empty string restores
    // the built-in championship.
    competitions_ = std::move(descriptionsJson);
}
void GameServer::SetPlayerName(int playerId, std::string name) {
    std::lock_guard lock(mutex_);
    names_[playerId] = std::move(name);
}
// Unlike an upload through "UpdateCompetitionInfo", this checks neither that the championship
// exists nor that the time is above zero.
void GameServer::AddResult(int championshipId, int playerId, int heroId, int bikeId, float runTime,
                           const std::string& region) {
    std::lock_guard lock(mutex_);
    Record(championshipId, playerId, Result{heroId, bikeId, runTime, region});
}
std::optional<float> GameServer::BestTime(int championshipId, int playerId) const {
    std::lock_guard lock(mutex_);
    auto c = results_.find(championshipId);
    if (c == results_.end()) return std::nullopt;
    auto r = c->second.find(playerId);
    if (r == c->second.end()) return std::nullopt;
    return r->second.time;
}

void GameServer::Record(int championshipId, int playerId, Result result) {
    auto& best = results_[championshipId];
    auto it = best.find(playerId);
    // Only a strictly faster run replaces the record, so an equal time keeps the earlier one.
    // After 92.5, a run of 95.0 is ignored, while 90.1 replaces hero, bike and region together
    // with the time.
    if (it == best.end() || result.time < it->second.time) best[playerId] = std::move(result);
}

std::string GameServer::Competitions() const {
    if (!competitions_.empty()) return competitions_;
    // Races of the shipped game data: Neon City, its first lines, three rivals on the starting bike;
    // every goal pays coins, the first ten places diamonds.
    JRef<JArray> list = JArray::Parse(R"([{"ID":1,"Name":"Weekend Cup","IconID":2,"Description":"Two laps of Neon City.",
        "Sort":1,"LimitHero":0,"NeedStamina":5,"Turn":2,"GameMode":1,"SceneID":1,"RaceLine":1,"ObjLine":"race1",
        "UseTime":180,
        "Enemies":[{"BikeID":4001,"BikeLV":2,"HeroID":3002,"HeroLV":2,"WeaponID":5001,"PropID":6001,"AI":2},
                   {"BikeID":4001,"BikeLV":3,"HeroID":3003,"HeroLV":2,"WeaponID":5002,"PropID":6002,"AI":3},
                   {"BikeID":4001,"BikeLV":4,"HeroID":3001,"HeroLV":3,"WeaponID":5001,"PropID":6005,"AI":3}],
        "Award":[{"Condition":1,"Ranking":0,"ItemID":1001,"ItemNum":200},
                 {"Condition":2,"Ranking":0,"ItemID":1001,"ItemNum":300},
                 {"Condition":3,"Ranking":0,"ItemID":1001,"ItemNum":500},
                 {"Condition":0,"Ranking":1,"ItemID":1000,"ItemNum":50},
                 {"Condition":0,"Ranking":3,"ItemID":1000,"ItemNum":20},
                 {"Condition":0,"Ranking":10,"ItemID":1000,"ItemNum":10}],
        "LimitBikeType":0,"LimitBikeValue":"4001"}])");
    // The default cup is rebuilt on each call, so its window moves with the clock. With Now() at
    // 1000000 it starts at 913600 and finishes at 1604800.
    const std::int64_t now = Now();
    // cup refers to the element inside list, so the times set on it appear in the text returned
    // below.
    JRef<JToken> cup = (*list)[0];
    cup->Set("StartTime", JToken::From(now - 86400));
    cup->Set("FinishTime", JToken::From(now + 7 * 86400));
    return list->ToString();
}

bool GameServer::HasCompetition(int id) const {
    const JRef<JArray> list = JArray::OptParse(Competitions());
    if (!list) return false;
    for (const auto& c : *list)
        if (c && c->IsObject() && (*c)["ID"]->OptInt(0) == id) return true;
    return false;
}

// Rows point into results_ instead of copying, so the lock must be held until the text is built.
// An empty region ranks all players.
std::string GameServer::RankingJson(int championshipId, int playerId, const std::string& region, bool country) const {
    struct Row {
        int player;
        const Result* result;
    };
    std::vector<Row> rows;
    if (auto c = results_.find(championshipId); c != results_.end())
        for (const auto& [player, result] : c->second)
            if (region.empty() || result.region == region) rows.push_back({player, &result});
    // The map yields players in id order and the stable sort keeps that order for equal times, so
    // rankings are repeatable. Players 7 and 12, both at 90.0, come out as 7 before 12, with
    // different rankings.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.result->time < b.result->time; });

    const auto entry = [&](const Row& row, int ranking) {
        JRef<JObject> o = JObject::New();
        o->Set("ranking", ranking);
        o->Set("player_id", row.player);
        if (auto name = names_.find(row.player); name != names_.end()) o->Set("nickname", name->second);
        o->Set("hero_id", row.result->hero);
        o->Set("bike_id", row.result->bike);
        o->Set("record_time", row.result->time);
        if (country) o->Set("country", row.result->region);
        return o;
    };
    // Only the first 50 rows are listed, but the loop runs through all of them so that a player
    // ranked 73rd still gets an own row.
    constexpr std::size_t kListed = 50;
    JRef<JArray> list = JArray::New();
    // Stays an empty object when the player has no time among these rows; "GetAllRanking" relies
    // on that to tell a missing row from a real one.
    JRef<JObject> own = JObject::New();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i < kListed) list->Add(entry(rows[i], static_cast<int>(i) + 1));
        if (rows[i].player == playerId) own = entry(rows[i], static_cast<int>(i) + 1);
    }
    JRef<JArray> result = JArray::New();
    result->Add(list);
    result->Add(own);
    return result->ToString();
}

// nullopt means the action is not known here, and Answer then goes on to its "unknown action"
// reply. A known action with bad input returns an error element instead.
std::optional<std::string> GameServer::AnswerActivity(const GameServerAction& action) {
    const JRef<JArray> p = JArray::OptParse(action.P);
    // Gives 0 for absent parameters and for an index past the end, so the branches below can read
    // positions without checking the count.
    const auto number = [&](int i) { return p && i < p->Count() ? (*p)[i]->OptInt(0) : 0; };
    if (action.A == "GetCompetition") {
        JRef<JArray> result = JArray::New();
        const JRef<JArray> list = JArray::OptParse(Competitions());
        // Competition text that gives no array becomes an empty list, so the result keeps its two
        // positions: list, then time.
        result->Add(list ? JRef<JToken>(list) : JRef<JToken>(JArray::New()));
        result->Add(JToken::From(Now()));
        return Element(0, result->ToString());
    }
    if (action.A == "UpdateCompetitionInfo") {
        if (!p || p->Count() < 6) return Element(1, Quoted("UpdateCompetitionInfo takes player, championship, hero, bike, time and region"));
        // Parameter 0 is the player and 1 the championship, the reverse of the argument order of
        // Record and RankingJson.
        const int championship = number(1);
        const float time = (*p)[4]->OptFloat(0.0f);
        if (!HasCompetition(championship)) return Element(1, Quoted("no such championship"));
        // Written as a negation so that NaN is refused too: every comparison with NaN is false,
        // and a stored NaN would break the ordering that the ranking sort needs.
        if (!(time > 0.0f)) return Element(1, Quoted("no run time"));
        Record(championship, number(0), Result{number(2), number(3), time, Parameter(p, 5)});
        return Element(0, "true");
    }
    if (action.A == "GetPlayerID" || action.A == "ChangeNickname") return AnswerName(action);
    if (action.A == "GetRanking") return Element(0, RankingJson(number(1), number(0), "", false));
    if (action.A == "GetRankingByCountry") {
        const std::string region = Parameter(p, 2);
        // RankingJson takes an empty region to mean everyone, so without this check a missing
        // region would return the ranking of all players.
        if (region.empty()) return Element(1, Quoted("no region"));
        return Element(0, RankingJson(number(1), number(0), region, true));
    }
    if (action.A == "GetAllRanking") {
        // One leaderboard per championship: [id, sort, name, rows, own row or null].
        JRef<JArray> boards = JArray::New();
        const JRef<JArray> list = JArray::OptParse(Competitions());
        for (int i = 0; list && i < list->Count(); ++i) {
            const JRef<JToken> c = (*list)[i];
            const int id = (*c)["ID"]->OptInt(0);
            // RankingJson returns text, so it is parsed back here to take its two parts, the rows
            // and the own row, into separate places on the board.
            const JRef<JArray> ranking = JArray::Parse(RankingJson(id, number(0), "", true));
            JRef<JArray> board = JArray::New();
            board->Add(id);
            board->Add((*c)["Sort"]->OptInt(0));
            board->Add((*c)["Name"]->OptString(""));
            board->Add((*ranking)[0]);
            const JRef<JToken> own = (*ranking)[1];
            board->Add(own->Count() > 0 ? own : JToken::From(nullptr));
            boards->Add(board);
        }
        return Element(0, boards->ToString());
    }
    return std::nullopt;
}

// Serves both name actions, whose parameters differ in order and meaning. Every check comes before
// the first write, so a refused request leaves names and ids as they were.
std::string GameServer::AnswerName(const GameServerAction& action) {
    const JRef<JArray> p = JArray::OptParse(action.P);
    // Scans all names and returns the holder's id, with 0 standing for nobody; ids handed out here
    // start at 100001.
    const auto takenBy = [this](const std::string& name) {
        for (const auto& [id, own] : names_)
            if (own == name) return id;
        return 0;
    };
    if (action.A == "GetPlayerID") {
        // [name, platform uid]: a platform account keeps its id and takes the new name.
        const std::string name = Parameter(p, 0), account = Parameter(p, 1);
        if (name.empty()) return Element(1, Quoted("GetPlayerID takes a name"));
        // An empty platform uid is treated as unknown, so such callers get a new id each time and
        // are not remembered in accountIds_.
        const auto known = account.empty() ? accountIds_.end() : accountIds_.find(account);
        const int taker = takenBy(name);
        // A known account may ask again for the name it already holds. If account "p1" owns id
        // 100001 and the name "Ann", asking for "Ann" succeeds for "p1" and is refused for anyone
        // else.
        if (taker != 0 && (known == accountIds_.end() || known->second != taker)) return Element(kNameTaken, Quoted("name taken"));
        // The counter advances only after the name has been accepted, so refusals use up no ids.
        const int id = known != accountIds_.end() ? known->second : nextPlayerId_++;
        if (!account.empty()) accountIds_[account] = id;
        // Each id holds one name, so this overwrite also frees the account's former name for
        // others.
        names_[id] = name;
        return Element(0, std::to_string(id));
    }
    // [player id, name]
    const int player = p && p->Count() > 0 ? (*p)[0]->OptInt(0) : 0;
    const std::string name = Parameter(p, 1);
    if (name.empty() || !names_.count(player)) return Element(1, Quoted("ChangeNickname takes a named player and a name"));
    // Renaming to one's own current name passes, because the holder found is the player who asks.
    if (const int taker = takenBy(name); taker != 0 && taker != player) return Element(kNameTaken, Quoted("name taken"));
    names_[player] = name;
    return Element(0, "true");
}

void GameServer::AddGiftCode(const std::string& code, std::string rewardsJson) {
    std::lock_guard lock(mutex_);
    // Adding a code again replaces its rewards and makes it unused once more.
    giftCodes_[code] = {std::move(rewardsJson), false};
}

void GameServer::AddInviteCode(const std::string& code) {
    std::lock_guard lock(mutex_);
    // Only the presence of the key is tested, and checking a code does not use it up, so an
    // invitation can be accepted repeatedly.
    inviteCodes_[code] = true;
}

std::optional<std::string> GameServer::PlayerName(int playerId) const {
    std::lock_guard lock(mutex_);
    auto it = names_.find(playerId);
    if (it == names_.end()) return std::nullopt;
    return it->second;
}

std::int64_t GameServer::Now() const {
    if (serverTime_ != 0) return serverTime_;
    // Game time stamps count from 1970-01-01 08:00:00.
    const auto unix =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Takes the eight hours off the Unix time: 1700000000 becomes 1699971200.
    return unix - 8 * 3600;
}

std::string GameServer::Answer(const std::string& uid, const GameServerAction& action) {
    // Comes before everything else so that a script can override any action, including ones with
    // no built-in answer.
    if (auto s = scripted_.find({action.M, action.A}); s != scripted_.end())
        return Element(s->second.first, s->second.second);

    const JRef<JArray> p = JArray::OptParse(action.P);
    const auto& key = std::make_pair(action.M, action.A);
    if (key == std::make_pair(std::string("System"), std::string("Login"))) {
        // An empty first parameter falls back to the uid posted with the batch. A user with
        // nothing saved gets an empty object, and no entry is created.
        const std::string user = Parameter(p, 0).empty() ? uid : Parameter(p, 0);
        JRef<JObject> info = JObject::New();
        if (auto found = saved_.find(user); found != saved_.end())
            for (const auto& [module, text] : found->second) info->Set(module, text);
        return Element(0, info->ToString());
    }
    if (key == std::make_pair(std::string("System"), std::string("SaveData"))) {
        if (!p || p->Count() < 3) return Element(1, Quoted("SaveData takes uid, module and data"));
        // Stores under the uid given in the parameters, not the one posted with the batch; saving
        // a module again overwrites its text.
        saved_[Parameter(p, 0)][Parameter(p, 1)] = Parameter(p, 2);
        return Element(0, "true");
    }
    if (key == std::make_pair(std::string("System"), std::string("GetServerInfo"))) {
        if (!serverInfo_.empty()) return Element(0, serverInfo_);
        JRef<JArray> info = JArray::Parse(kDefaultServerInfo);
        // Index 3 is the trailing 0 of the default text, a place kept for the current time.
        info->Set(3, JToken::From(Now()));
        return Element(0, info->ToString());
    }
    // Answered ahead of the Activity group below, which does not know "GetTime".
    if (key == std::make_pair(std::string("Activity"), std::string("GetTime")))
        return Element(0, "{\"Time\":" + std::to_string(Now()) + "}");
    if (key == std::make_pair(std::string("Spree"), std::string("GetPlace"))) return Element(0, "[]");
    if (key == std::make_pair(std::string("Convert"), std::string("UseConvert"))) {
        auto found = giftCodes_.find(Parameter(p, 0));
        if (found == giftCodes_.end()) return Element(kCodeUnknown, Quoted("no such code"));
        if (found->second.used) return Element(kCodeUsed, Quoted("code already used"));
        // Marked as used under the lock that covers the whole batch, so two requests arriving
        // together cannot both get the rewards.
        found->second.used = true;
        return Element(0, found->second.rewards);
    }
    if (key == std::make_pair(std::string("Invite"), std::string("CheckInviteCode"))) {
        if (!inviteCodes_.count(Parameter(p, 0))) return Element(kCodeUnknown, Quoted("no such code"));
        return Element(0, "true");
    }
    if (action.M == "Activity")
        if (auto answer = AnswerActivity(action)) return *answer;
    if (action.M == "Login") {
        const std::string account = Parameter(p, 0), password = Parameter(p, 1);
        if (action.A == "Login") {
            auto found = accounts_.find(account);
            if (found == accounts_.end() || found->second.password != password)
                return Element(1, Quoted("wrong account or password"));
            return Element(0, Quoted(found->second.uid));
        }
        if (action.A == "Register") {
            if (account.empty() || accounts_.count(account)) return Element(1, Quoted("account taken"));
            // Registered users and guests draw on one counter, so their numbers never coincide: a
            // first registration gives "u1001" and a guest after it "g1002".
            const std::string user = "u" + std::to_string(1000 + nextGuest_++);
            accounts_[account] = {password, user};
            return Element(0, Quoted(user));
        }
        if (action.A == "QuickLogin") {
            const std::string user = "g" + std::to_string(1000 + nextGuest_++);
            // The guest's id serves as account name, password and uid, so a later "Login" with
            // that id in both fields finds the same user.
            accounts_[user] = {user, user};
            return Element(0, Quoted(user));
        }
        if (action.A == "ThirdLogin") {
            if (Parameter(p, 1).empty()) return Element(1, Quoted("no open id"));
            // Derived from the parameters alone and not stored, so the same pair gives the same
            // uid every time: "a" and "42" give "ta-42".
            return Element(0, Quoted("t" + Parameter(p, 0) + "-" + Parameter(p, 1)));
        }
    }
    return Element(1, Quoted("unknown action " + action.M + "/" + action.A));
}

HttpResponse GameServer::Handle(const HttpRequest& request) {
    // A base address configured with a trailing "/" gives "//index.php/...", which web servers accept.
    std::string path = request.path;
    // unique moves the kept characters forward and erase cuts off the rest, so each run of slashes
    // shrinks to one. "//index.php/Api/Index/index" then equals kApiPath.
    path.erase(std::unique(path.begin(), path.end(), [](char a, char b) { return a == '/' && b == '/'; }), path.end());
    if (path != kApiPath) return HttpResponse::Text(404, "no such page");
    if (request.method != "POST") return HttpResponse::Text(405, "POST only");

    // Held until return, so batches are answered one after another and setters wait for the
    // current one. Nothing called from here on may lock mutex_ again.
    std::lock_guard lock(mutex_);
    GameServerBatch batch;
    batch.uid = request.Field("uid");
    batch.rawPack = request.Field("pack");
    JRef<JArray> actions;
    // Decrypting and parsing share one try block, so a wrong key and malformed JSON both end as
    // status 400 instead of an exception leaving the handler.
    try {
        batch.pack = options_.encrypt ? AESUtil::Decrypt(batch.rawPack, options_.packKey, options_.packIV)
                                      : batch.rawPack;
        actions = JArray::Parse(batch.pack);
    } catch (const std::exception& e) {
        return HttpResponse::Text(400, std::string("bad pack: ") + e.what());
    }
    // No pack, or one that is not a list of actions: nothing to answer, and the server serves on.
    if (!actions) return HttpResponse::Text(400, "bad pack: not a JSON array of actions");

    std::vector<std::string> elements;
    for (const auto& token : *actions) {
        // One entry that is not an object refuses the whole request, and the batch is then neither
        // counted nor kept.
        if (!token || !token->IsObject()) return HttpResponse::Text(400, "bad pack: an action is not an object");
        GameServerAction action;
        action.M = (*token)["M"]->OptString("");
        action.A = (*token)["A"]->OptString("");
        const JRef<JToken> p = (*token)["P"];
        // Anything but an array becomes "[]", so the answering code sees a call without
        // parameters.
        action.P = p && p->IsArray() ? p->ToString() : "[]";
        // Must come before the push_back below, which moves the action's strings away.
        elements.push_back(Answer(batch.uid, action));
        batch.actions.push_back(std::move(action));
    }
    // Counted before the reply mode is applied, so a batch whose reply is then dropped or turned
    // into an error still counts and its effects remain.
    ++batchCount_;
    // A history of 0 keeps no batches, while the count above still rises.
    if (options_.batchHistory > 0) {
        batches_.push_back(std::move(batch));
        while (batches_.size() > options_.batchHistory) batches_.pop_front();
    }

    // The comparison guards the unsigned subtraction, which would wrap around when more elements
    // are to be dropped than exist. Three elements with one missing leave two; two with five
    // missing leave none.
    if (mode_ == GameServerReply::MissingElements)
        elements.resize(elements.size() > static_cast<size_t>(missing_) ? elements.size() - missing_ : 0);
    std::string body;
    if (mode_ == GameServerReply::NotArray) {
        body = Element(0, Quoted("this reply is no array"));
    } else {
        body = "[";
        for (size_t i = 0; i < elements.size(); ++i) body += (i ? "," : "") + elements[i];
        body += "]";
    }
    // The reply has its own key and IV, separate from those of the pack. The list and object forms
    // of the body are both encrypted.
    if (options_.encrypt) body = AESUtil::Encrypt(body, options_.replyKey, options_.replyIV);

    HttpResponse response = HttpResponse::Text(200, body, "text/html; charset=utf-8");
    // Runs after encryption, so the bodies set here go out as plain text. The modes that change
    // the elements or the outer form have already done so above.
    switch (mode_) {
        case GameServerReply::Slow:
            // The delay is only recorded in the response; Handle does not sleep, so the lock is
            // not held for that time.
            response.delay = options_.slowDelay;
            break;
        case GameServerReply::Short:
            response.body = "[]";
            break;
        case GameServerReply::Empty:
            response.body.clear();
            break;
        case GameServerReply::HttpError:
            response = HttpResponse::Text(500, "server failure");
            break;
        case GameServerReply::Drop:
            response.drop = true;
            break;
        default:
            break;
    }
    return response;
}

}  // namespace VantorTools
