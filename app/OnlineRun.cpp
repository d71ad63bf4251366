#include "app/OnlineRun.h"

#include <optional>

#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "foundation/json/Json.h"
#include "foundation/security/DESUtil.h"

namespace App {

namespace {
GameClient::ModConfig* Config() {
    using GameClient::Client;
    return Client::Ins && Client::Ins->HasModule(GameClient::ModuleSlot::Config) ? Client::Config() : nullptr;
}
}  // namespace

void ReadConfigurationOnline() {
    using GameClient::ClientSeams;
    ClientSeams::LoadText.Install([load = ClientSeams::LoadText.function()](const std::string& path) {
        std::optional<std::string> text = load(path);
        if (!text || path != "ClientConfig") return text;
        auto config = Vantor::Data::Json::JObject::Parse(Vantor::Security::DESUtil::DefaultDecrypt(*text));
        if (!config) return text;
        config->Set("SingleMode", false);
        return std::optional<std::string>(Vantor::Security::DESUtil::DefaultEncrypt(config->ToString()));
    });
}

void UseServer(const std::string& url) {
    if (GameClient::ModConfig* config = Config()) config->ManagerURL = url;
}

bool PlaysOnline() {
    const GameClient::ModConfig* config = Config();
    return config && !config->SingleMode;
}

}  // namespace App
