#pragma once
// What the game-server link needs from the client core, the configuration and the game modules, as
// replaceable functions. The client installs them at start; the defaults let the link run alone
// (tests, tools): no address, no logging, the device id as user id, English.
#include "client/ServerSwitches.h"
#include "foundation/json/Json.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace GameClient {

struct GameServerHooks {
    // Configuration values.
    static std::function<std::string()> ManagerURL;  // game-server base address
    static std::function<bool()> Log;                // the configuration's "Log"
    // The configuration's "PackEncrypt"; empty keeps the queue component's own switch.
    static std::function<std::optional<bool>()> PackEncrypt;

    // The logged-in user id (the device id while nobody is logged in): the "uid" of every batch.
    static std::function<std::string()> UserID;
    // The number of the current language (zh_CN 1000, zh_TW 1001, en_US 2000, fr_FR 3000).
    static std::function<int()> LanguageId;

    // Where the server info goes.
    static std::function<void(const Vantor::Data::Json::JRef<Vantor::Data::Json::JArray>&)> UpdateSpreeDatas;
    static std::function<void(const Vantor::Data::Json::JRef<Vantor::Data::Json::JArray>&)>
        UpdateSpreeShowDatas;
    static std::function<void(const ServerSwitches&)> ApplyServerSwitches;
    static std::function<void(int64_t seconds)> UpdateServerTime;

    // Back to the stand-ins (tests).
    static void Reset();
};

}  // namespace GameClient
