#pragma once
// The JSON library's error types: every failure of reading, writing, mapping or typed access of JSON
// is one of these three.
#include <exception>
#include <stdexcept>
#include <string>

namespace Vantor::Data::Json {

namespace detail {
// Messages quote the input; its raw control characters are shown as \u escapes, so that a NUL
// does not cut the text short for whoever reads what() as a C string.
inline std::string VisibleControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            out.push_back(c);
            continue;
        }
        constexpr char hex[] = "0123456789abcdef";
        out += "\\u00";
        out.push_back(hex[u >> 4]);
        out.push_back(hex[u & 15]);
    }
    return out;
}
} // namespace detail

class JsonException : public std::runtime_error {
public:
    explicit JsonException(const std::string& message) : std::runtime_error(detail::VisibleControls(message)) {}
    JsonException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(detail::VisibleControls(message)), inner_(std::move(inner)) {}

    // The reader's two lexical forms.
    static JsonException InvalidToken(const std::string& token) {
        return JsonException("Invalid token '" + token + "' in input string");
    }
    static JsonException InvalidCharacter(const std::string& character) {
        return JsonException("Invalid character '" + character + "' in input string");
    }

    const std::exception_ptr& InnerException() const { return inner_; }

private:
    std::exception_ptr inner_;
};

class JInvalidTypeException : public JsonException {
public:
    using JsonException::JsonException;
};

class JIndexOutOfRangeException : public JsonException {
public:
    using JsonException::JsonException;
};

} // namespace Vantor::Data::Json
