#include "foundation/resources/ResourceFiles.h"

#include <mutex>

#include "engine/resources/Resources.h"
#include "foundation/FoundationSeams.h"

namespace fs = std::filesystem;

namespace Vantor::Foundation {

namespace {

// The engine's resource cache is not thread-safe; the ciphers may load their key assets from a
// worker thread, so every foundation caller goes through this lock.
std::mutex resourcesMutex;

// Resource paths are the program's own names; one that climbs out of the folder is no resource.
// The engine refuses these too, but with an error log: here they simply read as missing.
bool IsPlainResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    for (const auto& part : fs::path(std::string(path))) {
        if (part == "..") return false;
    }
    return path.find('\0') == std::string_view::npos;
}

}  // namespace

void SetResourceRoots(std::vector<fs::path> roots) {
    std::lock_guard lock(resourcesMutex);
    if (roots.empty()) {
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        return;
    }
    std::vector<std::string> names;
    names.reserve(roots.size());
    for (const auto& r : roots) names.push_back(r.string());
    Engine::Resources::SetRoots(std::move(names));
}

std::vector<fs::path> ResourceRoots() {
    std::lock_guard lock(resourcesMutex);
    const auto& roots = Engine::Resources::Roots();
    return {roots.begin(), roots.end()};
}

std::optional<std::string> LoadResourceBytes(std::string_view resourcePath) {
    if (!IsPlainResourcePath(resourcePath)) return std::nullopt;
    std::lock_guard lock(resourcesMutex);
    if (auto* asset = Engine::Resources::Load<Engine::TextAsset>(resourcePath)) return asset->bytes();
    return std::nullopt;
}

std::optional<std::string> LoadLocalizedResourceBytes(std::string_view resourcePath) {
    std::string path(resourcePath);
    const std::string folder = FoundationSeams::CurrentLanguageFolder();
    if (!folder.empty()) {
        if (auto bytes = LoadResourceBytes(folder + path)) return bytes;
    }
    if (auto bytes = LoadResourceBytes("en-US/" + path)) return bytes;
    return LoadResourceBytes(path);
}

}  // namespace Vantor::Foundation
