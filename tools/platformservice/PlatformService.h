#pragma once
// A local platform service for tests and local runs, on the loopback interface: a POST of
// {"P": params} compressed as raw DEFLATE to "/api/" + the call path is answered {"P": result} or
// {"E": error}. It answers the session journal's uploads (with a heart-beat interval and a remote
// configuration) and keeps every event batch, the heart-beat, the feedback red point, and the pay
// orders: a product list, orders created per product, and the pay results of the orders the store
// reported paid (each reported once, unless told to repeat them).
//
// Any call can be scripted for its next answers: an "E" refusal, a "P" result of one's own, a body
// that is no JSON object, an HTTP error, the normal answer held back, or no answer at all.
#include "tools/http/HttpServer.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace VantorTools {

struct PlatformReply {
    enum class Kind { Refuse, Result, NotObject, HttpError, Delay, Drop };
    Kind kind = Kind::Result;
    // Refuse: the "E" text; Result: the "P" JSON text; NotObject: the whole body.
    std::string text;
    std::chrono::milliseconds delay{0};

    static PlatformReply Refuse(std::string error) { return {Kind::Refuse, std::move(error), {}}; }
    static PlatformReply Result(std::string json) { return {Kind::Result, std::move(json), {}}; }
    static PlatformReply NotObject(std::string body) { return {Kind::NotObject, std::move(body), {}}; }
    static PlatformReply HttpError() { return {Kind::HttpError, {}, {}}; }
    static PlatformReply Delay(std::chrono::milliseconds d) { return {Kind::Delay, {}, d}; }
    static PlatformReply Drop() { return {Kind::Drop, {}, {}}; }
    // The same answer, held back this long.
    PlatformReply After(std::chrono::milliseconds d) const {
        PlatformReply r = *this;
        r.delay = d;
        return r;
    }
};

struct PlatformServiceOptions {
    std::uint16_t port = 0;  // 0: any free port
    std::chrono::milliseconds idleTimeout{std::chrono::minutes(10)};
};

// One call as it arrived: its name ("Report.Upload"), headers and the inflated parameters.
struct PlatformCall {
    std::string name;
    std::string contentType, contentEncoding;
    std::string params;  // the "P" object, JSON text
};

struct PlatformOrder {
    std::string orderId;
    int productId = 0;
    int count = 0;
    std::string uid;
    bool paid = false;
    bool reported = false;
};

class PlatformService {
public:
    // The product table a fresh service lists: the game's real-money shop rows and paid gift packs.
    static const char* DefaultProducts();

    explicit PlatformService(PlatformServiceOptions options = {});
    ~PlatformService();
    PlatformService(const PlatformService&) = delete;
    PlatformService& operator=(const PlatformService&) = delete;

    bool Start(std::string* error = nullptr);
    void Stop();
    void Wait();
    std::uint16_t Port() const;
    std::string BaseUrl() const;

    // The next `times` answers of `call` ("Order.GetPayResult").
    void Script(const std::string& call, PlatformReply reply, int times = 1);
    void ClearScripts();
    // The upload replies' "hbTime" (none: the member is left out) and "config" (empty: left out).
    void SetHeartbeat(std::optional<int> seconds);
    void SetConfig(std::string configJson);
    void SetRedPoint(bool on);
    void SetProducts(std::string productsJson);
    // The store reports an order paid; by its id, or from the device's payment request (JSON text).
    bool Pay(const std::string& orderId);
    bool PayFromRequest(const std::string& deviceRequest);
    // Paid orders are reported by every pay-result call, not only the first.
    void SetRepeatResults(bool repeat);

    std::vector<PlatformCall> Calls() const;
    std::vector<PlatformCall> CallsOf(const std::string& name) const;
    // The "logs" arrays of the uploads, in arrival order (JSON texts).
    std::vector<std::string> Batches() const;
    std::vector<PlatformOrder> Orders() const;

    HttpResponse Handle(const HttpRequest& request);

private:
    std::string Answer(const std::string& call, const std::string& params);

    HttpServer server_;
    mutable std::mutex mutex_;
    std::map<std::string, std::deque<PlatformReply>> scripts_;
    std::optional<int> heartbeat_ = 60;
    std::string config_ = R"({"share_url":"https://vantor.example/share"})";
    bool redPoint_ = false;
    std::string products_;
    bool repeat_ = false;
    std::vector<PlatformCall> calls_;
    std::vector<std::string> batches_;
    std::vector<PlatformOrder> orders_;
    int nextOrder_ = 1;
};

}  // namespace VantorTools
