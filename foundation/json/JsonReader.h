#pragma once
// Pull reader over JSON text. Its rules are the game's: the top-level value is an object or an
// array; /* */ and // comments and single-quoted strings are accepted; a number with a fraction or
// an exponent is a single-precision float whenever it is finite as one; the scanner runs one token
// ahead, so an error right after a value is raised by the Read that would return that value.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/json/JRef.h"

namespace Vantor::Data::Json {

class JTokenName;

enum class JsonToken : int {
    None = 0, ObjectStart = 1, PropertyName = 2, ObjectEnd = 3, ArrayStart = 4, ArrayEnd = 5,
    Int = 6, Long = 7, Float = 8, Double = 9, String = 10, Boolean = 11, Null = 12
};

// Grammar symbols; the lexical tokens reported in error texts use the same numbers (codes below
// 65536 are single characters).
enum class ParserToken : int {
    None = 65536, Number, True, False, Null, CharSeq, Char, Text, Object, ObjectPrime, Pair, PairRest,
    Array, ArrayPrime, Value, ValueRest, String, End, Epsilon
};

// The value that comes with a reader token.
using JsonReaderValue = std::variant<std::monostate, std::string, bool, int32_t, int64_t, uint64_t, float, double>;

class JsonReader {
public:
    // Deepest nesting of objects and arrays accepted from outside text.
    static constexpr int MaxDepth = 512;

    explicit JsonReader(std::string text);
    explicit JsonReader(std::istream& reader);
    // Reads a text the caller keeps alive for the reader's lifetime.
    static JsonReader Over(std::string_view text);
    JsonReader(JsonReader&&) noexcept;
    JsonReader& operator=(JsonReader&&) = delete;
    ~JsonReader();

    bool Read();
    void Close();
    // Builds the text's first top-level value straight from the scanner: the same tree and the same
    // errors as Read with JToken::FromReader, in one pass. A missing handle when there is no value.
    JRef<JToken> ReadTree();

    JsonToken Token() const { return token_; }
    JsonReaderValue Value() const;
    const std::string& StringValue() const { return string_; }
    bool BoolValue() const { return num_.b; }
    int32_t IntValue() const { return num_.i; }
    int64_t LongValue() const { return num_.l; }
    // A Long token beyond the signed 64-bit range carries an unsigned value.
    bool IsUnsignedLong() const { return unsigned_; }
    uint64_t ULongValue() const { return num_.u; }
    float FloatValue() const { return num_.f; }
    double DoubleValue() const { return num_.d; }
    // The scanned text of the last number token.
    std::string_view NumberText() const { return number_text_; }
    // Hands the text of the last String or PropertyName token over (for tree builders).
    std::string TakeString() { return std::move(string_); }

    bool EndOfInput() const { return end_of_input_; }
    // Objects and arrays open around the last token (an object's start counts itself).
    int Depth() const { return static_cast<int>(stack_.size()); }
    // True once a Read has thrown: the text is not JSON from there on.
    bool Failed() const { return failed_; }
    bool EndOfJson() const { return end_of_json_; }
    bool AllowComments() const { return allow_comments_; }
    void SetAllowComments(bool v) { allow_comments_ = v; }
    bool AllowSingleQuotedStrings() const { return allow_single_quotes_; }
    void SetAllowSingleQuotedStrings(bool v) { allow_single_quotes_ = v; }
    bool SkipNonMembers() const { return skip_non_members_; }
    void SetSkipNonMembers(bool v) { skip_non_members_ = v; }

private:
    struct ViewTag {};
    JsonReader(ViewTag, std::string_view text);

    enum class State : uint8_t { Text, ObjFirst, ObjName, Colon, ObjValue, ObjNext, ArrFirst, ArrValue, ArrNext, End };
    // Lexical tokens: a character code, a ParserToken value, or 0 for "no further token".
    bool Step();
    int Lex();
    int LexRest();
    void Fetch() { la_ = Lex(); }
    void SkipSpaceAndComments();
    int LexNumber();
    int LexLiteral(const char* word, int token);
    template <class Str>
    void ScanString(Str& out);
    void ScanName(JTokenName& out);
    void ReadNumber();
    void ReadNumberExactly();
    bool FastNumber();
    bool DoubleNumber(const char* s, const char* e, bool integer = false);
    bool Value(State after);
    bool Name();
    // The tree builders hand over a new token's first share as a plain pointer.
    JToken* TreeValue(int depth);
    JToken* TreeNumber();
    JToken* TreeObject(int depth);
    JToken* TreeArray(int depth);
    void CheckDepth(int depth) const;
    void Open(bool array);
    void CloseContainer();
    [[noreturn]] void InvalidToken() const;
    [[noreturn]] void InvalidCharAt(const char* p) const;
    [[noreturn]] void InvalidEnd() const;
    [[noreturn]] void Incomplete() const;

    std::string owned_;
    const char* p_ = nullptr;
    const char* end_ = nullptr;
    int la_ = 0;
    char quote_ = '"';
    const char* num_start_ = nullptr;
    const char* num_end_ = nullptr;
    // What the scanner gathered about the last number.
    struct {
        uint64_t m = 0;
        int sig = 0;
        int exp = 0;
        bool floating = false;
        bool expDigits = true;
    } lex_;
    std::vector<bool> stack_; // true = array
    State state_ = State::Text;
    JsonToken token_ = JsonToken::None;
    union {
        bool b;
        int32_t i;
        int64_t l;
        uint64_t u;
        float f;
        double d;
    } num_{};
    bool unsigned_ = false;
    std::string string_;
    std::string_view number_text_;
    bool read_started_ = false;
    bool end_of_json_ = false;
    bool end_of_input_ = false;
    bool failed_ = false;
    bool allow_comments_ = true;
    bool allow_single_quotes_ = true;
    bool skip_non_members_ = true;
};

} // namespace Vantor::Data::Json
