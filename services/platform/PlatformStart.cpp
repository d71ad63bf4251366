#include "services/platform/PlatformStart.h"

#include "client/Client.h"
#include "engine/core/Log.h"

namespace GameClient {

void StartPlatformClient() {
    using Vantor::LumoCenter::LumoCenter;
    const ModConfig* config = Client::Ins && Client::Ins->HasModule(ModuleSlot::Config) ? Client::Config() : nullptr;
    LumoCenter::BASE_URL = config ? config->LumoURL : std::string();
    if (const auto problem = LumoCenter::AddressProblem(LumoCenter::BASE_URL))
        Engine::Debug::Log("[LumoCenter] " + *problem + "; events stay in the journal");
    LumoCenter::Init(std::make_shared<ClientLumoConfig>());
}

}  // namespace GameClient
