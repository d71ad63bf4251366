#include "foundation/resources/ResourceFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "foundation/text/LocalizationHooks.h"

namespace fs = std::filesystem;

namespace Vantor::Foundation {

namespace {

std::mutex rootsMutex;
std::vector<fs::path> customRoots;

std::vector<fs::path> BuiltInRoots() {
    return {fs::path(VANTOR_GENERATED_ASSETS_DIR), fs::path(VANTOR_ASSETS_DIR)};
}

// Resource paths are the program's own names; one that climbs out of the folder is no resource.
bool IsPlainResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    for (const auto& part : fs::path(std::string(path))) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return std::move(out).str();
}

// A resource file is found by its path with or without an extension ("AESKey" -> "AESKey.json").
std::optional<fs::path> FindFile(const fs::path& root, const fs::path& relative) {
    std::error_code ec;
    fs::path exact = root / relative;
    if (fs::is_regular_file(exact, ec)) return exact;
    fs::path dir = exact.parent_path();
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    std::vector<fs::path> matches;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec) && entry.path().stem() == relative.filename()) {
            matches.push_back(entry.path());
        }
    }
    if (matches.empty()) return std::nullopt;
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

}  // namespace

void SetResourceRoots(std::vector<fs::path> roots) {
    std::lock_guard lock(rootsMutex);
    customRoots = std::move(roots);
}

std::vector<fs::path> ResourceRoots() {
    std::lock_guard lock(rootsMutex);
    return customRoots.empty() ? BuiltInRoots() : customRoots;
}

std::optional<std::string> LoadResourceBytes(std::string_view resourcePath) {
    if (!IsPlainResourcePath(resourcePath)) return std::nullopt;
    fs::path relative(std::string{resourcePath});
    for (const auto& root : ResourceRoots()) {
        if (auto file = FindFile(root, relative)) {
            if (auto bytes = ReadWhole(*file)) return bytes;
        }
    }
    return std::nullopt;
}

std::optional<std::string> LoadLocalizedResourceBytes(std::string_view resourcePath) {
    std::string path(resourcePath);
    std::string folder = LocalizationHooks::CurrentLanguageFolder ? LocalizationHooks::CurrentLanguageFolder()
                                                                  : std::string();
    if (!folder.empty()) {
        if (auto bytes = LoadResourceBytes(folder + path)) return bytes;
    }
    if (auto bytes = LoadResourceBytes("en-US/" + path)) return bytes;
    return LoadResourceBytes(path);
}

}  // namespace Vantor::Foundation
