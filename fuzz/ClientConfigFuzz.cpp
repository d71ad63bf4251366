// Any bytes as the build configuration "ClientConfig" (as shipped, DES-encrypted), and any bytes as
// its plain JSON text: loading either sets the configuration or fails with an error, never worse.
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "engine/core/Runtime.h"
#include "foundation/security/DESUtil.h"

using namespace GameClient;

namespace {
void Load(const std::string& resource) {
    ClientSeams::LoadText = [&](const std::string&) { return std::optional<std::string>(resource); };
    ModConfig config;
    try {
        config.InitConfig();
        (void)config.ToJson()->ToString();
        (void)config.GetValue("Version", "");
    } catch (const std::exception&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    Engine::Runtime::Reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string input(Fuzz::Text(data, size));
    Load(input);
    Load(Vantor::Security::DESUtil::DefaultEncrypt(input));
    return 0;
}
