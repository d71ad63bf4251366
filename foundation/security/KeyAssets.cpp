#include "foundation/security/KeyAssets.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "foundation/resources/ResourceFiles.h"

namespace Vantor::Security {

namespace {

std::mutex cacheMutex;
template <class Asset>
std::map<std::string, std::unique_ptr<Asset>, std::less<>> cache;

}  // namespace

// A key asset is a JSON data asset {"key": "...", "iv": "..."}; loaded once, like any engine asset.
template <class Self>
const Self& KeyAsset<Self>::Load(std::string_view name) {
    std::lock_guard lock(cacheMutex);
    auto& assets = cache<Self>;
    if (auto it = assets.find(name); it != assets.end()) return *it->second;
    auto bytes = Vantor::Foundation::LoadResourceBytes(name);
    if (!bytes) throw std::runtime_error("key asset \"" + std::string(name) + "\" not found");
    nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (!doc.is_object() || !doc.contains("key") || !doc["key"].is_string() || !doc.contains("iv") ||
        !doc["iv"].is_string()) {
        throw std::runtime_error("key asset \"" + std::string(name) + "\" has no key and iv texts");
    }
    auto asset = std::make_unique<Self>();
    asset->key = doc["key"].template get<std::string>();
    asset->iv = doc["iv"].template get<std::string>();
    return *assets.emplace(std::string(name), std::move(asset)).first->second;
}

template class KeyAsset<AESKey>;
template class KeyAsset<DESKey>;

void ClearKeyAssetCache() {
    std::lock_guard lock(cacheMutex);
    cache<AESKey>.clear();
    cache<DESKey>.clear();
}

}  // namespace Vantor::Security
