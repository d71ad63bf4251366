/*
 * Defines the replaceable hooks together with the fallbacks they start from, so a call made before
 * anything is installed still has a target.
 */
#include "foundation/text/LocalizationHooks.h"

#include "engine/core/Log.h"

namespace Vantor::Foundation {

namespace {
std::string KeyItself(std::string_view key) { return std::string(key); }
void NoDictionary(std::string_view path) {
    Engine::Debug::LogError("没有找到当前语言对应的资源" + std::string(path));
}
std::string NoLanguage() { return {}; }
}  // namespace

std::function<std::string(std::string_view)> LocalizationHooks::ToLocalized = KeyItself;
std::function<void(std::string_view)> LocalizationHooks::LoadDictionary = NoDictionary;
std::function<std::string()> LocalizationHooks::CurrentLanguageFolder = NoLanguage;

// Repeats the assignments of the definitions above; a changed default has to be changed in both
// places.
void LocalizationHooks::Reset() {
    ToLocalized = KeyItself;
    LoadDictionary = NoDictionary;
    CurrentLanguageFolder = NoLanguage;
}

}  // namespace Vantor::Foundation
