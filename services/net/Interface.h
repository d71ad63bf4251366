#pragma once
// The game-server API as the game sees it: one static operation per server action. Each queues a
// WebItem and reports once, later, through `ondone` with a success flag first; none of them blocks.
#include "client/records/MatchData.h"
#include "client/records/Progress.h"
#include "engine/core/MonoBehaviour.h"
#include "foundation/json/Json.h"
#include "services/net/WebItem.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GameClient {

class Interface : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(Interface, Engine::MonoBehaviour, "GameClient.Interface")
public:
    static inline Interface* Ins = nullptr;

    std::string ApiPath = "/index.php/Api/Index/index";
    // Where every batch goes: the configured base address + ApiPath, set at start.
    static inline std::string FullApiUrl;
    // Test switch: the operations that check connectivity act as if the device were offline.
    bool FakeNoConnection = false;

    static bool isNetworkConnected();

    using OnDone = std::function<void(bool)>;
    using OnObject = std::function<void(bool, Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>)>;

    // "System"/"Login": the result object holds every module's saved JSON text, by module name.
    static void SystemLogin(const std::string& uid, OnObject ondone);
    static void SystemSaveData(const std::string& uid, const std::string& modname, const std::string& data,
                               OnDone ondone);
    // "System"/"GetServerInfo": gift packs, their show points, feature switches and the server clock.
    static void GetServerInfo(int channelId, int versionId, int provinceId, int cityId, int networkId,
                              OnDone ondone);
    static void GetServerTime(OnDone ondone);
    static void GetPlace(int channelId, int versionId, int provinceId, int cityId, int networkId,
                         OnDone ondone);

    // Championships and leaderboards ("Activity"). None of them tests connectivity; ids of the reply
    // become game-data rows (none for an id the data lacks), so they need the client's modules.
    using Championships = std::map<int, std::shared_ptr<ChampionshipInfo>>;
    using OnChampionships = std::function<void(bool, Championships)>;
    template <class Row>
    using OnRanking = std::function<void(bool, std::vector<std::shared_ptr<Row>>, std::shared_ptr<Row>)>;

    // "GetCompetition": the running championships as races, by id; sets the server clock.
    static void GetCompetitionInfo(OnChampionships ondone);
    // "UpdateCompetitionInfo": true when the server took the result.
    static void UpdateCompetitionInfo(int playerID, int actID, int heroID, int bikeID, float runTime,
                                      const std::string& region, OnDone ondone);
    // "GetRanking": a championship's ranking and the player's own row (none when unranked).
    static void GetRanking(int playerID, int actID, OnRanking<ChampionshipRankInfo> ondone);
    // "GetRankingByCountry": a leaderboard within one region and the player's own row.
    static void GetRankingByCountry(int playerID, int actID, const std::string& region, OnRanking<RankData> ondone);
    // "GetAllRanking": every leaderboard, undecoded (the rank module reads it).
    static void GetAllRanking(int playerID,
                              std::function<void(bool, Vantor::Data::Json::JRef<Vantor::Data::Json::JArray>)> ondone);

    // "Convert"/"UseConvert": a gift code turned into items; `ondone` gets the reply's code (-1 when the
    // call failed or the reply is unreadable) and its result ([item id, amount] pairs when 0).
    static void UseConvert(const std::string& code,
                           std::function<void(int, Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>)> ondone);
    // "Invite"/"CheckInviteCode": whether the call got a reply (false at once without a connection),
    // and the reply's code.
    static void CheckInviteCode(const std::string& code, std::function<void(bool, int)> ondone);

    // The reply readers of the actions above (tests drive them with made-up results). Each throws on a
    // result of the wrong shape.
    static Championships ReadChampionships(const Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>& result);
    template <class Row>
    static std::pair<std::vector<std::shared_ptr<Row>>, std::shared_ptr<Row>> ReadRanking(
        const Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>& result);

    // The reply envelope of a completed item: its "result" when the transport succeeded and "code"
    // is 0, none otherwise (a failure is logged as an error under `name`).
    static std::optional<Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>> ReadResult(
        const WebItem& item, std::string_view name);
    // The envelope's code and result whatever the code; none when the transport failed or the reply
    // is not an envelope (logged under `name`).
    static std::optional<std::pair<int, Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>>> ReadReply(
        const WebItem& item, std::string_view name);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<Interface>& t) {
        t.Field("ApiPath", &Interface::ApiPath).Field("FakeNoConnection", &Interface::FakeNoConnection);
    }

private:
    // Queues the action; without a connection (when `testConnection`) nothing is queued and
    // `offline` runs at once.
    static void Queue(std::string module, std::string action,
                      Vantor::Data::Json::JRef<Vantor::Data::Json::JArray> p, bool testConnection,
                      std::function<void()> offline, std::function<void(WebItem&)> onReply);
    // A ranking action whose reply is [rows, own row].
    template <class Row>
    static void QueueRanking(const char* action, Vantor::Data::Json::JRef<Vantor::Data::Json::JArray> p,
                             OnRanking<Row> ondone);
};

}  // namespace GameClient
