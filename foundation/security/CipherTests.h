#pragma once
// Two test components beside the ciphers, in no scene flow: each encrypts its text and keeps the
// result for its decrypt action, logging how long each took; the decrypted text is read as a JSON
// object. `AESTest` uses the default AES key asset, `DESTest` the key and IV set on it.
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"

namespace Vantor::Security {

class AESTest : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(AESTest, Engine::MonoBehaviour, "Vantor.Security.AESTest")
public:
    std::string Text;
    std::string Encrypted;  // kept by Encrypt for Decrypt

    void Encrypt();
    // Logs the text and whether it reads as a JSON object (an error line when it does not).
    void Decrypt();

    static void Reflect(Engine::TypeBuilder<AESTest>& t) {
        t.Field("Text", &AESTest::Text).Method("Encrypt", &AESTest::Encrypt).Method("Decrypt", &AESTest::Decrypt);
    }
};

class DESTest : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DESTest, Engine::MonoBehaviour, "Vantor.Security.DESTest")
public:
    std::string Text;
    std::string Key;  // 8 characters
    std::string IV;   // 8 characters
    std::string Encrypted;

    void Encrypt();
    void Decrypt();

    static void Reflect(Engine::TypeBuilder<DESTest>& t) {
        t.Field("Text", &DESTest::Text)
            .Field("Key", &DESTest::Key)
            .Field("IV", &DESTest::IV)
            .Method("Encrypt", &DESTest::Encrypt)
            .Method("Decrypt", &DESTest::Decrypt);
    }
};

}  // namespace Vantor::Security
