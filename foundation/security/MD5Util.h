#pragma once
// MD5 digests as 32 lower-case hex digits.
#include <string>
#include <string_view>

#include "foundation/security/CipherCore.h"

namespace Vantor::Security {

class MD5Util {
public:
    static std::string GetMD5(std::string_view text);
    static std::string GetMD5(const Bytes& bytes);
    // Throws std::runtime_error when the file cannot be read.
    static std::string GetMD5ForFile(const std::string& filePath);
    // Digest texts compared ignoring letter case.
    static bool EqualIgnoreCase(std::string_view thiz, std::string_view other);
};

}  // namespace Vantor::Security
