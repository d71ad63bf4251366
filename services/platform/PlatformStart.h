#pragma once
// The platform client started on the client's configuration: its service address ("LumoURL" of the
// build configuration) and the application and device values of ModConfig::GameConfig.
#include "client/ModConfig.h"
#include "services/platform/LumoCenter.h"

namespace GameClient {

class ClientLumoConfig : public Vantor::LumoCenter::LumoConfig {
public:
    std::string AppID() const override { return config_.AppID(); }
    std::string UDID() const override { return config_.UDID(); }
    std::string PkgType() const override { return config_.PkgType(); }
    std::string PkgVersion() const override { return config_.PkgVersion(); }
    JObjectRef DeviceInfo() const override { return config_.DeviceInfo(); }

private:
    ModConfig::GameConfig config_;
};

// Takes the configured address (logged once when it is refused) and starts the client.
void StartPlatformClient();

}  // namespace GameClient
