#pragma once
// Shared pieces of the text ciphers: byte buffers, errors, Base64 and the OpenSSL block cipher runs.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Security {

using Bytes = std::vector<std::uint8_t>;

// Bad key or IV sizes, ciphertext that is not whole blocks, bad padding, bad Base64.
class CryptographicException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

namespace Base64 {
// Standard alphabet, "=" padding, no line breaks.
std::string Encode(const Bytes& data);
// Blanks and line breaks are ignored; anything else outside the alphabet, or a bad length, throws.
Bytes Decode(std::string_view text);
}  // namespace Base64

namespace CipherCore {
enum class Algorithm { AesCbc, DesCbc };
// Runs the cipher over whole input; `pkcs7` adds or checks the standard padding, otherwise the
// input must be whole blocks. Throws CryptographicException.
Bytes Run(Algorithm algorithm, bool encrypt, const Bytes& input, const Bytes& key, const Bytes& iv, bool pkcs7);
}  // namespace CipherCore

}  // namespace Vantor::Security
