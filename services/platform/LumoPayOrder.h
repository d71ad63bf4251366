#pragma once
// One product that can be bought with real money, as the platform service lists it (a pay order),
// and the three steps of buying: the product list, a payment (an order at the service, then the
// device's payment function), and the goods of completed payments. A build without the service
// sells from an offline list instead, paid on the device alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json/Json.h"
#include "services/platform/LumoCenter.h"

namespace Vantor::LumoCenter {

// The goods of one completed payment: its order at the service (none when the reply named none)
// and its payload repeated "count" times.
struct PayResult {
    std::optional<std::string> orderId;
    JArrayRef goods = Vantor::Data::Json::JArray::New();
};
using PayResults = std::vector<PayResult>;

class LumoPayOrder;
using LumoPayOrderPtr = std::shared_ptr<LumoPayOrder>;

class LumoPayOrder {
public:
    // Hands the payment request to the device; the answer is the device's object, none when the
    // payment failed or was cancelled.
    using NativePayFunc = std::function<void(JObjectRef request, std::function<void(JObjectRef)> answer)>;

    // A "count" above this is read as this many (a purchase is of one unit; an absurd count from
    // the service must not fill the memory).
    static constexpr int kMaxCount = 100;
    // At most this many goods in one reply's results; the rest of the reply is dropped.
    static constexpr int kMaxGoods = 10000;

    int ID = 0;
    std::string Name;
    JArrayRef Payload = Vantor::Data::Json::JArray::New();
    JObjectRef Info = Vantor::Data::Json::JObject::New();
    float UsPrice = 0;
    float CnPrice = 0;
    int OrderIndex = 0;
    std::optional<std::string> StoreID;
    bool isOffine = false;

    // The product object read; none (with the reason) when a required member is missing or of
    // another kind.
    static LumoPayOrderPtr Read(const JTokenRef& product, std::string* problem = nullptr);
    // A whole list; none when it is not an array or one element cannot be read.
    static std::optional<std::vector<LumoPayOrderPtr>> ReadList(const JTokenRef& list, std::string* problem = nullptr);
    // The goods of the service's pay results ("P"); none when it is not an array. Elements that
    // cannot be read are skipped, each with a line in `problems`.
    static std::optional<PayResults> ReadPayResults(const JTokenRef& p, std::vector<std::string>* problems = nullptr);
    // Every result's goods in order, as one array.
    static JArrayRef Goods(const PayResults& results);

    // The product list: from the offline text when it is not empty (answered before this returns),
    // else from the service (empty after a failure or a list that cannot be read).
    static void GetOrderList(std::function<void(std::vector<LumoPayOrderPtr>)> cb, const std::string& offineIAP);
    // The goods of completed payments; none when the service failed or answered no array.
    static void GetPayResult(std::function<void(std::optional<PayResults>)> cb);

    // Buys `count`: `cb` gets the device's answer, or none on failure.
    void StartPay(int count, JObjectRef otherInfo, NativePayFunc nativePayFunc, std::function<void(JObjectRef)> cb);
    // {"id", "name", "storeID", "uid", "usPrice", "cnPrice"}.
    JObjectRef ToJson() const;
};

}  // namespace Vantor::LumoCenter
