/*
 * Switches the build configuration to online play and edits the loaded client's config module,
 * which Config() looks up afresh on each call.
 */
#include "app/OnlineRun.h"

#include "app/ConfigOverride.h"

#include "client/Client.h"
#include "client/ModConfig.h"
#include "services/net/WebManager.h"

namespace App {

namespace {
GameClient::ModConfig* Config() {
    using GameClient::Client;
    // Null until a client with that module exists; the address setters then do nothing and
    // PlaysOnline answers false.
    return Client::Ins && Client::Ins->HasModule(GameClient::ModuleSlot::Config) ? Client::Config() : nullptr;
}
}  // namespace

void ReadConfigurationOnline() { OverrideConfig("SingleMode", false); }

void UseServer(const std::string& url) {
    if (GameClient::ModConfig* config = Config()) config->ManagerURL = url;
}

void UsePlatformService(const std::string& url) {
    if (GameClient::ModConfig* config = Config()) config->LumoURL = url;
}

bool PlaysOnline() {
    const GameClient::ModConfig* config = Config();
    return config && !config->SingleMode;
}

bool WaitsForServer() { return GameClient::WebManager::IsWaitingReply(); }

}  // namespace App
