#pragma once
// One queued game-server call: module, action and parameters going out, the item's own reply
// element coming back.
#include "foundation/json/Json.h"
#include "services/net/WebCallBackType.h"

#include <functional>
#include <memory>
#include <string>

namespace GameClient {

struct WebItem {
    std::string A;  // action, e.g. "Login"
    Vantor::Data::Json::JRef<Vantor::Data::Json::JArray> P = Vantor::Data::Json::JArray::New();
    std::string M;  // module on the server, e.g. "System"
    // Runs once, when the item is complete.
    std::function<void(WebItem&)> Callback;

    bool Success = false;  // a reply element arrived
    WebCallBackType CallBackType = WebCallBackType::Success;
    std::string content;  // the item's reply element as JSON text
    std::string errorCode;

    WebItem() = default;
    WebItem(std::string module, std::string action,
            Vantor::Data::Json::JRef<Vantor::Data::Json::JArray> parameters,
            std::function<void(WebItem&)> callback = nullptr);

    // {"A":...,"P":[...],"M":...} without white space.
    std::string ToJson() const;
};

using WebItemPtr = std::shared_ptr<WebItem>;

// JSON text of any token, plain values included ("abc" keeps its quotes).
std::string JsonText(const Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>& token);

}  // namespace GameClient
