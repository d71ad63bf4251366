/*
 * Answers a small set of JSON calls over HTTP from state held in memory, and lets the owner change
 * that state while it serves. Handle checks the request, records the call and takes a scripted
 * reply if one is queued; otherwise Answer builds the normal one from the products, orders and
 * settings. The setters, the recorders and both handler steps share one mutex, which Handle
 * releases before Answer takes it again. Orders move from created, through Pay, to reported by the
 * pay-result call.
 */
#include "tools/platformservice/PlatformService.h"

#include <map>
#include <thread>

#include "engine/net/Deflate.h"
#include "foundation/json/Json.h"

namespace VantorTools {

using namespace Vantor::Data::Json;

namespace {

// An inflated body larger than this is refused.
constexpr std::size_t kMaxBody = 8 * 1024 * 1024;

// Maps the path after "/api/" to the call's name. That name is the key for scripts, the recorded
// calls and the branches in Answer, so a new call needs an entry here and a branch there.
const std::map<std::string, std::string>& CallNames() {
    static const std::map<std::string, std::string> names = {
        {"report/upload", "Report.Upload"},         {"report/alive", "Report.Alive"},
        {"feedback/redpoint", "Feedback.RedPoint"}, {"order/getlist", "Order.GetList"},
        {"order/createorder", "Order.CreateOrder"}, {"order/getpayresult", "Order.GetPayResult"},
    };
    return names;
}

// The text is pasted in as it stands, so it must already be JSON: "true" gives {"P":true}, and a
// string would need its own quotes.
std::string Reply(const std::string& resultJson) { return "{\"P\":" + resultJson + "}"; }

// The error is plain text, so it is set as a member of a JSON object instead of being pasted in
// like the result in Reply.
std::string Refusal(const std::string& error) {
    JRef<JObject> o = JObject::New();
    o->Set("E", error);
    return o->ToString();
}

// Refusals also go out with status 200; a client has to look for "E" in the body to tell them from
// results.
HttpResponse Json(std::string body) { return HttpResponse::Text(200, std::move(body), "application/json"); }

}  // namespace

// The raw strings join into one JSON array, so each row but the last carries its own trailing
// comma. CreateOrder looks a row up by "id", and the pay result returns its "payload": an order
// for id 202 yields [3002].
const char* PlatformService::DefaultProducts() {
    // Diamond rows 1 to 3 of the shop, and the paid gift packs by their pay codes.
    return R"([)"
           R"({"id":101,"name":"Handful of Diamonds","payload":[1],"info":{"name":"60 Diamonds","desc":"A handful","img":"diamond_1","type":0},"usPrice":0.99,"cnPrice":6,"googlePlayID":"vantor.diamonds.60","order":1},)"
           R"({"id":102,"name":"Pouch of Diamonds","payload":[2],"info":{"name":"330 Diamonds","desc":"A pouch","img":"diamond_2","type":0},"usPrice":4.99,"cnPrice":30,"googlePlayID":"vantor.diamonds.330","order":2},)"
           R"({"id":103,"name":"Chest of Diamonds","payload":[3],"info":{"name":"780 Diamonds","desc":"A chest","img":"diamond_3","type":0},"usPrice":9.99,"cnPrice":68,"googlePlayID":"vantor.diamonds.780","order":3},)"
           R"({"id":202,"name":"Starter Pack","payload":[3002],"info":{"name":"Starter Pack","desc":"Gift pack","img":"spree_2","type":0},"usPrice":0.99,"cnPrice":6,"googlePlayID":"vantor.pack.starter","order":10},)"
           R"({"id":203,"name":"Hornet Pack","payload":[3003],"info":{"name":"Hornet Pack","desc":"Gift pack","img":"spree_3","type":0},"usPrice":1.99,"cnPrice":12,"googlePlayID":"vantor.pack.hornet","order":11},)"
           R"({"id":204,"name":"Mira Pack","payload":[3004],"info":{"name":"Mira Pack","desc":"Gift pack","img":"spree_4","type":0},"usPrice":2.99,"cnPrice":18,"googlePlayID":"vantor.pack.mira","order":12},)"
           R"({"id":205,"name":"Supply Crate","payload":[3005],"info":{"name":"Supply Crate","desc":"Gift pack","img":"spree_5","type":0},"usPrice":0.99,"cnPrice":6,"googlePlayID":"vantor.pack.supply","order":13},)"
           R"({"id":207,"name":"Coin Chest","payload":[3007],"info":{"name":"Coin Chest","desc":"Gift pack","img":"spree_7","type":0},"usPrice":4.99,"cnPrice":30,"googlePlayID":"vantor.pack.coins","order":14})"
           R"(])";
}

PlatformService::PlatformService(PlatformServiceOptions options)
    : server_([this](const HttpRequest& r) { return Handle(r); },
              HttpServerOptions{.port = options.port, .idleTimeout = options.idleTimeout}),
      products_(DefaultProducts()) {}

// Members are destroyed in reverse order and server_ is declared first, so it would go last, after
// the mutex and maps that its handler uses. Stopping it here comes before that.
PlatformService::~PlatformService() { server_.Stop(); }

bool PlatformService::Start(std::string* error) { return server_.Start(error); }
void PlatformService::Stop() { server_.Stop(); }
void PlatformService::Wait() { server_.Wait(); }
std::uint16_t PlatformService::Port() const { return server_.Port(); }
std::string PlatformService::BaseUrl() const { return server_.BaseUrl(); }

void PlatformService::Script(const std::string& call, PlatformReply reply, int times) {
    std::lock_guard lock(mutex_);
    // Each copy serves one call, and replies queue behind those scripted earlier. A count of zero
    // or less adds none. The key is the call's name, such as "Order.GetList", not its path.
    for (int i = 0; i < times; ++i) scripts_[call].push_back(reply);
}

void PlatformService::ClearScripts() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
}

