#pragma once
// Form fields posted AES-encrypted with the "AESKey" asset. Works on any web form with
// AddField(name, value) texts (the engine's form once it exists).
#include <string>
#include <string_view>

#include "foundation/security/AESUtil.h"
#include "foundation/security/KeyAssets.h"

namespace Vantor::Security {

class WWWFormAESExtention {
public:
    template <class Form>
    static void AddFieldAES(Form& form, std::string_view field, std::string_view value) {
        form.AddField(std::string(field), AESUtil::Encrypt(value, AESKey::DefaultKey(), AESKey::DefaultIV()));
    }
    // The field name is encrypted the same way too.
    template <class Form>
    static void AddFieldAESAll(Form& form, std::string_view field, std::string_view value) {
        const std::string key = AESKey::DefaultKey();
        const std::string iv = AESKey::DefaultIV();
        form.AddField(AESUtil::Encrypt(field, key, iv), AESUtil::Encrypt(value, key, iv));
    }
};

}  // namespace Vantor::Security
