/*
 * Wraps the resource loader so that "ClientConfig" comes back with one key changed; every other
 * path passes through.
 */
#include "app/ConfigOverride.h"

#include <optional>

#include "client/ClientSeams.h"
#include "foundation/json/Json.h"
#include "foundation/security/DESUtil.h"

namespace App {

void OverrideConfig(const std::string& key, bool value) {
    using GameClient::ClientSeams;
    // The current loader is captured before Install replaces it, so calls nest; for a key given
    // twice the later value wins.
    ClientSeams::LoadText.Install([load = ClientSeams::LoadText.function(), key, value](const std::string& path) {
        std::optional<std::string> text = load(path);
        if (!text || path != "ClientConfig") return text;
        auto config = Vantor::Data::Json::JObject::Parse(Vantor::Security::DESUtil::DefaultDecrypt(*text));
        if (!config) return text;
        config->Set(key, value);
        return std::optional<std::string>(Vantor::Security::DESUtil::DefaultEncrypt(config->ToString()));
    });
}

}  // namespace App
