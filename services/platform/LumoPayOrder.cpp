/*
 * Loads the products on offer, starts a payment for one of them and reads back the pay results.
 * GetOrderList turns JSON into orders through ReadList and Read; StartPay has the service create
 * an order and only then calls the device's payment function; GetPayResult fetches the results,
 * whose goods Goods can join into one list. Orders from an offline list carry isOffine and skip
 * the service. The online calls share LumoCenter's account values and get their answers through
 * RequestAPI.
 */
#include "services/platform/LumoPayOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace Vantor::LumoCenter {

using namespace Vantor::Data::Json;

namespace {

// A JSON number without a fraction that fits a 32-bit integer.
std::optional<int> WholeInt(const JTokenRef& t) {
    if (!t || !t->IsNumber()) return std::nullopt;
    const double d = t->AsDouble();
    // The range is tested before the cast, because converting a double beyond int is undefined.
    // 3.0 passes as 3, while 3.5 and 2147483648 give none.
    if (!std::isfinite(d) || std::floor(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

// Takes fractions too, unlike WholeInt, but no infinity or NaN.
std::optional<float> Number(const JTokenRef& t) {
    if (!t || !t->IsNumber()) return std::nullopt;
    const double d = t->AsDouble();
    if (!std::isfinite(d)) return std::nullopt;
    return static_cast<float>(d);
}

// A build without the service fails every call by design: that is no error to report.
void CallFailed(const std::string& text) {
    if (LumoCenter::HasService())
        Engine::Debug::LogError("[LumoPayOrder] " + text);
    else
        Engine::Debug::Log("[LumoPayOrder] " + text);
}

// A caller that doesn't want the reason may pass null.
void Say(std::string* problem, std::string text) {
    if (problem) *problem = std::move(text);
}

}  // namespace

// Builds an order only when each member tested passes; otherwise it returns null with the reason
// in problem, so no half-filled order gets out.
LumoPayOrderPtr LumoPayOrder::Read(const JTokenRef& product, std::string* problem) {
    if (!product || !product->IsObject()) {
        Say(problem, "a product is not an object");
        return nullptr;
    }
    const JToken& p = *product;
    auto order = std::make_shared<LumoPayOrder>();
    const auto id = WholeInt(p["id"]);
    const JTokenRef name = p["name"], payload = p["payload"], info = p["info"], store = p["googlePlayID"];
    const auto us = Number(p["usPrice"]), cn = Number(p["cnPrice"]);
    const auto index = WholeInt(p["order"]);
    // The chain stops at the first member that fails, so problem names one even when several are
    // wrong. "googlePlayID" is optional: absent it passes, present it must be a text.
    const char* bad = !id                               ? "id"
                      : !(name && name->IsString())     ? "name"
                      : !(payload && payload->IsArray()) ? "payload"
                      : !(info && info->IsObject())      ? "info"
                      : !us                              ? "usPrice"
                      : !cn                              ? "cnPrice"
                      : !index                           ? "order"
                      : store->IsValid() && !store->IsString() ? "googlePlayID"
                                                               : nullptr;
    if (bad) {
        Say(problem, std::string("a product's \"") + bad + "\" is missing or of another kind");
        return nullptr;
    }
    order->ID = *id;
    order->Name = name->AsString();
    order->Payload = payload->AsArray();
    order->Info = info->AsObject();
    order->UsPrice = *us;
    order->CnPrice = *cn;
    order->OrderIndex = *index;
    // Without the member, StoreID keeps its initial value.
    if (store->IsString()) order->StoreID = store->AsString();
    return order;
}

// One bad product refuses the whole list, in contrast to ReadPayResults, which skips bad elements.
// An empty array is a valid list without products.
std::optional<std::vector<LumoPayOrderPtr>> LumoPayOrder::ReadList(const JTokenRef& list, std::string* problem) {
    if (!list || !list->IsArray()) {
        Say(problem, "the product list is not an array");
        return std::nullopt;
    }
    std::vector<LumoPayOrderPtr> orders;
    for (const JTokenRef& element : *list->AsArray()) {
        LumoPayOrderPtr order = Read(element, problem);
        if (!order) return std::nullopt;
        orders.push_back(std::move(order));
    }
    return orders;
}

// Returns none only when p isn't an array. A bad element is noted and skipped, so the results
// beside it still count.
std::optional<PayResults> LumoPayOrder::ReadPayResults(const JTokenRef& p, std::vector<std::string>* problems) {
    if (!p || !p->IsArray()) return std::nullopt;
    auto note = [problems](std::string text) {
        if (problems) problems->push_back(std::move(text));
    };
    PayResults results;
    int total = 0;
    for (const JTokenRef& element : *p->AsArray()) {
        if (!element || !element->IsObject()) {
            note("a pay result is not an object");
            continue;
        }
        const JTokenRef payload = (*element)["payload"];
        const auto count = WholeInt((*element)["count"]);
        if (!payload || !payload->IsArray()) {
            note("a pay result has no \"payload\" array");
            continue;
        }
        if (!count) {
            note("a pay result has no whole \"count\"");
            continue;
        }
        PayResult result;
        const JTokenRef order = (*element)["orderId"];
        // A missing "orderId" leaves the field at its initial value without a note; an empty text
        // or another kind is noted. The goods are read in either case.
        if (order && order->IsString() && !order->AsString().empty()) result.orderId = order->AsString();
        else if (order && order->IsValid()) note("a pay result's \"orderId\" is not a text");
        // Keeps a huge count from running the loop below for long. A count of 0 or less runs no
        // pass, and the result is still returned, with its order id and no goods.
        const int times = std::min(*count, kMaxCount);
        if (*count > kMaxCount) note("a pay result's count " + std::to_string(*count) + " is read as " + std::to_string(kMaxCount));
        // The payload is added whole once per count: [a, b] with count 2 gives a, b, a, b.
        for (int i = 0; i < times; ++i)
            for (const JTokenRef& good : *payload->AsArray()) {
                // The total runs over all results, not just this one. At the limit the partly
                // filled result is kept and reading ends, so later results are absent from the
                // answer.
                if (total >= kMaxGoods) {
                    note("the pay results hold more than " + std::to_string(kMaxGoods) + " goods; the rest is dropped");
                    results.push_back(std::move(result));
                    return results;
                }
                result.goods->Add(good);
                ++total;
            }
        results.push_back(std::move(result));
    }
    return results;
}

// Joins the goods in the order of the results; which order id each belongs to is lost.
JArrayRef LumoPayOrder::Goods(const PayResults& results) {
    JArrayRef goods = JArray::New();
    for (const PayResult& r : results)
        for (const JTokenRef& g : *r.goods) goods->Add(g);
    return goods;
}

// The callback gets a list in each case, so it can't tell a failure from a shop without products;
// the reason is only logged. With an offline text it runs before this method returns, otherwise
// from the reply.
void LumoPayOrder::GetOrderList(std::function<void(std::vector<LumoPayOrderPtr>)> cb, const std::string& offineIAP) {
    if (!offineIAP.empty()) {
        std::string problem;
        auto list = ReadList(JToken::OptParse(offineIAP, JArray::New()), &problem);
        if (!list) {
            Engine::Debug::LogError("[LumoPayOrder] the offline product list can't be read: " + problem);
            // Gives the loop and the callback below an empty list to work on, as dereferencing an
            // empty optional is undefined.
            list.emplace();
        }
        // The mark makes StartPay go straight to the device function, without an order from the
        // service.
        for (const LumoPayOrderPtr& order : *list) order->isOffine = true;
        if (cb) cb(std::move(*list));
        return;
    }
    LumoCenter::RequestAPI("Order.GetList", LumoCenter::AccountParams(true),
                           [cb = std::move(cb)](const std::optional<std::string>& netErr,
                                                const std::optional<std::string>& err, const JTokenRef& ret) {
                               std::vector<LumoPayOrderPtr> orders;
                               if (netErr || err) {
                                   CallFailed("Order.GetList failed: " + netErr.value_or(err.value_or("")));
                               } else {
                                   std::string problem;
                                   if (auto list = ReadList(ret, &problem))
                                       orders = std::move(*list);
                                   else
                                       Engine::Debug::LogError("[LumoPayOrder] the product list can't be read: " + problem);
                               }
                               if (cb) cb(std::move(orders));
                           });
}

// The callback gets none when the call failed or the reply held no array, and an empty list when
// there are no results, so the two can be told apart, unlike with GetOrderList.
void LumoPayOrder::GetPayResult(std::function<void(std::optional<PayResults>)> cb) {
    LumoCenter::RequestAPI("Order.GetPayResult", LumoCenter::AccountParams(true),
                           [cb = std::move(cb)](const std::optional<std::string>& netErr,
                                                const std::optional<std::string>& err, const JTokenRef& ret) {
                               std::optional<PayResults> results;
                               if (netErr || err) {
                                   CallFailed("Order.GetPayResult failed: " + netErr.value_or(err.value_or("")));
                               } else {
                                   std::vector<std::string> problems;
                                   results = ReadPayResults(ret, &problems);
                                   if (!results) Engine::Debug::LogError("[LumoPayOrder] the pay results are not an array");
                                   for (const std::string& p : problems) Engine::Debug::LogError("[LumoPayOrder] " + p);
                               }
                               if (cb) cb(std::move(results));
                           });
}

// Takes the prices of the product list and the account current at the time of the call; StartPay
// replaces the prices before an online payment.
JObjectRef LumoPayOrder::ToJson() const {
    JObjectRef o = JObject::New();
    o->Set("id", ID);
    o->Set("name", Name);
    o->Set("storeID", StoreID);
    o->Set("uid", LumoCenter::CurUid);
    o->Set("usPrice", UsPrice);
    o->Set("cnPrice", CnPrice);
    return o;
}

// Ends in cb with null on a failure before the device function is reached; after that, cb gets
// what this function passes to answer.
void LumoPayOrder::StartPay(int count, JObjectRef otherInfo, NativePayFunc nativePayFunc,
                            std::function<void(JObjectRef)> cb) {
    // The members are looked up below without a test, so null becomes an empty object.
    if (!otherInfo) otherInfo = JObject::New();
    auto answer = [cb](JObjectRef result) {
        if (cb) cb(std::move(result));
    };
    if (!nativePayFunc) {
        Engine::Debug::LogError("[LumoPayOrder] no device payment function");
        answer(nullptr);
        return;
    }
    // Built now, so the reply's handler holds request and not this: the order may be gone by the
    // time the service answers.
    JObjectRef request = ToJson();
    request->Set("count", count);
    request->Set("desc", (*otherInfo)["desc"]->OptString(""));
    request->Set("type", (*otherInfo)["productType"]->OptInt(0));
    // The request goes out with the listed prices and without "orderId" and "ext", which only the
    // service supplies.
    if (isOffine) {
        nativePayFunc(request, answer);
        return;
    }
    JObjectRef p = LumoCenter::AccountParams(true);
    p->Set("id", ID);
    p->Set("count", count);
    p->Set("payType", (*otherInfo)["payType"]->OptString(""));
    LumoCenter::RequestAPI(
        "Order.CreateOrder", p,
        [request, nativePayFunc, answer](const std::optional<std::string>& netErr, const std::optional<std::string>& err,
                                         const JTokenRef& ret) {
            if (netErr || err || !ret || !ret->IsObject()) {
                // Also reached by a reply that reports no error but holds no object; the last text
                // is for that case.
                CallFailed("Order.CreateOrder failed: " + netErr.value_or(err.value_or("the reply holds no order")));
                answer(nullptr);
                return;
            }
            const JToken& order = *ret;
            const JTokenRef orderId = order["orderId"];
            const auto us = Number(order["usPrice"]), cn = Number(order["cnPrice"]);
            // The device is asked to charge only an order the service named, at the service's prices.
            if (!orderId->IsString() || orderId->AsString().empty() || !us || !cn) {
                Engine::Debug::LogError("[LumoPayOrder] Order.CreateOrder answered without an order id or its prices");
                answer(nullptr);
                return;
            }
            // Overwrites the listed prices: with 0.99 in the list and 1.99 in the reply, the
            // device function gets 1.99.
            request->Set("usPrice", *us);
            request->Set("cnPrice", *cn);
            request->Set("orderId", orderId->AsString());
            const JTokenRef ext = order["ext"];
            // The device function finds an object here even when the service sent none.
            request->Set("ext", ext->IsObject() ? ext : JTokenRef(JObject::New()));
            nativePayFunc(request, answer);
        });
}

}  // namespace Vantor::LumoCenter
