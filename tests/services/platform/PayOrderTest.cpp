// Pay orders: the decoding of the service's pay results and product lists, the offline list, and
// the two steps of a payment (the order at the service, then the device) against the local platform
// service; every reply that cannot be used answers its caller once.
#include "PlatformFixture.h"
#include "services/platform/LumoPayOrder.h"

using namespace PlatformTests;
using Vantor::LumoCenter::LumoPayOrder;
using Vantor::LumoCenter::LumoPayOrderPtr;
using Vantor::LumoCenter::PayResults;
using VantorTools::PlatformReply;

namespace {

using PayOrders = PlatformFixture;

// "null" means that no list could be read at all, while "[]" is a list that gives no goods.
std::string GoodsOf(const std::optional<PayResults>& r) { return r ? LumoPayOrder::Goods(*r)->ToString() : "null"; }

// A value that is not an array gives no list and reports no problem. Inside an array, a bad
// element costs only itself and adds one problem.
TEST(PayResults, PayloadsRepeatByCountAndElementsThatCannotBeReadAreSkipped) {
    struct Case {
        const char* p;
        const char* goods;
        int problems;
    };
    // In the first case [3,4] taken twice gives 3,4,3,4 and [5] taken zero times gives nothing,
    // without a problem. The long case loses five of its six elements: no count, no payload, a
    // payload that is no array, a count given as text, and a bare number. A fractional count such
    // as 1.5 is not rounded but skipped.
    const Case cases[] = {
        {R"([{"payload":[3,4],"count":2},{"payload":[5],"count":0}])", "[3,4,3,4]", 0},
        {"[]", "[]", 0},
        {R"({"payload":[1],"count":1})", "null", 0},
        {"3", "null", 0},
        {R"([{"payload":[1]},{"count":1},{"payload":7,"count":1},{"payload":[2],"count":"1"},5,{"payload":[3],"count":1}])",
         "[3]", 5},
        {R"([{"payload":[3],"count":1.5}])", "[]", 1},
        {R"([{"payload":[7],"count":1000000000}])", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        std::vector<std::string> problems;
        const auto results = LumoPayOrder::ReadPayResults(JToken::Parse(c.p), &problems);
        // Null goods leave the comparison out; the goods of the huge count are checked after the
        // loop by their number.
        if (c.goods) EXPECT_EQ(GoodsOf(results), c.goods);
        EXPECT_EQ(static_cast<int>(problems.size()), c.problems);
    }
    // An absurd count is read as the most one purchase can be.
    const auto capped = LumoPayOrder::ReadPayResults(JToken::Parse(R"([{"payload":[7],"count":1000000000}])"));
    // The payload holds one entry, so the number of goods equals the count that was used. The
    // element is kept with a reduced count, although it was reported as a problem above.
    EXPECT_EQ(LumoPayOrder::Goods(*capped)->Count(), LumoPayOrder::kMaxCount);

    // A wrong orderId does not cost the element: both purchases stay, the second without an order
    // id.
    const auto withOrder = LumoPayOrder::ReadPayResults(
        JToken::Parse(R"([{"payload":[1],"count":1,"orderId":"o-1"},{"payload":[2],"count":1,"orderId":9}])"));
    ASSERT_EQ(withOrder->size(), 2u);
    EXPECT_EQ((*withOrder)[0].orderId, "o-1");
    EXPECT_FALSE((*withOrder)[1].orderId) << "an id that is no text names no order";
}

// Stricter than the pay results: one bad element makes ReadList return nothing, even when a good
// one stands before it.
TEST(ProductList, AnElementMissingARequiredMemberOrOfAnotherKindSpoilsTheList) {
    const std::string good =
        R"({"id":1,"name":"n","payload":[1],"info":{},"usPrice":0.99,"cnPrice":6,"order":2})";
    const auto list = LumoPayOrder::ReadList(JToken::Parse("[" + good + "]"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    const LumoPayOrder& order = *(*list)[0];
    EXPECT_EQ(order.ID, 1);
    EXPECT_FLOAT_EQ(order.UsPrice, 0.99f);
    EXPECT_FALSE(order.StoreID);
    // Absent ids are written as null rather than left out, and the whole price 6 comes back as
    // 6.0. The payload, info and order members are not part of this form.
    EXPECT_EQ(order.ToJson()->ToString(), R"({"id":1,"name":"n","storeID":null,"uid":null,"usPrice":0.99,"cnPrice":6.0})");
    // Each element breaks one rule: id as text, no name, payload as an object, info as an array, a
    // price as text, a fractional order, a googlePlayID that is no text, and an element that is no
    // object. The googlePlayID may be absent, as in the good element, but not of another kind.
    const char* broken[] = {
        R"({"id":"1","name":"n","payload":[1],"info":{},"usPrice":0.99,"cnPrice":6,"order":2})",
        R"({"id":1,"payload":[1],"info":{},"usPrice":0.99,"cnPrice":6,"order":2})",
        R"({"id":1,"name":"n","payload":{},"info":{},"usPrice":0.99,"cnPrice":6,"order":2})",
        R"({"id":1,"name":"n","payload":[1],"info":[],"usPrice":0.99,"cnPrice":6,"order":2})",
        R"({"id":1,"name":"n","payload":[1],"info":{},"usPrice":"0.99","cnPrice":6,"order":2})",
        R"({"id":1,"name":"n","payload":[1],"info":{},"usPrice":0.99,"cnPrice":6,"order":2.5})",
        R"({"id":1,"name":"n","payload":[1],"info":{},"usPrice":0.99,"cnPrice":6,"order":2,"googlePlayID":5})",
        "7",
    };
    for (const char* element : broken) {
        SCOPED_TRACE(element);
        std::string problem;
        EXPECT_FALSE(LumoPayOrder::ReadList(JToken::Parse("[" + good + "," + element + "]"), &problem));
        EXPECT_FALSE(problem.empty());
    }
}

// With an offline text the callback runs before GetOrderList returns; with an empty one the
// service is asked and the callback runs in a later frame. Callers must cope with both.
TEST_F(PayOrders, AnOfflineListAnswersAtOnceAndAServiceListAfterItsReply) {
    bool answered = false;
    LumoPayOrder::GetOrderList(
        [&](std::vector<LumoPayOrderPtr> list) {
            answered = true;
            ASSERT_EQ(list.size(), 1u);
            EXPECT_TRUE(list[0]->isOffine);
        },
        R"([{"id":9,"name":"n","payload":[1],"info":{},"usPrice":1,"cnPrice":6,"order":1}])");
    EXPECT_TRUE(answered);

    std::optional<std::vector<LumoPayOrderPtr>> served;
    LumoPayOrder::GetOrderList([&](std::vector<LumoPayOrderPtr> list) { served = std::move(list); }, "");
    // Nothing may have been answered yet, as no frame has run since the call.
    EXPECT_FALSE(served);
    ASSERT_TRUE(RunUntil([&] { return served.has_value(); }));
    EXPECT_EQ(served->size(), 8u);
    EXPECT_FALSE((*served)[0]->isOffine);
    EXPECT_EQ((*served)[0]->StoreID, "vantor.diamonds.60");

    // Replies that give no list: an empty one, answered once, with a log line.
    for (PlatformReply reply : {PlatformReply::Result(R"([{"id":1}])"), PlatformReply::Result("{}"),
                                PlatformReply::Refuse("no"), PlatformReply::HttpError(), PlatformReply::NotObject("[]")}) {
        service.Script("Order.GetList", reply);
        Engine::LogCapture log;
        int calls = 0;
        // Starts at a value no case expects, so a size that was never set cannot pass for an empty
        // list.
        std::size_t size = 99;
        LumoPayOrder::GetOrderList([&](std::vector<LumoPayOrderPtr> list) { ++calls, size = list.size(); }, "");
        ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
        // Gives a second answer time to arrive before the count is checked.
        RunFrames(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(size, 0u);
        EXPECT_TRUE(log.Contains("[LumoPayOrder]", Engine::LogLevel::Error));
    }
}

// StartPay first posts Order.CreateOrder and calls the device function only with an order it could
// read. In every other case the device is left alone and the final callback gets null.
TEST_F(PayOrders, APaymentAsksTheDeviceOnlyForAnOrderTheServiceNamedAtTheServicesPrices) {
    Start();
    LumoCenter::CurUid = "u1";
    LumoPayOrderPtr product;
    LumoPayOrder::GetOrderList([&](std::vector<LumoPayOrderPtr> list) { product = list.at(0); }, "");
    ASSERT_TRUE(RunUntil([&] { return product != nullptr; }));

    struct Case {
        const char* what;
        std::optional<PlatformReply> reply;
        bool device;
    };
    // Without a scripted reply the service creates a real order, so the first case is the one that
    // reaches the device. An orderId that is a number is refused like a missing one.
    const Case cases[] = {
        {"an order", std::nullopt, true},
        {"a refusal", PlatformReply::Refuse("sold out"), false},
        {"no object", PlatformReply::Result("[]"), false},
        {"no order id", PlatformReply::Result(R"({"usPrice":1,"cnPrice":6})"), false},
        {"an order id of another kind", PlatformReply::Result(R"({"orderId":5,"usPrice":1,"cnPrice":6})"), false},
        {"no price", PlatformReply::Result(R"({"orderId":"o"})"), false},
        {"a dropped connection", PlatformReply::Drop(), false},
    };
    JRef<JObject> other = JObject::Parse(R"({"productType":0,"desc":"d","payType":"test"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply) service.Script("Order.CreateOrder", *c.reply);
        std::vector<std::string> requests;
        int answers = 0;
        JRef<JObject> answer;
        // The device function here answers from inside its own call, so StartPay has to accept a
        // result before that call returns.
        product->StartPay(
            1, other,
            [&](JRef<JObject> request, std::function<void(JRef<JObject>)> done) {
                requests.push_back(request->ToString());
                done(JObject::Parse(R"({"Status":true})"));
            },
            [&](JRef<JObject> a) { ++answers, answer = a; });
        ASSERT_TRUE(RunUntil([&] { return answers > 0; }));
        RunFrames(2);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(requests.size(), c.device ? 1u : 0u);
        // Null tells the caller that the payment did not go through; a device result is passed on
        // as an object.
        EXPECT_EQ(answer != nullptr, c.device);
        if (c.device && !requests.empty()) {
            const JRef<JObject> r = JObject::Parse(requests[0]);
            EXPECT_EQ((*r)["orderId"]->OptString(""), service.Orders().back().orderId);
            EXPECT_EQ((*r)["count"]->OptInt(0), 1);
            EXPECT_EQ((*r)["ext"]->ToString(), R"({"notify":"local"})");
            EXPECT_EQ((*r)["uid"]->OptString(""), "u1");
        }
    }
    const auto create = service.CallsOf("Order.CreateOrder");
    ASSERT_FALSE(create.empty());
    // The first request belongs to the first case. Of the caller's object only payType goes to the
    // service; productType and desc are not sent. The id 101 is that of the first product in the
    // served list.
    EXPECT_EQ(create[0].params, R"({"appId":"app-1","pkgType":"desktop","udid":"dev 1","uid":"u1","id":101,"count":1,"payType":"test"})");
}

}  // namespace
