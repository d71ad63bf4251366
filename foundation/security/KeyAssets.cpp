#include "foundation/security/KeyAssets.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "foundation/resources/ResourceFiles.h"

namespace Vantor::Security {

namespace {

struct KeyPair {
    std::string key;
    std::string iv;
};

std::mutex cacheMutex;
std::map<std::string, std::unique_ptr<AESKey>, std::less<>> aesCache;
std::map<std::string, std::unique_ptr<DESKey>, std::less<>> desCache;

// A key asset is a JSON data asset {"key": "...", "iv": "..."}; loaded once, like any engine asset.
template <class Asset>
const Asset& LoadCached(std::map<std::string, std::unique_ptr<Asset>, std::less<>>& cache, std::string_view name) {
    std::lock_guard lock(cacheMutex);
    if (auto it = cache.find(name); it != cache.end()) return *it->second;
    auto bytes = Vantor::Foundation::LoadResourceBytes(name);
    if (!bytes) throw std::runtime_error("key asset \"" + std::string(name) + "\" not found");
    nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (!doc.is_object() || !doc.contains("key") || !doc["key"].is_string() || !doc.contains("iv") ||
        !doc["iv"].is_string()) {
        throw std::runtime_error("key asset \"" + std::string(name) + "\" has no key and iv texts");
    }
    auto asset = std::make_unique<Asset>();
    asset->key = doc["key"].get<std::string>();
    asset->iv = doc["iv"].get<std::string>();
    return *cache.emplace(std::string(name), std::move(asset)).first->second;
}

}  // namespace

const AESKey& AESKey::Load(std::string_view name) { return LoadCached(aesCache, name); }
const DESKey& DESKey::Load(std::string_view name) { return LoadCached(desCache, name); }

void ClearKeyAssetCache() {
    std::lock_guard lock(cacheMutex);
    aesCache.clear();
    desCache.clear();
}

}  // namespace Vantor::Security
