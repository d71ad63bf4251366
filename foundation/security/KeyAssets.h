#pragma once
// The cipher key data assets. Their values ship with the resources, never with the code.
#include <string>
#include <string_view>

namespace Vantor::Security {

// A data asset holding a key text and an IV text, found by resource name.
template <class Self>
class KeyAsset {
public:
    std::string key;
    std::string iv;

    // The asset of that resource name; throws std::runtime_error when there is none.
    static const Self& Load(std::string_view name);
    static std::string DefaultKey() { return Load(Self::DEFAULT_NAME).key; }
    static std::string DefaultIV() { return Load(Self::DEFAULT_NAME).iv; }
    static std::string Key(std::string_view name) { return Load(name).key; }
    static std::string IV(std::string_view name) { return Load(name).iv; }
};

// Key text whose UTF-8 bytes are 16, 24 or 32 long; IV text of 16 UTF-8 bytes.
class AESKey : public KeyAsset<AESKey> {
public:
    static constexpr std::string_view DEFAULT_NAME = "AESKey";
};

// Key and IV texts of 8 ASCII characters each.
class DESKey : public KeyAsset<DESKey> {
public:
    static constexpr std::string_view DEFAULT_NAME = "DESKey";
};

extern template class KeyAsset<AESKey>;
extern template class KeyAsset<DESKey>;

// Forgets loaded key assets (tests that swap the resource folders).
void ClearKeyAssetCache();

}  // namespace Vantor::Security
