/*
 * Swaps the composition's resource loader for one that hands every other path on and gives
 * "ClientConfig" back decrypted, changed in one key and encrypted again.
 */
#include "app/ClientConfigSwitch.h"

#include <optional>

#include "client/ClientSeams.h"
#include "foundation/json/Json.h"
#include "foundation/security/DESUtil.h"

namespace App {

void SwitchClientConfig(const std::string& key, bool value) {
    auto load = GameClient::ClientSeams::LoadText;
    GameClient::ClientSeams::LoadText = [load, key, value](const std::string& path) -> std::optional<std::string> {
        std::optional<std::string> text = load(path);
        if (!text || path != "ClientConfig") return text;
        auto config = Vantor::Data::Json::JObject::Parse(Vantor::Security::DESUtil::DefaultDecrypt(*text));
        // Text that does not parse goes on exactly as it was loaded.
        if (!config) return text;
        config->Set(key, value);
        return Vantor::Security::DESUtil::DefaultEncrypt(config->ToString());
    };
}

}  // namespace App
