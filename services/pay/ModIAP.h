#pragma once
// The currency shop's module (client module "IAP"): the offers of table "IAP" (diamonds, coins,
// stamina), each paid with another in-game currency or with real money. Real-money offers are sold
// through the platform service's products: the device takes the payment, and the goods are
// delivered when the service reports the payment complete (at once, at the next entry into the
// game, or when the device's "IAP.Result" event says so). Delivering enough real money unlocks the
// first-purchase gift pack.
//
// Saved text: {"DeliveredOrders": [order ids]}, the service orders already delivered, so that a
// result the service repeats is not granted twice.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "client/records/Items.h"
#include "foundation/json/Json.h"
#include "services/pay/PayOrderData.h"
#include "services/platform/LumoPayOrder.h"

namespace GameClient {

class NativeDelegate;
class SpreeData;

enum class IAPType { Diamond = 0, Coin = 1, Stamina = 2, Spree = 3, Star = 4 };
enum class IAPProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

using JArrayRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JArray>;
using Vantor::LumoCenter::PayResults;

// One platform product.
class IAPProduct {
public:
    IAPProduct() = default;
    explicit IAPProduct(std::shared_ptr<Vantor::LumoCenter::LumoPayOrder> info);

    int ID = 0;
    std::string Name, Desc, ImgName;
    IAPProductType Type = IAPProductType::Consumable;
    // The goods one purchase delivers; the first names the row it sells.
    JArrayRef Goods = Vantor::Data::Json::JArray::New();
    float CNPrice = 0, USPrice = 0;
    int OrderIndex = 0;
    std::optional<std::string> StoreID;
    std::shared_ptr<Vantor::LumoCenter::LumoPayOrder> PayOrder;
    JObjectRef OtherInfo;

    // The first goods element as a row id; none when there is none or it is no whole number.
    std::optional<int> FirstGoods() const;

    // What one purchase brought: none when the device or the service failed; otherwise the
    // completed payments the service reported (the device's answer alone for an offline product),
    // and the order this purchase made at the service.
    struct Outcome {
        PayResults results;
        std::optional<std::string> orderId;
    };
    // Buys one unit.
    void Consumable(std::function<void(std::optional<Outcome>)> callback, bool isOnline);
    void Restore(std::function<void(JArrayRef)> callback);
    // "$" and the US price, or "￥" and the yuan price in Simplified Chinese; the store's own price
    // text for the store id ("IAPPrice") when the host gave one.
    std::string LocalPrice() const;
};

class IAPData : public PayOrderData {
public:
    IAPType Type = IAPType::Diamond;
    ItemDataPtr Item;
    int Amount = 0;
    int Rebate = 0;
    ItemDataPtr Currency;
    std::shared_ptr<IAPProduct> Product;

    bool IsRealMoney() const { return Currency && Currency->Type == ItemType::RMB; }
};

// A request for a game-server order and its answer.
class PayOrderReq {
public:
    std::shared_ptr<PayOrderData> Data;
    std::string CpOrderID;
    int Count = 1;
    float Price = 0;
    JObjectRef Ext = Vantor::Data::Json::JObject::New();
};

class PayOrderInfo {
public:
    std::shared_ptr<PayOrderData> Data;
    int Count = 1;
    // "Order"/"CreateOrder" at the game server; std::invalid_argument naming "callback" without one.
    void RequestOrder(std::function<void(bool, std::shared_ptr<PayOrderReq>)> onDone);
};

class ModIAP : public ClientModule {
    VANTOR_COMPONENT(ModIAP, ClientModule, "GameClient.ModIAP")
public:
    std::map<int, std::shared_ptr<IAPProduct>> Products;
    std::vector<std::shared_ptr<IAPData>> CoinList, DiamondList, StaminaList;

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void ResetData() override;
    void InitInfo(const std::string& text) override;
    void ResetInfo() override { deliveredOrders_.clear(); }
    std::string ToJson(UserInfo* user) override;
    void OnDestroy() override;

    // Starts payments at each entry into the game.
    void InitIAP();
    void UpdateProducts(std::function<void()> cb);
    std::shared_ptr<IAPData> GetDataByID(int id) const;
    std::vector<std::shared_ptr<IAPProduct>> GetProductList() const;
    // The product that sells a paid gift pack: its first goods element is the pack's pay code.
    std::shared_ptr<IAPProduct> ProductOf(const SpreeData& pack) const;
    void Buy(const std::shared_ptr<IAPData>& data);
    void QueryResults(std::function<void(std::optional<PayResults>)> cb);
    // Delivers every id in order; false for none.
    bool UpdateResults(const JArrayRef& ids, bool isRestore);
    // Delivers the results whose order was not delivered before and remembers their orders; the
    // ids delivered.
    JArrayRef DeliverResults(const PayResults& results);
    bool IsDelivered(const std::string& orderId) const { return deliveredOrders_.count(orderId) > 0; }
    // Remembers a delivered order (saved with the module).
    void RememberOrder(const std::string& orderId);
    void BuySuccess(const std::shared_ptr<IAPData>& data);
    void ShowShopBoardForSupply(int id);
    bool ShowCurrencyDialogForAd(int currencyId);

    // Whether the offline product list may be used: a single-player build with no platform service.
    static bool UsesOfflineList();

private:
    // The purchase's goods were delivered, now or by an earlier answer of the same order.
    bool Delivered(const IAPProduct::Outcome& outcome, const JArrayRef& deliveredNow) const;
    void OnPriceUpdate(JObjectRef prices);
    void OnPayResultEvent(JObjectRef);
    void AddRow(std::shared_ptr<IAPData> row);

    std::set<std::string> deliveredOrders_;
    std::vector<std::string> deliveredOrderList_;  // in delivery order, for the saved text
    NativeDelegate* eventsOn_ = nullptr;
    friend class ModSpree;
};

}  // namespace GameClient
