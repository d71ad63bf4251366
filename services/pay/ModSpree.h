#pragma once
// Gift packs (client module "Spree"): free packs handed out at chosen moments of the game (pop-up
// points), paid packs offered there, in the shop and on the bike and hero boards, and the
// first-purchase pack that becomes claimable once the player has paid enough real money. At each
// point it decides whether the free pack and then the paid pack are offered, and answers the screen
// that raised the point exactly once. The pack dialogs are the menu screens': they learn of an
// offer from the events below and report back through OnSpreeShowOver.
//
// Saved text: the player's pack record (SpreeInfo).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "client/records/Items.h"
#include "foundation/json/Json.h"
#include "services/pay/PayOrderData.h"

namespace GameClient {

class SpreeInfo;

using JTokenRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>;
using JArrayRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JArray>;

enum class SpreeType { Free = 0, RMB = 1, First = 2 };
enum class ShowType { None = 0, Shop = 1, BikeBoard = 2, HeroBoard = 3 };
enum class BtnCloseType { Normal = 0, Blurry = 1, Hide = 2 };

enum class ShowPoint {
    None = -1,
    GuideOver = 0,
    EnterGame = 1,
    NormalGame = 2,
    LevelClick = 3,
    GameWin = 4,
    GameFail = 5,
    BuyBike = 6,
    BuyBikeFail = 7,
    BuyHero = 8,
    BuyHeroFail = 9,
    BuyProp = 10,
    BuyPropFail = 11,
    GameBuyChange = 12,
    GameBuyProp = 13,
};
const char* ShowPointName(ShowPoint point);

enum class SpreeShowState { NoReady = 0, OverFree = 1, NoRMB = 2, BuyRMB = 3, RefuseRMB = 4 };

class SpreeData : public PayOrderData {
public:
    SpreeType Type = SpreeType::Free;
    bool IsBuyMore = false;
    std::string BtnName;
    int Sort = 0;
    RewardList AwardList;
    GameClient::ShowType ShowType = GameClient::ShowType::None;
    GameClient::BtnCloseType BtnCloseType = GameClient::BtnCloseType::Normal;

    // A row of table "Spree".
    static std::shared_ptr<SpreeData> FromRow(const Vantor::Data::SQLite::SqliteDataReader& row);
    // A pack of the game server's server info (numbers may come as numeric texts); std::runtime_error
    // for one that cannot be read.
    static std::shared_ptr<SpreeData> FromServer(const JTokenRef& pack);
};

struct SpreeShowPointData {
    GameClient::ShowPoint ShowPoint = GameClient::ShowPoint::None;
    int FreeSpreeID = 0;
    int RMBSpreeID = 0;
};

using SpreeShowCallback = std::function<void(SpreeShowState)>;

class ModSpree : public ClientModule {
    VANTOR_COMPONENT(ModSpree, ClientModule, "GameClient.ModSpree")
public:
    std::optional<SpreeShowPointData> CurrentShowPointData;
    // In insertion order.
    std::vector<std::shared_ptr<SpreeData>> SpreeDatas;
    std::map<ShowPoint, SpreeShowPointData> SpreeShowDatas;
    std::shared_ptr<SpreeData> firstSpree;
    bool isShowing = false;

    // The module of the running client, or none.
    static ModSpree* Current();

    void ResetData() override;
    void InitInfo(const std::string& s) override;
    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    std::string ToJson(UserInfo* user) override;
    // A logout leaves no point half handled: the next player's points are answered again.
    void ResetInfo() override;

    void OnArriveShowPoint(ShowPoint point, SpreeShowCallback onDone);
    void OnSpreeShowOver(bool showRMB, SpreeShowState state);
    std::vector<std::shared_ptr<SpreeData>> GetSpreeDatasForShop() const;
    bool ShouldShow(const SpreeData& spree) const;
    std::shared_ptr<SpreeData> GetSpreeDataByShowType(ShowType type) const;
    std::shared_ptr<SpreeData> GetSpreeDataByID(int id) const;
    // A paid pack by the pay code its payments are reported under; none when there is none.
    std::shared_ptr<SpreeData> GetSpreeDataByPayCode(int payCode) const;
    std::shared_ptr<SpreeData> GetFirstSpreeData() const { return firstSpree; }
    int FirstCost() const;
    // Pays for the pack through the platform; `onDone(true)` once it has been delivered.
    void BuySpree(const std::shared_ptr<SpreeData>& data, std::function<void(bool)> onDone);
    void BuySuccess(const std::shared_ptr<SpreeData>& data);
    void UpdateSpreeDatas(const JArrayRef& json);
    void UpdateSpreeShowDatas(const JArrayRef& json);
    // Paid game-server orders not delivered yet; each order is delivered once however often it is
    // listed.
    void QueryOrder(bool showError, std::function<void(bool)> consumOrdersCallback);

    // The rule of a paid pack at a point.
    bool ShouldShow(ShowPoint point, const SpreeData& spree) const;

private:
    SpreeInfo& Info() const;
    std::shared_ptr<SpreeData> GetSpreeDataByIDQuiet(int id) const;
    void Answer(SpreeShowState state);
    void ShowFree();
    void ShowRMB();
    void ConsumOrders(std::vector<std::pair<std::string, int>> orders, bool showError,
                      std::function<void(bool)> consumOrdersCallback);

    SpreeShowCallback _showPointCallback;
};

}  // namespace GameClient
