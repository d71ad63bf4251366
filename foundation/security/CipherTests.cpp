/*
 * Carries out the encrypt and decrypt actions of the two test components and reports through the
 * engine log. Each action hands its cipher call to Timed, which measures it and turns an exception
 * into an error line. Encrypt overwrites the stored ciphertext, with empty text on failure, and
 * Decrypt works on what is stored, so Encrypt normally runs first.
 */
#include "foundation/security/CipherTests.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>

#include "engine/core/Log.h"
#include "foundation/json/Json.h"
#include "foundation/security/AESUtil.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/KeyAssets.h"

namespace Vantor::Security {

namespace {

// Runs `step`, logging "<tag> <what> <ms> ms: <result>"; a cipher failure is logged as an error and
// gives the empty text.
std::string Timed(const char* tag, const char* what, const std::function<std::string()>& step) {
    const auto start = std::chrono::steady_clock::now();
    try {
        std::string result = step();
        // Taken before formatting and logging, so that only the step itself is measured.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        char time[32];
        std::snprintf(time, sizeof time, "%.3f", ms);
        Engine::Debug::Log(std::string(tag) + " " + what + " " + time + " ms: " + result);
        return result;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(tag) + " " + what + " failed: " + e.what());
        return {};
    }
}

void ReadAsJson(const char* tag, const std::string& text) {
    try {
        // A result that tests false is turned into an exception, so it ends in the same error line
        // as a parse that throws.
        if (!Vantor::Data::Json::JObject::Parse(text)) throw std::runtime_error("not a JSON object");
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(tag) + " the text is no JSON object: " + e.what());
    }
}

}  // namespace

void AESTest::Encrypt() {
    // The key asset is looked up inside the step, so a missing one is logged by Timed, and a first
    // load counts towards the time.
    Encrypted = Timed("[AESTest]", "Encrypt", [this] {
        return AESUtil::Encrypt(Text, AESKey::DefaultKey(), AESKey::DefaultIV());
    });
}

void AESTest::Decrypt() {
    const std::string text = Timed("[AESTest]", "Decrypt", [this] {
        return AESUtil::Decrypt(Encrypted, AESKey::DefaultKey(), AESKey::DefaultIV());
    });
    // A failed decryption arrives as empty text and is still tried as JSON.
    ReadAsJson("[AESTest]", text);
}

void DESTest::Encrypt() {
    Encrypted = Timed("[DESTest]", "Encrypt", [this] { return DESUtil::Encrypt(Text, Key, IV); });
}

void DESTest::Decrypt() {
    const std::string text = Timed("[DESTest]", "Decrypt", [this] { return DESUtil::Decrypt(Encrypted, Key, IV); });
    ReadAsJson("[DESTest]", text);
}

}  // namespace Vantor::Security
