#pragma once
// Start-up of the localisation: the device language and the three text tables.
#include <string>

#include "client/ClientModule.h"

namespace GameClient {

class ModLocalization : public ClientModule {
    VANTOR_COMPONENT(ModLocalization, ClientModule, "GameClient.ModLocalization")
public:
    void InitLocalization();
    // The current language's folder followed by the path.
    std::string ConvertAssetPath(const std::string& path) const;
};

}  // namespace GameClient
