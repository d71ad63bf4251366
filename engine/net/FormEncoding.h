#pragma once
// application/x-www-form-urlencoded bodies: the one encoder and decoder used by the HTTP client and
// by the local test servers, so both ends agree byte for byte.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Fields in the order they were added; a name may repeat.
using FormFields = std::vector<std::pair<std::string, std::string>>;

class FormEncoding {
public:
    // Every byte outside A-Z a-z 0-9 - . _ ~ becomes %XX (so a space is "%20"); pairs joined by "&".
    static std::string Encode(const FormFields& fields);
    static std::string Escape(std::string_view text);

    // Accepts "+" and "%20" for a space. A malformed escape ("%", "%4", "%zz") is kept as written
    // rather than rejected: a peer's sloppy encoding must not lose the whole form. Empty pairs
    // ("a=1&&b=2") are skipped; a pair without "=" is a field with an empty value.
    static FormFields Decode(std::string_view body);
    static std::string Unescape(std::string_view text);

    // The value of the first field with that name, or "" when there is none.
    static std::string Find(const FormFields& fields, std::string_view name);
};

}  // namespace Engine
