/*
 * Computes MD5 digests as hex text through OpenSSL and compares such texts. The byte and file
 * forms pass their content to the text form, which does the hashing.
 */
#include "foundation/security/MD5Util.h"

#include <openssl/evp.h>

#include <cctype>

#include "foundation/security/FileBytes.h"

namespace Vantor::Security {

std::string MD5Util::GetMD5(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        throw CryptographicException("MD5 failed");
    }
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        // The high half goes first, so 0x3F becomes "3f" and the 16 digest bytes become 32 digits.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

std::string MD5Util::GetMD5(const Bytes& bytes) {
    return GetMD5(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The file is held in memory whole while it is hashed.
std::string MD5Util::GetMD5ForFile(const std::string& filePath) { return GetMD5(FileBytes::ReadAll(filePath)); }

bool MD5Util::EqualIgnoreCase(std::string_view thiz, std::string_view other) {
    if (thiz.size() != other.size()) return false;
    for (size_t i = 0; i < thiz.size(); ++i) {
        // tolower is undefined for negative values other than EOF, hence the casts where char is
        // signed.
        if (std::tolower(static_cast<unsigned char>(thiz[i])) != std::tolower(static_cast<unsigned char>(other[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace Vantor::Security
