#pragma once
// A local game server for tests and local runs: the server's side of the batched game-server API on
// the loopback interface. A form POST of "uid" and "pack" to "/index.php/Api/Index/index" (the pack
// AES-encrypted when the server encrypts) is answered with one {"code", "result"} element per action,
// in order. It keeps saved module texts per user id and module, a few accounts, the server info, the
// players' unique names with their player ids ("Activity"/"GetPlayerID", "ChangeNickname"), and the
// championships ("Activity"): the competition list, every player's best uploaded time in each, and
// the rankings and leaderboards (one per championship, also by country) built from those times;
// and the gift codes ("Convert"/"UseConvert", each good once) and invitation codes ("Invite").
//
// Switches make the reply slow, short, not an array, short of elements, empty, an HTTP error or no
// reply at all, so every failure of the client's queue can be driven. It stops by itself after its
// idle time-out.
#include "tools/http/HttpServer.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace VantorTools {

enum class GameServerReply {
    Normal,
    Slow,             // the normal reply, held back by the slow delay
    Short,            // the body "[]", unencrypted (too short to be a reply)
    NotArray,         // a JSON object instead of the array
    MissingElements,  // the array without its last elements
    Empty,            // status 200, no body
    HttpError,        // status 500
    Drop,             // the connection closes without a reply
};

struct GameServerOptions {
    std::uint16_t port = 0;  // 0: any free port
    std::chrono::milliseconds idleTimeout{std::chrono::minutes(10)};
    bool encrypt = false;
    // Empty: the client's default keys.
    std::string packKey, packIV, replyKey, replyIV;
    std::chrono::milliseconds slowDelay{std::chrono::seconds(8)};
    // The last batches kept for Batches(); older ones, bodies and all, are dropped once answered.
    std::size_t batchHistory = 64;
};

struct GameServerAction {
    std::string M, A;
    std::string P;  // the parameter array as JSON text
};

struct GameServerBatch {
    std::string uid;
    std::string rawPack;  // as posted
    std::string pack;     // decrypted
    std::vector<GameServerAction> actions;
};

class GameServer {
public:
    static constexpr const char* kApiPath = "/index.php/Api/Index/index";

    explicit GameServer(GameServerOptions options = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    bool Start(std::string* error = nullptr);
    void Stop();
    // Blocks until the server has stopped (by Stop or the idle time-out).
    void Wait();
    bool Running() const;
    std::uint16_t Port() const;
    // The game-server base address the client is configured with.
    std::string BaseUrl() const;

    // Switches; they hold until changed.
    void SetReplyMode(GameServerReply mode);
    GameServerReply ReplyMode() const;
    void SetMissingElements(int count);  // dropped from the end in MissingElements mode (default 1)
    void SetSlowDelay(std::chrono::milliseconds delay);
    void SetEncrypt(bool encrypt);
    // A scripted answer for one action in place of the built-in one; `resultJson` is JSON text.
    void SetActionReply(const std::string& module, const std::string& action, int code,
                        std::string resultJson);
    void ClearActionReplies();

    // Saved module texts (what "System"/"SaveData" stores and "System"/"Login" returns).
    void SetSavedData(const std::string& uid, const std::string& module, std::string data);
    std::optional<std::string> SavedData(const std::string& uid, const std::string& module) const;
    // The "result" of "System"/"GetServerInfo", JSON text.
    void SetServerInfo(std::string resultJson);
    // The server clock in game time stamps; 0 follows the system clock.
    void SetServerTime(std::int64_t stamp);
    // An account of "Login"/"Login"; the login answers with `uid`.
    void AddAccount(const std::string& account, const std::string& password, const std::string& uid);

    // A gift code of "Convert"/"UseConvert": its first use answers `rewardsJson` (the [item id, amount]
    // pairs, JSON text), a later one kCodeUsed, an unknown code kCodeUnknown.
    void AddGiftCode(const std::string& code, std::string rewardsJson);
    static constexpr int kCodeUsed = 10001;
    static constexpr int kCodeUnknown = 10002;
    // An invitation code "Invite"/"CheckInviteCode" accepts (code 0); any other answers kCodeUnknown.
    void AddInviteCode(const std::string& code);

    // Championships: the array of descriptions "GetCompetition" answers (JSON text); a fresh server
    // offers one championship that runs from a day ago to a week ahead.
    void SetCompetitions(std::string descriptionsJson);
    // A player's nickname in rankings (players without one are listed without). Names are unique:
    // "GetPlayerID" (a new player id, or the platform account's own) and "ChangeNickname" answer a
    // name someone else has with code kNameTaken.
    void SetPlayerName(int playerId, std::string name);
    std::optional<std::string> PlayerName(int playerId) const;
    static constexpr int kNameTaken = 20000;
    // Records a result as an upload would (rivals for tests); the best time is kept.
    void AddResult(int championshipId, int playerId, int heroId, int bikeId, float runTime,
                   const std::string& region);
    // A player's best time in a championship, none before the first upload.
    std::optional<float> BestTime(int championshipId, int playerId) const;

    // HTTP requests that reached the server, well-formed or not.
    std::size_t RequestCount() const { return server_.RequestCount(); }
    // The last `batchHistory` batches, oldest first; BatchCount counts every batch answered.
    std::vector<GameServerBatch> Batches() const;
    std::size_t BatchCount() const;

    // The answer to one HTTP request, as the server gives it.
    HttpResponse Handle(const HttpRequest& request);

private:
    // One reply element (JSON text) for one action; caller holds the lock.
    std::string Answer(const std::string& uid, const GameServerAction& action);
    std::optional<std::string> AnswerActivity(const GameServerAction& action);
    std::string AnswerName(const GameServerAction& action);
    std::int64_t Now() const;

    struct Result {
        int hero = 0, bike = 0;
        float time = 0.0f;
        std::string region;
    };
    // The championships' descriptions (their own default when none were set); caller holds the lock.
    std::string Competitions() const;
    bool HasCompetition(int id) const;
    void Record(int championshipId, int playerId, Result result);
    // [rows, own row or {}] of one championship, within `region` when not empty; `country` adds it.
    std::string RankingJson(int championshipId, int playerId, const std::string& region, bool country) const;

    GameServerOptions options_;
    HttpServer server_;

    mutable std::mutex mutex_;
    GameServerReply mode_ = GameServerReply::Normal;
    int missing_ = 1;
    std::map<std::pair<std::string, std::string>, std::pair<int, std::string>> scripted_;
    std::map<std::string, std::map<std::string, std::string>> saved_;  // uid -> module -> text
    struct Account {
        std::string password, uid;
    };
    std::map<std::string, Account> accounts_;
    int nextGuest_ = 1;
    std::string serverInfo_;
    std::int64_t serverTime_ = 0;
    std::deque<GameServerBatch> batches_;
    std::size_t batchCount_ = 0;
    std::string competitions_;
    std::map<int, std::string> names_;
    std::map<std::string, int> accountIds_;  // platform uid -> player id
    int nextPlayerId_ = 100001;
    struct GiftCode {
        std::string rewards;
        bool used = false;
    };
    std::map<std::string, GiftCode> giftCodes_;
    std::map<std::string, bool> inviteCodes_;
    std::map<int, std::map<int, Result>> results_;  // championship -> player -> best result
};

}  // namespace VantorTools
