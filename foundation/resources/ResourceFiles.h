#pragma once
// Resource bytes by resource path, through the engine's resource facade (and its cache). This is the
// one place the foundation reaches for resource bytes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Foundation {

// The bytes of the text or byte resource at `resourcePath` ("Folder/Name", or with one of the
// engine's text-asset extensions), searched in the generated resource folder first, then in the
// shipped one. Empty when no such resource exists or the path climbs out of the folders.
std::optional<std::string> LoadResourceBytes(std::string_view resourcePath);

// Language-aware form: the current language's folder + path, then "en-US/" + path, then the path.
std::optional<std::string> LoadLocalizedResourceBytes(std::string_view resourcePath);

// Replaces the engine's resource roots (tests point them at their own data) and drops its cache;
// an empty list restores the default pair.
void SetResourceRoots(std::vector<std::filesystem::path> roots);
std::vector<std::filesystem::path> ResourceRoots();

}  // namespace Vantor::Foundation
