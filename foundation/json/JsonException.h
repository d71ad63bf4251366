#pragma once
// The JSON library's error types: every failure of reading, writing, mapping or typed access of JSON
// is one of these three.
#include <exception>
#include <stdexcept>
#include <string>

namespace Vantor::Data::Json {

class JsonException : public std::runtime_error {
public:
    explicit JsonException(const std::string& message) : std::runtime_error(message) {}
    JsonException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner_(std::move(inner)) {}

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
