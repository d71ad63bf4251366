/*
 * Runs an AES and a DES component on one game object, first through messages sent by name and then
 * through direct calls. Encrypt leaves its result in a field that Decrypt reads afterwards, so
 * Encrypt has to come first. Outcomes are judged from that field and from the captured log, where
 * failures appear as error lines.
 */
#include <gtest/gtest.h>

#include "../EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/security/CipherTests.h"

namespace {

// The shipped key assets.
class CipherTestComponents : public VantorTest::EngineFixture {
protected:
    // The roots are set after the base SetUp, so its own choice cannot replace them.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
    }
};

TEST_F(CipherTestComponents, EncryptKeepsTheResultForDecryptAndBothLogTheirTime) {
    auto* g = Engine::GameObject::Create("ciphers");
    auto* aes = g->AddComponent<Vantor::Security::AESTest>();
    auto* des = g->AddComponent<Vantor::Security::DESTest>();
    aes->Text = des->Text = R"({"coins":250})";
    des->Key = "VtrDesK1";
    des->IV = "VtrDesI1";
    Engine::LogCapture log;
    g->SendMessage("Encrypt");  // the actions, by name, on both components
    ASSERT_FALSE(aes->Encrypted.empty());
    ASSERT_FALSE(des->Encrypted.empty());
    EXPECT_NE(aes->Encrypted, des->Encrypted);
    EXPECT_EQ(aes->Encrypted.find("coins"), std::string::npos);
    g->SendMessage("Decrypt");
    EXPECT_TRUE(log.Contains("[AESTest] Encrypt "));
    // The field still holds the encrypted text after Decrypt, so it can be compared with the
    // earlier log line.
    EXPECT_TRUE(log.Contains(" ms: " + aes->Encrypted));
    EXPECT_TRUE(log.Contains(std::string("[AESTest] Decrypt ")));
    EXPECT_TRUE(log.Contains(R"( ms: {"coins":250})"));
    EXPECT_TRUE(log.Contains("[DESTest] Decrypt "));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(CipherTestComponents, TextThatIsNoJsonObjectOrABadKeyIsAnErrorLineNotACrash) {
    auto* g = Engine::GameObject::Create("ciphers");
    auto* aes = g->AddComponent<Vantor::Security::AESTest>();
    auto* des = g->AddComponent<Vantor::Security::DESTest>();
    aes->Text = "plain words";
    des->Text = "{}";
    des->Key = "short";  // DES wants 8 characters
    des->IV = "VtrDesI1";
    Engine::LogCapture log;
    aes->Encrypt();
    // Follows an Encrypt that was refused, so it must return without throwing.
    aes->Decrypt();
    EXPECT_TRUE(log.Contains("[AESTest] the text is no JSON object", Engine::LogLevel::Error));
    des->Encrypt();
    // A failed Encrypt leaves the result field empty.
    EXPECT_TRUE(des->Encrypted.empty());
    EXPECT_TRUE(log.Contains("[DESTest] Encrypt failed", Engine::LogLevel::Error));
}

}  // namespace
