#pragma once
// Reads resources straight from the resource folders by resource path. This is the one place the
// foundation reaches for resource bytes; it will hand over to Engine::Resources once that exists.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Foundation {

// The bytes of the resource at `resourcePath` ("Folder/Name", no extension needed), searched in the
// generated resource folder first, then in the shipped one. Empty when no such resource exists.
std::optional<std::string> LoadResourceBytes(std::string_view resourcePath);

// Language-aware form: the current language's folder + path, then "en-US/" + path, then the path.
std::optional<std::string> LoadLocalizedResourceBytes(std::string_view resourcePath);

// Replaces the searched folders (tests point them at their own data); an empty list restores the
// built-in pair.
void SetResourceRoots(std::vector<std::filesystem::path> roots);
std::vector<std::filesystem::path> ResourceRoots();

}  // namespace Vantor::Foundation
