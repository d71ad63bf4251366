/*
 * Offers DES-CBC with PKCS#7 padding in text, byte and default-key forms. The byte overloads run
 * the cipher, the text overloads wrap them in Base64, and the default forms take key and IV from
 * the DESKey asset on each call.
 */
#include "foundation/security/DESUtil.h"

#include "foundation/security/KeyAssets.h"

namespace Vantor::Security {

// Run checks the length of this result, not of the UTF-8 text: seven ASCII letters and "é" are 9
// bytes of UTF-8 but give 8 here.
Bytes DESUtil::AsciiBytes(std::string_view text) {
    Bytes out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte tells how many bytes the character takes, so all of them are skipped
        // together: "é" (C3 A9) has length 2 and gives one "?", a four-byte emoji gives two.
        size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        out.push_back('?');
        if (length == 4) out.push_back('?');  // outside the basic plane: two UTF-16 units
        i += length;
    }
    return out;
}

Bytes DESUtil::Encrypt(const Bytes& bytes, std::string_view key, std::string_view iv) {
    return CipherCore::Run(CipherCore::Algorithm::DesCbc, true, bytes, AsciiBytes(key), AsciiBytes(iv), true);
}

Bytes DESUtil::Decrypt(const Bytes& bytes, std::string_view key, std::string_view iv) {
    return CipherCore::Run(CipherCore::Algorithm::DesCbc, false, bytes, AsciiBytes(key), AsciiBytes(iv), true);
}

std::string DESUtil::Encrypt(std::string_view text, std::string_view key, std::string_view iv) {
    // The plaintext keeps its UTF-8 bytes; only key and IV are reduced to ASCII.
    return Base64::Encode(Encrypt(ToBytes(text), key, iv));
}

std::string DESUtil::Decrypt(std::string_view text, std::string_view key, std::string_view iv) {
    return ToText(Decrypt(Base64::Decode(text), key, iv));
}

std::string DESUtil::DefaultEncrypt(std::string_view text) {
    return Encrypt(text, DESKey::DefaultKey(), DESKey::DefaultIV());
}
Bytes DESUtil::DefaultEncrypt(const Bytes& bytes) { return Encrypt(bytes, DESKey::DefaultKey(), DESKey::DefaultIV()); }
std::string DESUtil::DefaultDecrypt(std::string_view text) {
    return Decrypt(text, DESKey::DefaultKey(), DESKey::DefaultIV());
}
Bytes DESUtil::DefaultDecrypt(const Bytes& bytes) { return Decrypt(bytes, DESKey::DefaultKey(), DESKey::DefaultIV()); }

}  // namespace Vantor::Security
