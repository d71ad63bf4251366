#pragma once
// Writes one well-nested JSON value: pure-ASCII strings (\uXXXX for every UTF-16 code unit outside
// 32..126), locale-free numbers with a visible decimal point for floating values, and optional
// tab-indented pretty print.
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Data::Json {

class JToken;

namespace detail {
// s quoted and escaped as the writer writes it; o needs room for 6 * s.size() + 2 bytes.
char* QuotedText(char* o, std::string_view s);
// A tree's compact text, the same as writing it through a JsonWriter, in one walk.
std::string CompactText(const JToken& token);
} // namespace detail

class JsonWriter {
public:
    JsonWriter();                              // own buffer; ToString gives the text
    explicit JsonWriter(std::string& buffer);  // appends to an outside buffer
    explicit JsonWriter(std::ostream& sink);   // writes to an outside stream
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void Reset();
    bool PrettyPrint() const { return pretty_print_; }
    void SetPrettyPrint(bool v) { pretty_print_ = v; }
    bool Validate() const { return validate_; }
    void SetValidate(bool v) { validate_ = v; }
    int IndentValue() const { return indent_value_; }
    void SetIndentValue(int v);

    void Write(bool value);
    void Write(int32_t value);
    void Write(int64_t value);
    void Write(uint64_t value);
    void Write(float value);  // NaN and infinities raise JsonException
    void Write(double value); // NaN and infinities raise JsonException
    void Write(std::string_view value);
    void Write(const std::string& value) { Write(std::string_view(value)); }
    void Write(const char* value); // nullptr writes null
    void Write(const std::optional<std::string>& value);
    void WriteNull();

    void WriteObjectStart();
    void WriteObjectEnd();
    void WriteArrayStart();
    void WriteArrayEnd();
    void WritePropertyName(std::string_view name);

    std::string ToString() const;
    // Pushes buffered text to an outside stream.
    void Flush();

private:
    struct Context {
        int Count = 0;
        bool InArray = false;
        bool InObject = false;
        bool ExpectingValue = false;
    };
    enum class Condition { InArray, InObject, NotAProperty, Property, Value };

    void DoValidation(Condition cond);
    void PutNewline(bool add_comma = true);
    void Indent() { indentation_ += indent_value_; }
    void Unindent() { indentation_ -= indent_value_; }
    void PutIndent();
    void PutString(std::string_view s);
    void PutValueText(const char* text, std::size_t n, bool floating);
    void Push(bool array);
    void Pop();
    // Output goes to buf_[0..len_) and from there, for outside sinks, to the sink in chunks.
    char* Room(std::size_t n) {
        if (len_ + n > buf_.size()) Grow(n);
        return buf_.data() + len_;
    }
    void Grow(std::size_t n);
    void Emit(char c) {
        *Room(1) = c;
        ++len_;
        wrote_ = true;
    }
    void Emit(const char* s, std::size_t n) {
        std::memcpy(Room(n), s, n);
        len_ += n;
        wrote_ = true;
    }
    void MaybeFlush();

    std::string buf_;
    std::size_t len_ = 0;
    std::string* outside_ = nullptr;
    std::ostream* stream_ = nullptr;
    bool has_own_ = false;
    bool wrote_ = false;
    std::vector<Context> ctx_stack_;
    Context closed_;
    Context* context_;
    bool has_reached_end_ = false;
    int indentation_ = 0;
    int indent_value_ = 1;
    bool pretty_print_ = false;
    bool validate_ = true;
};

} // namespace Vantor::Data::Json
