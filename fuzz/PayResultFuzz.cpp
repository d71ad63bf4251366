// Any bytes as the platform service's "P" of a pay-result reply and of a product list: the decoders
// read what they can, every good is counted at most the cap, and nothing else happens.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/json/Json.h"
#include "services/platform/LumoPayOrder.h"

using Vantor::LumoCenter::LumoPayOrder;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const auto token = Vantor::Data::Json::JToken::OptParse(Fuzz::Text(data, size), nullptr);
    std::vector<std::string> problems;
    if (const auto results = LumoPayOrder::ReadPayResults(token, &problems)) {
        if (LumoPayOrder::Goods(*results)->Count() > LumoPayOrder::kMaxGoods) Fuzz::Fail("more goods than the cap");
        for (const auto& r : *results)
            if (r.orderId && r.orderId->empty()) Fuzz::Fail("an empty order id");
    } else if (token && token->IsArray()) {
        Fuzz::Fail("an array read as no pay results");
    }
    std::string problem;
    if (const auto list = LumoPayOrder::ReadList(token, &problem)) {
        for (const auto& order : *list)
            if (!order || !order->Payload || !order->Info) Fuzz::Fail("a product without its payload or info");
    } else if (problem.empty()) {
        Fuzz::Fail("a product list refused without a reason");
    }
    return 0;
}
