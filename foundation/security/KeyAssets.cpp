/*
 * Loads named key assets from JSON resources and keeps one cache per asset type, with a single
 * mutex guarding them. Load stores an asset only once both texts are present, so a failed load is
 * tried afresh on the next call.
 */
#include "foundation/security/KeyAssets.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "foundation/json/Json.h"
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
    // Held during the resource read too, so two threads asking for one name cannot both load it.
    std::lock_guard lock(cacheMutex);
    auto& assets = cache<Self>;
    if (auto it = assets.find(name); it != assets.end()) return *it->second;
    auto bytes = Vantor::Foundation::LoadResourceBytes(name);
    if (!bytes) throw std::runtime_error("key asset \"" + std::string(name) + "\" not found");
    using namespace Vantor::Data::Json;
    JRef<JObject> doc = JObject::OptParse(*bytes);
    JRef<JToken> key = doc ? (*doc)["key"] : JRef<JToken>();
    JRef<JToken> iv = doc ? (*doc)["iv"] : JRef<JToken>();
    if (!key || !key->IsString() || !iv || !iv->IsString()) {
        throw std::runtime_error("key asset \"" + std::string(name) + "\" has no key and iv texts");
    }
    auto asset = std::make_unique<Self>();
    asset->key = key->OptString();
    asset->iv = iv->OptString();
    // The map owns the asset by pointer, so the reference stays valid while other names are added.
    return *assets.emplace(std::string(name), std::move(asset)).first->second;
}

// Load is defined only in this source, so each asset type needs its instantiation here to link.
template class KeyAsset<AESKey>;
template class KeyAsset<DESKey>;

// Ends the life of references returned by Load; DefaultKey and its siblings return copies, which
// stay usable.
void ClearKeyAssetCache() {
    std::lock_guard lock(cacheMutex);
    cache<AESKey>.clear();
    cache<DESKey>.clear();
}

}  // namespace Vantor::Security