void PlatformService::SetHeartbeat(std::optional<int> seconds) {
    std::lock_guard lock(mutex_);
    heartbeat_ = seconds;
}

void PlatformService::SetConfig(std::string configJson) {
    std::lock_guard lock(mutex_);
    config_ = std::move(configJson);
}

void PlatformService::SetRedPoint(bool on) {
    std::lock_guard lock(mutex_);
    redPoint_ = on;
}

void PlatformService::SetProducts(std::string productsJson) {
    std::lock_guard lock(mutex_);
    products_ = std::move(productsJson);
}

void PlatformService::SetRepeatResults(bool repeat) {
    std::lock_guard lock(mutex_);
    repeat_ = repeat;
}

// False when no order has this id. Paying twice returns true again but leaves `reported` alone, so
// an order already reported does not come up a second time.
bool PlatformService::Pay(const std::string& orderId) {
    std::lock_guard lock(mutex_);
    for (PlatformOrder& o : orders_)
        if (o.orderId == orderId) {
            o.paid = true;
            return true;
        }
    return false;
}

bool PlatformService::PayFromRequest(const std::string& deviceRequest) {
    const JRef<JObject> request = JObject::OptParse(deviceRequest, nullptr);
    // Text that is no JSON object, or an "orderId" that is no string, counts as not paid.
    if (!request || !(*request)["orderId"]->IsString()) return false;
    return Pay((*request)["orderId"]->AsString());
}

