#pragma once
// The cipher key data assets. Their values ship with the resources, never with the code.
#include <string>
#include <string_view>

namespace Vantor::Security {

// Key text whose UTF-8 bytes are 16, 24 or 32 long; IV text of 16 UTF-8 bytes.
class AESKey {
public:
    static constexpr std::string_view DEFAULT_NAME = "AESKey";
    std::string key;
    std::string iv;

    // The asset of that resource name; throws std::runtime_error when there is none.
    static const AESKey& Load(std::string_view name);
    static std::string DefaultKey() { return Load(DEFAULT_NAME).key; }
    static std::string DefaultIV() { return Load(DEFAULT_NAME).iv; }
    static std::string Key(std::string_view name) { return Load(name).key; }
    static std::string IV(std::string_view name) { return Load(name).iv; }
};

// Key and IV texts of 8 ASCII characters each.
class DESKey {
public:
    static constexpr std::string_view DEFAULT_NAME = "DESKey";
    std::string key;
    std::string iv;

    static const DESKey& Load(std::string_view name);
    static std::string DefaultKey() { return Load(DEFAULT_NAME).key; }
    static std::string DefaultIV() { return Load(DEFAULT_NAME).iv; }
    static std::string Key(std::string_view name) { return Load(name).key; }
    static std::string IV(std::string_view name) { return Load(name).iv; }
};

// Forgets loaded key assets (tests that swap the resource folders).
void ClearKeyAssetCache();

}  // namespace Vantor::Security
