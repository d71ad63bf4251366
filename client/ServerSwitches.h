#pragma once
// The feature switches of the server info, in the configuration's field names.
#include <optional>
#include <string>

#include "foundation/json/Json.h"

namespace GameClient {

struct ServerSwitches {
    bool ShowSignIn = false;
    bool ShowRedeemCode = false;
    bool ShowSpree = false;
    bool AutoBuy = false;
    bool BuySecdConfirm = false;
    bool ShowFirstSpree = false;
    int FirstCost = 0;
    bool CanBuyInGame = false;
    bool ShowPhone = false;
    bool ShowService = false;
    bool ShowMoreGame = false;
    // None until a reply has set the switches.
    std::optional<std::string> ShowTip;

    // From the switch array: a flag is on only for 1, `FirstCost` is the number itself, the tip is
    // "" when absent or not a text; missing or other entries read as off / 0.
    static ServerSwitches Read(const Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>& switches);
};

}  // namespace GameClient