// Returns a copy made under the lock, so the caller can read it while further calls arrive.
std::vector<PlatformCall> PlatformService::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<PlatformCall> PlatformService::CallsOf(const std::string& name) const {
    std::lock_guard lock(mutex_);
    std::vector<PlatformCall> out;
    for (const PlatformCall& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

std::vector<std::string> PlatformService::Batches() const {
    std::lock_guard lock(mutex_);
    return batches_;
}

std::vector<PlatformOrder> PlatformService::Orders() const {
    std::lock_guard lock(mutex_);
    return orders_;
}

// Requests that fail a check before the recording step appear neither in Calls nor use up a
// scripted reply. Calls that pass are recorded even when their scripted answer is an error or a
// dropped connection.
HttpResponse PlatformService::Handle(const HttpRequest& request) {
    if (!request.path.starts_with("/api/")) return HttpResponse::Text(404, "no such page");
    if (request.method != "POST") return HttpResponse::Text(405, "POST only");
    // Five characters are the length of "/api/": "/api/order/getlist" is looked up as
    // "order/getlist".
    const auto name = CallNames().find(request.path.substr(5));
    if (name == CallNames().end()) return Json(Refusal("unknown call " + request.path));
    // The size limit applies to the inflated body, so a small compressed body cannot grow without
    // bound in memory.
    const std::optional<std::string> body = Engine::RawInflate(request.body, kMaxBody);
    if (!body) return HttpResponse::Text(400, "the body is not raw DEFLATE");
    const JRef<JObject> envelope = JObject::OptParse(*body, nullptr);
    const JRef<JToken> params = envelope ? (*envelope)["P"] : nullptr;
    if (!params || !params->IsObject()) return HttpResponse::Text(400, "the body is not {\"P\": object}");

    std::optional<PlatformReply> scripted;
    {
        // The lock ends with this block because Answer locks the same mutex, which is not
        // recursive; holding it across that call would deadlock.
        std::lock_guard lock(mutex_);
        calls_.push_back({name->second, request.Header("Content-Type"), request.Header("Content-Encoding"),
                          params->ToString()});
        auto& queue = scripts_[name->second];
        if (!queue.empty()) {
            scripted = queue.front();
            queue.pop_front();
        }
    }
    using Kind = PlatformReply::Kind;
    HttpResponse response;
    // Without a script the Delay branch is taken with no delay set, which is the normal answer.
    // Only this branch runs Answer, so a scripted refusal of an upload leaves no batch and a
    // scripted CreateOrder result creates no order.
    switch (scripted ? scripted->kind : Kind::Delay) {
        case Kind::Refuse: response = Json(Refusal(scripted->text)); break;
        case Kind::Result: response = Json(Reply(scripted->text)); break;
        case Kind::NotObject: response = Json(scripted->text); break;
        case Kind::HttpError: response = HttpResponse::Text(500, "scripted failure"); break;
        case Kind::Drop: response.drop = true; break;
        case Kind::Delay: response = Json(Answer(name->second, params->ToString())); break;
    }
    // The delay applies to every kind of scripted reply, which is how PlatformReply::After can
    // hold back a refusal too.
    if (scripted) response.delay = scripted->delay;
    return response;
}

// One lock covers the whole answer, so the products and orders it reads cannot change halfway
// through.
std::string PlatformService::Answer(const std::string& call, const std::string& paramsJson) {
    const JRef<JObject> p = JObject::Parse(paramsJson);
    std::lock_guard lock(mutex_);
    if (call == "Report.Upload") {
        const JRef<JToken> logs = (*p)["logs"];
        // An upload whose "logs" is not an array still counts as a batch, kept as "[]", so Batches
        // has one entry for each upload answered here.
        batches_.push_back(logs->IsArray() ? logs->ToString() : "[]");
        JRef<JObject> result = JObject::New();
        if (heartbeat_) result->Set("hbTime", *heartbeat_);
        // The configuration is left out when its text is empty or does not parse as an object; the
        // upload is answered either way.
        if (JRef<JObject> config = config_.empty() ? nullptr : JObject::OptParse(config_, nullptr))
            result->Set("config", JRef<JToken>(config));
        return Reply(result->ToString());
    }
    if (call == "Report.Alive") return Reply("{}");
    if (call == "Feedback.RedPoint") return Reply(redPoint_ ? "true" : "false");
    if (call == "Order.GetList") return Reply(products_);
    const std::string uid = (*p)["uid"]->OptString("");
    if (call == "Order.CreateOrder") {
        const int id = (*p)["id"]->OptInt(0);
        const JRef<JArray> products = JArray::OptParse(products_);
        for (const JRef<JToken>& product : *products) {
            // The two fallbacks differ, 0 for the request and -1 for the row, so a request without
            // an id does not match a row without one.
            if (!product->IsObject() || (*product)["id"]->OptInt(-1) != id) continue;
            PlatformOrder order;
            // The counter starts at 1 and moves only when a product matched: the first orders are
            // "order-1" and "order-2", with no gap for a refused request between them.
            order.orderId = "order-" + std::to_string(nextOrder_++);
            order.productId = id;
            order.count = (*p)["count"]->OptInt(1);
            order.uid = uid;
            orders_.push_back(order);
            JRef<JObject> result = JObject::New();
            result->Set("orderId", order.orderId);
            result->Set("usPrice", (*product)["usPrice"]->Copy());
            result->Set("cnPrice", (*product)["cnPrice"]->Copy());
            JRef<JObject> ext = JObject::New();
            ext->Set("notify", "local");
            result->Set("ext", JRef<JToken>(ext));
            return Reply(result->ToString());
        }
        return Refusal("no product " + std::to_string(id));
    }
    if (call == "Order.GetPayResult") {
        const JRef<JArray> products = JArray::OptParse(products_);
        JRef<JArray> results = JArray::New();
        for (PlatformOrder& order : orders_) {
            // Only the caller's own paid orders pass. With repeat off, an order paid before the
            // first call is in that call's results, and the next call for the same uid gives an
            // empty array; with repeat on it is returned again.
            if (!order.paid || order.uid != uid || (order.reported && !repeat_)) continue;
            for (const JRef<JToken>& product : *products) {
                if (!product->IsObject() || (*product)["id"]->OptInt(-1) != order.productId) continue;
                JRef<JObject> r = JObject::New();
                r->Set("payload", (*product)["payload"]->Copy());
                r->Set("count", order.count);
                r->Set("orderId", order.orderId);
                results->Add(JRef<JToken>(r));
            }
            order.reported = true;
        }
        return Reply(results->ToString());
    }
    // Handle passes on only names from CallNames, and each of those is answered above; this is
    // reached when a name is added there without a branch here.
    return Refusal("unknown call " + call);
}

}  // namespace VantorTools
