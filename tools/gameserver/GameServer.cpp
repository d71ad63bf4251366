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

std::string Element(int code, const std::string& resultJson) {
    return "{\"code\":" + std::to_string(code) + ",\"result\":" + resultJson + "}";
}

std::string Quoted(const std::string& text) {
    JsonWriter w;
    w.SetValidate(false);  // a text on its own
    w.Write(text);
    return w.ToString();
}

std::string Parameter(const JRef<JArray>& p, int index) {
    if (!p || index >= p->Count()) return "";
    return (*p)[index]->OptString("");
}

// The server info a fresh server gives: no gift packs, every switch off, no tip.
constexpr const char* kDefaultServerInfo = "[[],[],[0,0,0,0,0,0,0,0,0,0,0,\"\"],0]";

}  // namespace

GameServer::GameServer(GameServerOptions options)
    : options_(std::move(options)),
      server_([this](const HttpRequest& r) { return Handle(r); },
              HttpServerOptions{.port = options_.port, .idleTimeout = options_.idleTimeout}) {
    using GameClient::GameServerSettings;
    options_.packKey = Or(options_.packKey, GameServerSettings::DefaultAESKey);
    options_.packIV = Or(options_.packIV, GameServerSettings::DefaultAESIV);
    options_.replyKey = Or(options_.replyKey, GameServerSettings::DefaultReplyKey);
    options_.replyIV = Or(options_.replyIV, GameServerSettings::DefaultReplyIV);
}

GameServer::~GameServer() {
    server_.Stop();
}

bool GameServer::Start(std::string* error) {
    return server_.Start(error);
}
void GameServer::Stop() {
    server_.Stop();
}
void GameServer::Wait() {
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
    std::lock_guard lock(mutex_);
    mode_ = mode;
}
GameServerReply GameServer::ReplyMode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}
void GameServer::SetMissingElements(int count) {
    std::lock_guard lock(mutex_);
    missing_ = count < 0 ? 0 : count;
}
void GameServer::SetSlowDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    options_.slowDelay = delay;
}
void GameServer::SetEncrypt(bool encrypt) {
    std::lock_guard lock(mutex_);
    options_.encrypt = encrypt;
}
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
    return {batches_.begin(), batches_.end()};
}
std::size_t GameServer::BatchCount() const {
    std::lock_guard lock(mutex_);
    return batchCount_;
}

std::int64_t GameServer::Now() const {
    if (serverTime_ != 0) return serverTime_;
    // Game time stamps count from 1970-01-01 08:00:00.
    const auto unix =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return unix - 8 * 3600;
}

std::string GameServer::Answer(const std::string& uid, const GameServerAction& action) {
    if (auto s = scripted_.find({action.M, action.A}); s != scripted_.end())
        return Element(s->second.first, s->second.second);

    const JRef<JArray> p = JArray::OptParse(action.P);
    const auto& key = std::make_pair(action.M, action.A);
    if (key == std::make_pair(std::string("System"), std::string("Login"))) {
        const std::string user = Parameter(p, 0).empty() ? uid : Parameter(p, 0);
        JRef<JObject> info = JObject::New();
        if (auto found = saved_.find(user); found != saved_.end())
            for (const auto& [module, text] : found->second) info->Set(module, text);
        return Element(0, info->ToString());
    }
    if (key == std::make_pair(std::string("System"), std::string("SaveData"))) {
        if (!p || p->Count() < 3) return Element(1, Quoted("SaveData takes uid, module and data"));
        saved_[Parameter(p, 0)][Parameter(p, 1)] = Parameter(p, 2);
        return Element(0, "true");
    }
    if (key == std::make_pair(std::string("System"), std::string("GetServerInfo"))) {
        if (!serverInfo_.empty()) return Element(0, serverInfo_);
        JRef<JArray> info = JArray::Parse(kDefaultServerInfo);
        info->Set(3, JToken::From(Now()));
        return Element(0, info->ToString());
    }
    if (key == std::make_pair(std::string("Activity"), std::string("GetTime")))
        return Element(0, "{\"Time\":" + std::to_string(Now()) + "}");
    if (key == std::make_pair(std::string("Spree"), std::string("GetPlace"))) return Element(0, "[]");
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
            const std::string user = "u" + std::to_string(1000 + nextGuest_++);
            accounts_[account] = {password, user};
            return Element(0, Quoted(user));
        }
        if (action.A == "QuickLogin") {
            const std::string user = "g" + std::to_string(1000 + nextGuest_++);
            accounts_[user] = {user, user};
            return Element(0, Quoted(user));
        }
        if (action.A == "ThirdLogin") {
            if (Parameter(p, 1).empty()) return Element(1, Quoted("no open id"));
            return Element(0, Quoted("t" + Parameter(p, 0) + "-" + Parameter(p, 1)));
        }
    }
    return Element(1, Quoted("unknown action " + action.M + "/" + action.A));
}

HttpResponse GameServer::Handle(const HttpRequest& request) {
    // A base address configured with a trailing "/" gives "//index.php/...", which web servers accept.
    std::string path = request.path;
    path.erase(std::unique(path.begin(), path.end(), [](char a, char b) { return a == '/' && b == '/'; }), path.end());
    if (path != kApiPath) return HttpResponse::Text(404, "no such page");
    if (request.method != "POST") return HttpResponse::Text(405, "POST only");

    std::lock_guard lock(mutex_);
    GameServerBatch batch;
    batch.uid = request.Field("uid");
    batch.rawPack = request.Field("pack");
    JRef<JArray> actions;
    try {
        batch.pack = options_.encrypt ? AESUtil::Decrypt(batch.rawPack, options_.packKey, options_.packIV)
                                      : batch.rawPack;
        actions = JArray::Parse(batch.pack);
    } catch (const std::exception& e) {
        return HttpResponse::Text(400, std::string("bad pack: ") + e.what());
    }

    std::vector<std::string> elements;
    for (const auto& token : *actions) {
        GameServerAction action;
        action.M = (*token)["M"]->OptString("");
        action.A = (*token)["A"]->OptString("");
        const JRef<JToken> p = (*token)["P"];
        action.P = p && p->IsArray() ? p->ToString() : "[]";
        elements.push_back(Answer(batch.uid, action));
        batch.actions.push_back(std::move(action));
    }
    ++batchCount_;
    if (options_.batchHistory > 0) {
        batches_.push_back(std::move(batch));
        while (batches_.size() > options_.batchHistory) batches_.pop_front();
    }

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
    if (options_.encrypt) body = AESUtil::Encrypt(body, options_.replyKey, options_.replyIV);

    HttpResponse response = HttpResponse::Text(200, body, "text/html; charset=utf-8");
    switch (mode_) {
        case GameServerReply::Slow:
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
