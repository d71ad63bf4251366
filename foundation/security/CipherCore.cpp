/*
 * Converts between bytes and Base64 and runs whole buffers through OpenSSL's AES-CBC or DES-CBC.
 * Run picks a cipher by algorithm and key length, checks the key, IV and input sizes, then does
 * set-up, update and final in one call on a context of its own. The fetched ciphers and the loaded
 * providers are set up on first use and shared by later calls.
 */
#include "foundation/security/CipherCore.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <mutex>

namespace Vantor::Security {

namespace Base64 {

std::string Encode(const Bytes& data) {
    // Four characters for each started group of three bytes: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    int written = data.empty() ? 0 : EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                                     static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

Bytes Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    }
    if (clean.size() % 4 != 0) throw CryptographicException("The input is not a valid Base-64 string");
    // "=" may stand only in the last two places with nothing but "=" after it, so "QQ==" passes
    // while "Q===" and "QQ=A" throw.
    size_t padding = 0;
    for (size_t i = 0; i < clean.size(); ++i) {
        char c = clean[i];
        bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            if (i + 2 < clean.size()) throw CryptographicException("The input is not a valid Base-64 string");
            ++padding;
        } else if (!alphabet || padding > 0) {
            throw CryptographicException("The input is not a valid Base-64 string");
        }
    }
    if (clean.empty()) return {};
    Bytes out(clean.size() / 4 * 3);
    int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (written < 0) throw CryptographicException("The input is not a valid Base-64 string");
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives 3 written, less 2 for the
    // padding, which leaves the single byte 0x41.
    out.resize(static_cast<size_t>(written) - padding);
    return out;
}

}  // namespace Base64

namespace CipherCore {

namespace {

// DES lives in OpenSSL 3's legacy provider; loading a provider by hand stops the default one from
// loading by itself, so both are loaded, once, for the life of the process. Their handles are kept:
// OpenSSL's clean-up at exit leaves a provider loaded by hand to whoever holds it.
OSSL_PROVIDER* legacyProvider = nullptr;
OSSL_PROVIDER* defaultProvider = nullptr;

// Fetch calls this before its lookup, since DES-CBC can be found only after the legacy provider is
// in. call_once makes concurrent first users wait until both loads are done.
void LoadProviders() {
    static std::once_flag once;
    std::call_once(once, [] {
        legacyProvider = OSSL_PROVIDER_load(nullptr, "legacy");
        defaultProvider = OSSL_PROVIDER_load(nullptr, "default");
    });
}

const EVP_CIPHER* Fetch(const char* name) {
    LoadProviders();
    return EVP_CIPHER_fetch(nullptr, name, nullptr);  // kept for the life of the process
}

const EVP_CIPHER* CipherFor(Algorithm algorithm, size_t keySize) {
    // The key size plays no part in choosing DES; the length check in Run covers it. Each static
    // below is initialised once, even with several threads, so a cipher is fetched a single time.
    if (algorithm == Algorithm::DesCbc) {
        static const EVP_CIPHER* des = Fetch("DES-CBC");
        if (!des) throw CryptographicException("DES is not available (OpenSSL legacy provider missing)");
        return des;
    }
    static const EVP_CIPHER* aes128 = Fetch("AES-128-CBC");
    static const EVP_CIPHER* aes192 = Fetch("AES-192-CBC");
    static const EVP_CIPHER* aes256 = Fetch("AES-256-CBC");
    switch (keySize) {
        case 16: return aes128;
        case 24: return aes192;
        case 32: return aes256;
        default: throw CryptographicException("Specified key is not a valid size for this algorithm.");
    }
}

}  // namespace

Bytes Run(Algorithm algorithm, bool encrypt, const Bytes& input, const Bytes& key, const Bytes& iv, bool pkcs7) {
    const EVP_CIPHER* cipher = CipherFor(algorithm, key.size());
    if (!cipher) throw CryptographicException("cipher not available");
    // CipherFor already matched AES to the key size, so in practice this catches a DES key of the
    // wrong length.
    if (static_cast<int>(key.size()) != EVP_CIPHER_get_key_length(cipher)) {
        throw CryptographicException("Specified key is not a valid size for this algorithm.");
    }
    const int block = EVP_CIPHER_get_block_size(cipher);
    if (static_cast<int>(iv.size()) != EVP_CIPHER_get_iv_length(cipher)) {
        throw CryptographicException("Specified initialization vector (IV) does not match the block size for this algorithm.");
    }
    // Only encryption with PKCS#7 may take a partial last block, because the padding fills it.
    // Ciphertext comes in whole blocks, and without PKCS#7 the caller has to pad first.
    if ((!pkcs7 || !encrypt) && input.size() % static_cast<size_t>(block) != 0) {
        throw CryptographicException("The input data is not a complete block.");
    }
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1) {
        throw CryptographicException("cipher set-up failed");
    }
    // OpenSSL pads by default, so runs without PKCS#7 must switch it off here, before any data
    // goes in.
    EVP_CIPHER_CTX_set_padding(ctx.get(), pkcs7 ? 1 : 0);
    // The spare block is for PKCS#7, which adds a full block to input that is already whole: 16
    // bytes become 32 under AES.
    Bytes out(input.size() + static_cast<size_t>(block));
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        throw CryptographicException(pkcs7 ? "Padding is invalid and cannot be removed." : "cipher failed");
    }
    // Final writes behind what update produced, so the real length is the sum of both; it is
    // shorter than the buffer when padding was removed or none was added.
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace CipherCore

}  // namespace Vantor::Security
