/*
 * Turns JSON text into single tokens through Read() or straight into a tree through ReadTree(),
 * both fed by one scanner that keeps one token of lookahead in la_. Lex() consumes structural
 * characters and literals whole. For a string it consumes the opening quote alone and leaves the
 * body to ScanString() or ScanName(), and for a number it records the digits that ReadNumber()
 * converts. That conversion or scan must therefore happen before the next Fetch(). Step() drives
 * the pull side with state_ and stack_, while the Tree functions use recursion instead and collect
 * children in Gather. Errors leave as exceptions.
 */
#include "foundation/json/JsonReader.h"

#include <bit>
#include <cfloat>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <iterator>

#include "foundation/json/JCollection.h"
#include "foundation/json/JsonException.h"

namespace Vantor::Data::Json {

namespace {
// Structural characters and the quote stand for themselves in la_ and 0 is the end of input, so
// these four take their numbers from ParserToken and must not collide with those character codes.
constexpr int kNumber = static_cast<int>(ParserToken::Number);
constexpr int kTrue = static_cast<int>(ParserToken::True);
constexpr int kFalse = static_cast<int>(ParserToken::False);
constexpr int kNull = static_cast<int>(ParserToken::Null);
constexpr int kQuote = '"';

// Codes 9 to 13 include vertical tab and form feed, which standard JSON does not count as white
// space.
inline bool IsSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Works for any string type with push_back. Each continuation byte carries six bits: U+20AC gives
// 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C, so E2 82 AC.
template <class Str>
void AppendUtf8(Str& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // Lone surrogates are kept as three-byte forms so that the writer gives the same escape back.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The character at p as text for error messages (a whole UTF-8 sequence when it is one).
std::string CharacterAt(const char* p, const char* end) {
    const auto c = static_cast<unsigned char>(*p);
    int len = 1;
    // Bare continuation bytes, 0xC0, 0xC1 and bytes from 0xF5 up cannot begin a sequence; they are
    // shown as U+FFFD.
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) len = 3;
    else if (c >= 0xF0 && c <= 0xF4) len = 4;
    else if (c >= 0x80) return "\xEF\xBF\xBD";
    // A sequence cut off by the end of the text must be refused before its continuation bytes are
    // read.
    if (end - p < len) return "\xEF\xBF\xBD";
    for (int i = 1; i < len; ++i)
        if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return "\xEF\xBF\xBD";
    return std::string(p, static_cast<std::size_t>(len));
}
} // namespace

// p_ and end_ point into owned_, so they hold only while owned_ stays where it is; the move
// constructor has to set them anew.
JsonReader::JsonReader(std::string text) : owned_(std::move(text)) {
    p_ = owned_.data();
    end_ = p_ + owned_.size();
}
// The whole stream is drained up front; scanning then works on memory alone.
JsonReader::JsonReader(std::istream& reader)
    : JsonReader(std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>())) {}
// owned_ stays empty here, so the caller's text must outlive the reader and any use of its number
// text.
JsonReader::JsonReader(ViewTag, std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}
JsonReader JsonReader::Over(std::string_view text) { return JsonReader(ViewTag{}, text); }

// A moved string may keep its characters inside the string object itself, so pointers into owned_
// cannot be copied over. They are carried as offsets and rebuilt on the new buffer, while pointers
// into a viewed text are copied as they are.
JsonReader::JsonReader(JsonReader&& o) noexcept
    : owned_(), la_(o.la_), quote_(o.quote_), lex_(o.lex_), stack_(std::move(o.stack_)), state_(o.state_), token_(o.token_),
      num_(o.num_), unsigned_(o.unsigned_), string_(std::move(o.string_)), read_started_(o.read_started_),
      end_of_json_(o.end_of_json_), end_of_input_(o.end_of_input_), failed_(o.failed_), allow_comments_(o.allow_comments_),
      allow_single_quotes_(o.allow_single_quotes_), skip_non_members_(o.skip_non_members_) {
    const char* base = o.owned_.data();
    // The upper bound is inclusive because p_ may stand one past the last character once all text
    // is consumed.
    const bool owns = o.p_ >= base && o.p_ <= base + o.owned_.size() && !o.owned_.empty();
    if (owns) {
        // The offsets must be taken before owned_ is moved, while base still points at the old
        // buffer.
        const auto at = o.p_ - base, ns = o.num_start_ ? o.num_start_ - base : 0,
                   ne = o.num_end_ ? o.num_end_ - base : 0;
        owned_ = std::move(o.owned_);
        const char* nb = owned_.data();
        p_ = nb + at;
        end_ = nb + owned_.size();
        num_start_ = o.num_start_ ? nb + ns : nullptr;
        num_end_ = o.num_end_ ? nb + ne : nullptr;
        number_text_ = num_start_ ? std::string_view(num_start_, static_cast<std::size_t>(num_end_ - num_start_))
                                  : std::string_view();
    } else {
        p_ = o.p_;
        end_ = o.end_;
        num_start_ = o.num_start_;
        num_end_ = o.num_end_;
        number_text_ = o.number_text_;
    }
    o.p_ = o.end_ = nullptr;
}
JsonReader::~JsonReader() = default;

// Step() tests end_of_input_ before anything else, so after this Read() keeps returning false.
void JsonReader::Close() {
    end_of_input_ = true;
    end_of_json_ = true;
}

JsonReaderValue JsonReader::Value() const {
    switch (token_) {
    case JsonToken::PropertyName:
    case JsonToken::String: return string_;
    case JsonToken::Boolean: return num_.b;
    case JsonToken::Int: return num_.i;
    case JsonToken::Long:
        // Both 64-bit kinds share JsonToken::Long; unsigned_ tells which of num_.u and num_.l was
        // set.
        if (unsigned_) return num_.u;
        return num_.l;
    case JsonToken::Float: return num_.f;
    case JsonToken::Double: return num_.d;
    default: return std::monostate{};
    }
}

// ---- scanner -----------------------------------------------------------------------------------
void JsonReader::InvalidCharAt(const char* p) const { throw JsonException::InvalidCharacter(CharacterAt(p, end_)); }
// The end of the text within a token is reported as if it were the character U+FFFF, whereas
// Incomplete() is for text that stops between tokens or inside an open string.
void JsonReader::InvalidEnd() const { throw JsonException::InvalidCharacter("\xEF\xBF\xBF"); }
void JsonReader::Incomplete() const { throw JsonException("Input doesn't evaluate to proper JSON text"); }

void JsonReader::InvalidToken() const {
    switch (la_) {
    case kNumber: throw JsonException::InvalidToken("Number");
    case kTrue: throw JsonException::InvalidToken("True");
    case kFalse: throw JsonException::InvalidToken("False");
    case kNull: throw JsonException::InvalidToken("Null");
    // Structural characters and the quote are named by their decimal code, so an unexpected '}'
    // appears as "125".
    default: throw JsonException::InvalidToken(std::to_string(la_));
    }
}

namespace {
// Skips white space (space and 9..13), sixteen characters at a time where the text allows.
inline const char* SkipSpace(const char* p, const char* end) {
    // The comparison is unsigned so that bytes from 0x80 up, negative where char is signed, count
    // as text and not as space.
    if (p < end && static_cast<unsigned char>(*p) > ' ') return p;
    if (end - p >= 2 && *p == ' ' && static_cast<unsigned char>(p[1]) > ' ') return p + 1; // ": "
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i four = _mm_set1_epi8(4);
    // Subtracting 9 maps the bytes 9..13 to 0..4 and wraps smaller ones round to the top, so one
    // unsigned minimum with 4 tests the range. A space becomes 23 and needs its own comparison.
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i t = _mm_sub_epi8(v, nine);
        const __m128i ctl = _mm_cmpeq_epi8(_mm_min_epu8(t, four), t);
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(ctl, _mm_cmpeq_epi8(v, space))));
        // The lowest clear bit marks the first byte that is not white space; the test just made
        // guarantees that there is one among the low sixteen.
        if (mask != 0xFFFF) return p + __builtin_ctz(~mask);
        p += 16;
    }
#endif
    while (p < end && IsSpace(*p)) ++p;
    return p;
}

// The first quote of the given kind or backslash at or after p, or end.
inline const char* FindStringStop(const char* p, const char* end, char quote) {
#if defined(__SSE2__)
    // Nothing but the quote and the backslash stops the search, so raw control characters such as
    // a line break pass as string content. Bytes of multi-byte UTF-8 characters all have the top
    // bit set and cannot be mistaken for either.
    const __m128i q = _mm_set1_epi8(quote);
    const __m128i bs = _mm_set1_epi8('\\');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned mask =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, q), _mm_cmpeq_epi8(v, bs))));
        if (mask) return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    while (p < end && *p != quote && *p != '\\') ++p;
    return p;
}
} // namespace

void JsonReader::SkipSpaceAndComments() {
    // White space and comments may alternate, so this goes round until it meets the end or a
    // character that is neither.
    while (true) {
        p_ = SkipSpace(p_, end_);
        if (p_ >= end_ || *p_ != '/') return;
        if (!allow_comments_) InvalidCharAt(p_);
        if (p_ + 1 >= end_) InvalidEnd();
        if (p_[1] == '*') {
            const char* q = p_ + 2;
            while (q + 1 < end_ && !(q[0] == '*' && q[1] == '/')) ++q;
            p_ = q + 1 < end_ ? q + 2 : end_;
        } else if (p_[1] == '/') {
            // Only a line feed ends this comment; a carriage return alone does not.
            const void* nl = std::memchr(p_ + 2, '\n', static_cast<std::size_t>(end_ - (p_ + 2)));
            p_ = nl ? static_cast<const char*>(nl) + 1 : end_;
        } else {
            InvalidCharAt(p_ + 1);
        }
    }
}

// Structural characters and string starts, nearly every token, without a call; the rest in LexRest.
inline int JsonReader::Lex() {
    const char* p = p_;
    if (p < end_ && static_cast<unsigned char>(*p) <= ' ') p = SkipSpace(p, end_);
    if (p < end_) {
        const char c = *p;
        switch (c) {
        case '{': case '}': case '[': case ']': case ':': case ',':
            p_ = p + 1;
            return c;
        case '"':
            quote_ = '"';
            p_ = p + 1;
            return kQuote;
        case '-': case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
            // LexNumber() starts from p_, so the position behind the skipped space has to be
            // stored first.
            p_ = p;
            return LexNumber();
        default: break;
        }
    }
    p_ = p;
    return LexRest();
}

int JsonReader::LexRest() {
    SkipSpaceAndComments();
    if (p_ >= end_) return 0;
    const char c = *p_;
    switch (c) {
    case '{': case '}': case '[': case ']': case ':': case ',':
        ++p_;
        return c;
    case '"':
        quote_ = '"';
        ++p_;
        return kQuote;
    case '\'':
        if (!allow_single_quotes_) InvalidCharAt(p_);
        quote_ = '\'';
        ++p_;
        return kQuote;
    case 't': return LexLiteral("true", kTrue);
    case 'f': return LexLiteral("false", kFalse);
    case 'n': return LexLiteral("null", kNull);
    default:
        if (c == '-' || IsDigit(c)) return LexNumber();
        InvalidCharAt(p_);
    }
}

// p_ moves along with the word, so the error names the first character that differs: "trve"
// reports 'v'. What follows the word is left to the next token, so in "truex" the x fails there.
int JsonReader::LexLiteral(const char* word, int token) {
    for (const char* w = word; *w; ++w, ++p_) {
        if (p_ >= end_) InvalidEnd();
        if (*p_ != *w) InvalidCharAt(p_);
    }
    return token;
}

namespace {
// Eight ASCII digits at once (the usual SWAR test and conversion).
inline bool EightDigits(const char* p) {
    // A digit byte has high nibble 3 and keeps it when 6 is added. '9' is 0x39 and becomes 0x3F,
    // while ':' is 0x3A and becomes 0x40. The two nibbles are packed into one byte, which must
    // read 0x33 for all eight.
    uint64_t v;
    std::memcpy(&v, p, 8);
    return (((v & 0xF0F0F0F0F0F0F0F0ull) | (((v + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) ==
            0x3333333333333333ull);
}
inline uint64_t EightDigitsValue(uint64_t v) {
    // Expects the first character in the lowest byte, as a little-endian load gives it. For
    // "12345678" the second step leaves 12, 34, 56 and 78 in alternate bytes. The products then
    // add up, in the upper half, to 12 * 1000000 + 34 * 10000 + 56 * 100 + 78.
    v -= 0x3030303030303030ull;
    v = (v * 10) + (v >> 8);
    v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
        32;
    return v;
}
inline uint64_t EightDigitsValue(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return EightDigitsValue(v);
}
constexpr uint64_t kPow10Int[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
                                  100000000ull};


// The run of up to eight digits at p: how many, and their value. Eight bytes are read at once
// where the text has them.
inline int DigitRun(const char* p, const char* end, uint64_t& value) {
    if (end - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
        // With the top bits cleared no byte exceeds 0x7F, and 0x7F + 0x50 stays below 0x100, so
        // the additions below cannot carry into the next byte.
        const uint64_t low7 = w & ~kHigh;
        // Per byte, no carries across: at least '0', and at least '9' + 1.
        const uint64_t geZero = (low7 + kOnes * (0x80 - '0')) & kHigh;
        const uint64_t gtNine = (low7 + kOnes * (0x80 - '9' - 1)) & kHigh;
        // The ~w term rejects bytes whose own top bit was set: 0xB1 would otherwise pass as '1'
        // after masking.
        const uint64_t notDigit = ~(geZero & ~gtNine & ~w) & kHigh;
        const int n = notDigit ? __builtin_ctzll(notDigit) / 8 : 8;
        // An empty run must leave here, because the shift below would be by 64 bits, which is
        // undefined.
        if (n == 0) {
            value = 0;
            return 0;
        }
        // Shifted up to the word's top with '0' bytes below: the same value as n digits.
        if (n < 8) w = (w << (8 * (8 - n))) | (0x3030303030303030ull >> (8 * n));
        // For "12," followed by more text, n is 2 and w now reads as "00000012", which gives 12.
        value = EightDigitsValue(w);
        return n;
    }
    // Fewer than eight bytes remain, so an eight-byte load would pass the end of the text.
    int n = 0;
    uint64_t v = 0;
    for (; n < 8 && p + n < end && IsDigit(p[n]); ++n) v = v * 10 + static_cast<uint64_t>(p[n] - '0');
    value = v;
    return n;
}

} // namespace

int JsonReader::LexNumber() {
    // Scans and, on the way, gathers the first 19 significant digits and the decimal exponent.
    const char* p = p_;
    const char* const end = end_;
    const char* s = p;
    // The magnitude is m * 10^exp, with sig digits held in m: 12.5 gives m = 125, sig = 3, exp =
    // -1. Nineteen digits are the most that fit a 64-bit unsigned integer whatever they are. Later
    // integer digits raise exp by one each, and later fraction digits are dropped.
    uint64_t m = 0;
    int sig = 0;
    int exp = 0;
    bool floating = false;
    bool expDigits = true;
    // Both calls throw, so code after a failed check may rely on p being inside the text.
    auto fail = [&](const char* at) {
        p_ = at;
        if (at >= end) InvalidEnd();
        InvalidCharAt(at);
    };
    if (*p == '-') {
        ++p;
        if (p >= end || !IsDigit(*p)) fail(p);
    }
    // A leading zero stands alone, so "01" fails at the 1. It is not counted in sig: 0.25 gives m
    // = 25, sig = 2 and exp = -2.
    if (*p == '0') {
        ++p;
        if (p >= end || IsDigit(*p)) fail(p);
    } else {
        for (; p < end && IsDigit(*p); ++p) {
            if (sig < 19) {
                m = m * 10 + static_cast<uint64_t>(*p - '0');
                ++sig;
            } else {
                ++exp;
            }
        }
        // A number is complete only once a character follows it. Digits that run into the end of
        // the text give the end token 0, which within a container becomes the incomplete-text
        // error.
        if (p >= end) {
            p_ = p;
            return 0;
        }
    }
    if (*p == '.') {
        floating = true;
        ++p;
        if (p >= end || !IsDigit(*p)) fail(p);
        // m is 0 here only when the integer part is 0. For 0.005 the two zeros bring exp to -2,
        // and the 5 then brings it to -3.
        if (m == 0)
            for (; p < end && *p == '0'; ++p) --exp; // leading zeros are not significant
        // The limit of 11 leaves room for eight more digits within the 19.
        while (sig <= 11 && end - p >= 8 && EightDigits(p)) {
            m = m * 100000000ull + EightDigitsValue(p);
            sig += 8;
            exp -= 8;
            p += 8;
        }
        // Past the leading zeros every digit is significant; the rest of the first 19 in one run.
        if (sig < 19) {
            // One run is enough: either fewer than eight digits are left, or sig is already 12 or
            // more and at most seven are wanted.
            uint64_t v;
            int n = DigitRun(p, end, v);
            const int take = n < 19 - sig ? n : 19 - sig;
            // Digits beyond the nineteenth are cut from the run's value: with sig = 16 and a run
            // of "12345678", take is 3 and 12345678 / 100000 leaves 123.
            if (take < n) v /= kPow10Int[n - take];
            m = m * kPow10Int[take] + v;
            sig += take;
            exp -= take;
            p += take;
        }
        while (p < end && IsDigit(*p)) ++p;
        if (p >= end) {
            p_ = p;
            return 0;
        }
    }
    if (*p == 'e' || *p == 'E') {
        floating = true;
        ++p;
        if (p >= end) fail(p);
        bool eneg = false;
        if (*p == '+' || *p == '-') eneg = *p++ == '-';
        else if (!IsDigit(*p)) fail(p);
        // A sign without digits, as in "1e+", is let through with expDigits false; FastNumber()
        // then declines it and ReadNumberExactly() decides its value.
        expDigits = p < end && IsDigit(*p);
        // x stops growing once it reaches 100000, so a very long exponent cannot overflow an int.
        // Leading zeros do not count towards that: "1e0005" still gives 5.
        int x = 0;
        for (; p < end && IsDigit(*p); ++p)
            if (x < 100000) x = x * 10 + (*p - '0');
        if (p >= end) {
            p_ = p;
            return 0;
        }
        exp += eneg ? -x : x;
    }
    num_start_ = s;
    num_end_ = p;
    lex_.m = m;
    lex_.sig = sig;
    lex_.exp = exp;
    lex_.floating = floating;
    lex_.expDigits = expDigits;
    const char c = *p;
    // Each path that met the end of the text has returned or thrown, so *p can be read. A number
    // must be followed by white space, which is consumed, or by a comma or closing bracket, which
    // is left for the next token.
    if (IsSpace(c)) {
        p_ = p + 1;
        return kNumber;
    }
    p_ = p;
    if (c == ',' || c == ']' || c == '}') return kNumber;
    InvalidCharAt(p);
}

// Expects p_ just behind the opening quote and leaves it behind the closing one.
void JsonReader::ScanName(JTokenName& out) {
    const char* stop = FindStringStop(p_, end_, quote_);
    if (stop < end_ && *stop == quote_) {
        const std::size_t n = static_cast<std::size_t>(stop - p_);
        // The condition counts the text left from p_, not the length of the name, so a short name
        // near the end of the text takes the plain Assign().
        if (end_ - p_ >= 16) out.AssignPadded(p_, n);
        else out.Assign(std::string_view(p_, n));
        p_ = stop + 1;
        return;
    }
    // A name with an escape, or without a closing quote, is decoded through string_, which
    // overwrites what string_ held.
    ScanString(string_);
    out.Assign(string_);
}

// Expects p_ just behind the opening quote, with quote_ telling which kind closes the string.
// Escapes are decoded in string_ alone: other targets scan into it and copy the result, so that
// path overwrites string_. Since p_ has not moved by then, the inner call starts again at the
// first character.
template <class Str>
void JsonReader::ScanString(Str& out) {
    const char q = quote_;
    {
        // Most strings hold no escape: one copy at their exact size.
        const char* stop = FindStringStop(p_, end_, q);
        if (stop < end_ && *stop == q) {
            out.assign(p_, static_cast<std::size_t>(stop - p_));
            p_ = stop + 1;
            return;
        }
    }
    if constexpr (!std::is_same_v<Str, std::string>) {
        ScanString(string_);
        out.assign(string_.data(), string_.size());
        return;
    } else if (&out != &string_) {
        ScanString(string_);
        out.assign(string_);
        return;
    }
    out.clear();
    while (true) {
        // Text between escapes is appended in whole runs, not character by character.
        const char* run = p_;
        p_ = FindStringStop(p_, end_, q);
        out.append(run, static_cast<std::size_t>(p_ - run));
        if (p_ >= end_) Incomplete();
        if (*p_ == q) {
            ++p_;
            return;
        }
        ++p_; // backslash
        if (p_ >= end_) InvalidEnd();
        const char e = *p_++;
        switch (e) {
        // Either quote may be escaped, whichever kind encloses the string.
        case '"': case '\'': case '/': case '\\': out.push_back(e); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
            uint32_t unit = 0;
            for (int i = 0; i < 4; ++i) {
                if (p_ >= end_) Incomplete();
                const int h = HexValue(*p_);
                if (h < 0) InvalidCharAt(p_);
                unit = unit * 16 + static_cast<uint32_t>(h);
                ++p_;
            }
            // A high surrogate directly followed by an escaped low one is one character.
            if (unit >= 0xD800 && unit <= 0xDBFF && end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
                uint32_t low = 0;
                bool ok = true;
                for (int i = 2; i < 6; ++i) {
                    const int h = HexValue(p_[i]);
                    if (h < 0) {
                        // A bad digit is not reported here. The next round of the loop meets this
                        // escape again and names the offending character itself.
                        ok = false;
                        break;
                    }
                    low = low * 16 + static_cast<uint32_t>(h);
                }
                if (ok && low >= 0xDC00 && low <= 0xDFFF) {
                    p_ += 6;
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
            }
            AppendUtf8(out, unit);
            break;
        }
        default: InvalidCharAt(p_ - 1);
        }
    }
}

namespace {
// 10^22 is the largest power of ten that a double holds exactly, hence the exponent limit of 22 in
// FastNumber(). The negative powers below are, apart from 1, rounded to the nearest double.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double kNegPow10[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9,  1e-10, 1e-11,
                                1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
} // namespace

// The common numbers without the general parser: integers of up to 18 digits, and fractions whose
// first 19 significant digits and exponent give a double within a few units of the exact value.
// Such a double rounds to the correctly rounded single unless it sits next to a point halfway
// between two singles, which is left to the general parser.
inline bool JsonReader::FastNumber() {
    const bool neg = *num_start_ == '-';
    const uint64_t m = lex_.m;
    if (!lex_.floating) {
        // Up to 18 digits m holds the whole integer and fits a signed 64-bit value with either
        // sign, so exp needs no look.
        if (lex_.sig > 18) return false;
        const int64_t v = neg ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
        // Integers take the narrowest kind that holds them: 2147483647 is an Int and 2147483648 a
        // Long.
        if (v >= INT32_MIN && v <= INT32_MAX) {
            token_ = JsonToken::Int;
            num_.i = static_cast<int32_t>(v);
        } else {
            token_ = JsonToken::Long;
            num_.l = v;
        }
        return true;
    }
    if (!lex_.expDigits) return false; // an exponent sign without digits: the general rules decide
    // The exponent cannot change a zero, so "0e999" is settled before the range test below. The
    // sign is kept.
    if (m == 0) {
        token_ = JsonToken::Float;
        num_.f = neg ? -0.0f : 0.0f;
        return true;
    }
    const int exp = lex_.exp;
    if (exp < -22 || exp > 22) return false;
    // A multiply by the nearest double to a negative power adds at most a few units of error,
    // well inside the margin below, and costs a fraction of a divide.
    double d = static_cast<double>(m);
    d = exp < 0 ? d * kNegPow10[-exp] : d * kPow10[exp];
    // Values outside the normal range of a single need the exact route, which may choose a Double
    // for them.
    if (!(d >= FLT_MIN && d <= FLT_MAX)) return false;
    // A single drops the low 29 fraction bits of a double, so 2^28 in them marks the point halfway
    // between two singles. 16777217.0 lies there, between 16777216 and 16777218, and is declined.
    // For 0.1 the distance is over a hundred million units, so the small error in d cannot change
    // the rounding.
    const uint64_t low = std::bit_cast<uint64_t>(d) & ((uint64_t(1) << 29) - 1);
    const uint64_t half = uint64_t(1) << 28;
    if ((low > half ? low - half : half - low) <= 8) return false;
    token_ = JsonToken::Float;
    num_.f = static_cast<float>(neg ? -d : d);
    return true;
}

// Must run before the next Fetch(), which may lex another number over num_start_, num_end_ and
// lex_. The results in token_, num_ and number_text_ outlast that. unsigned_ is cleared here
// because FastNumber() does not touch it.
inline void JsonReader::ReadNumber() {
    number_text_ = std::string_view(num_start_, static_cast<std::size_t>(num_end_ - num_start_));
    unsigned_ = false;
    if (!FastNumber()) ReadNumberExactly();
}

// Tries the kinds in a fixed order, and each must consume the whole text. Those with a fraction or
// exponent try a single, then a double. Integers try 32 bits, signed 64, unsigned 64 and then a
// double.
void JsonReader::ReadNumberExactly() {
    const char* s = num_start_;
    const char* e = num_end_;
    const bool floating = lex_.floating;
    if (floating) {
        float f;
        auto r = std::from_chars(s, e, f);
        if (r.ptr == e) {
            // A single holds the value unless it is beyond the single's normal range; a subnormal
            // single would keep only a few of its digits.
            if (r.ec == std::errc() && std::isfinite(f) && (f == 0 || std::fabs(f) >= FLT_MIN)) {
                token_ = JsonToken::Float;
                num_.f = f;
                return;
            }
            if (DoubleNumber(s, e)) return;
        }
    }
    // Text with a fraction or exponent cannot match below, because integer parsing stops at the
    // '.' or 'e' and so does not reach e.
    int32_t i;
    auto ri = std::from_chars(s, e, i);
    if (ri.ec == std::errc() && ri.ptr == e) {
        token_ = JsonToken::Int;
        num_.i = i;
        return;
    }
    int64_t l;
    auto rl = std::from_chars(s, e, l);
    if (rl.ec == std::errc() && rl.ptr == e) {
        token_ = JsonToken::Long;
        num_.l = l;
        return;
    }
    // Takes 9223372036854775808 up to 18446744073709551615; a minus sign makes the unsigned parse
    // fail.
    uint64_t u;
    auto ru = std::from_chars(s, e, u);
    if (ru.ec == std::errc() && ru.ptr == e) {
        token_ = JsonToken::Long;
        num_.u = u;
        unsigned_ = true;
        return;
    }
    // An integer beyond 64 bits reads as the nearest double.
    if (!floating && DoubleNumber(s, e, true)) return;
    // An exponent sign without digits ("1e+") is taken as 0.
    token_ = JsonToken::Int;
    num_.i = 0;
}

// The whole text as a double (a single where that holds it, unless it is an integer's text): true with
// the token set, false when it is not one number text. Beyond the double range is an error rather
// than any value; below it, the value is the signed zero.
bool JsonReader::DoubleNumber(const char* s, const char* e, bool integer) {
    double d;
    auto rd = std::from_chars(s, e, d);
    if (rd.ptr != e) return false;
    if (rd.ec == std::errc()) {
        // The integer flag keeps a Double even where a single has the range: 20000000000000000000
        // becomes a Double, not a Float.
        if (integer || std::fabs(d) > FLT_MAX || (d != 0 && std::fabs(d) < FLT_MIN)) {
            token_ = JsonToken::Double;
            num_.d = d;
        } else {
            token_ = JsonToken::Float;
            num_.f = static_cast<float>(d);
        }
        return true;
    }
    if (rd.ec != std::errc::result_out_of_range) return false;
    // The parser reports too large and too small with the same code, so the digits gathered by
    // LexNumber() tell them apart. 1e-400 has exp + sig - 1 = -400 and reads as zero, while 1e400
    // has 400 and throws.
    if (lex_.exp + lex_.sig - 1 < 0) {  // the first digit's decimal exponent: below 1, too small
        token_ = JsonToken::Float;
        num_.f = *s == '-' ? -0.0f : 0.0f;
        return true;
    }
    throw JsonException("Number " + std::string(s, e) + " is beyond the range of a double");
}

// ---- grammar -----------------------------------------------------------------------------------
void JsonReader::Open(bool array) {
    // Tested before the push, so MaxDepth containers may be open at once and the next one is
    // refused.
    if (stack_.size() >= static_cast<std::size_t>(MaxDepth))
        throw JsonException("Input nests objects and arrays deeper than " + std::to_string(MaxDepth) + " levels");
    stack_.push_back(array);
    token_ = array ? JsonToken::ArrayStart : JsonToken::ObjectStart;
    state_ = array ? State::ArrFirst : State::ObjFirst;
}

// stack_ holds true for an array and false for an object. Once the closed one is popped, the new
// top tells how to go on in the parent, where the whole container counts as one finished value.
void JsonReader::CloseContainer() {
    token_ = stack_.back() ? JsonToken::ArrayEnd : JsonToken::ObjectEnd;
    stack_.pop_back();
    if (stack_.empty()) {
        state_ = State::End;
        end_of_json_ = true;
    } else {
        state_ = stack_.back() ? State::ArrNext : State::ObjNext;
    }
}

bool JsonReader::Name() {
    // The lookahead has consumed just the opening quote, so the name must be scanned before
    // Fetch() moves on.
    ScanString(string_);
    token_ = JsonToken::PropertyName;
    state_ = State::Colon;
    Fetch();
    return true;
}

// "after" is the state that follows a scalar. A container sets its own state in Open(), and
// CloseContainer() later finds the same follow-up state from stack_.
bool JsonReader::Value(State after) {
    switch (la_) {
    case '{': Open(false); break;
    case '[': Open(true); break;
    case kQuote:
        ScanString(string_);
        token_ = JsonToken::String;
        state_ = after;
        break;
    case kNumber:
        ReadNumber();
        state_ = after;
        break;
    case kTrue:
    case kFalse:
        token_ = JsonToken::Boolean;
        num_.b = la_ == kTrue;
        state_ = after;
        break;
    case kNull:
        token_ = JsonToken::Null;
        state_ = after;
        break;
    default: InvalidToken();
    }
    // The value is already stored, so la_ may be replaced. A bad character behind a value is
    // therefore reported by the Read() of that value, not by the next one.
    Fetch();
    return true;
}

bool JsonReader::Read() {
    try {
        return Step();
    } catch (...) {
        failed_ = true;
        throw;
    }
}

bool JsonReader::Step() {
    if (end_of_input_) return false;
    // The previous call closed a top-level container; starting over in State::Text lets several
    // top-level values follow one another in the text.
    if (end_of_json_) {
        end_of_json_ = false;
        state_ = State::Text;
    }
    token_ = JsonToken::None;
    // The first token is fetched here because the constructors lex nothing, so the comment and
    // quote settings in force at the first Read() apply to it.
    if (!read_started_) {
        read_started_ = true;
        Fetch();
    }
    // Commas and colons are not tokens for the caller: they change state_, fetch and go round
    // again, while real tokens return.
    while (true) {
        // The end of the text is valid only between top-level values.
        if (la_ == 0) {
            if (state_ == State::Text || state_ == State::End) {
                Close();
                return false;
            }
            Incomplete();
        }
        switch (state_) {
        case State::Text:
            if (la_ == '{' || la_ == '[') {
                Open(la_ == '[');
                Fetch();
                return true;
            }
            // InvalidToken() throws on every path, so no case here runs on into the next.
            InvalidToken();
        case State::ObjFirst:
            if (la_ == '}') {
                CloseContainer();
                Fetch();
                return true;
            }
            if (la_ == kQuote) return Name();
            InvalidToken();
        // Reached after a comma, where a closing brace is not accepted: {"a":1,} is an error,
        // although {} is not.
        case State::ObjName:
            if (la_ == kQuote) return Name();
            InvalidToken();
        case State::Colon:
            if (la_ != ':') InvalidToken();
            state_ = State::ObjValue;
            Fetch();
            continue;
        case State::ObjValue: return Value(State::ObjNext);
        case State::ObjNext:
            if (la_ == ',') {
                state_ = State::ObjName;
                Fetch();
                continue;
            }
            if (la_ == '}') {
                CloseContainer();
                Fetch();
                return true;
            }
            InvalidToken();
        case State::ArrFirst:
            if (la_ == ']') {
                CloseContainer();
                Fetch();
                return true;
            }
            return Value(State::ArrNext);
        // After a comma a value must follow; Value() refuses a ']' here, so [1,] is an error.
        case State::ArrValue: return Value(State::ArrNext);
        case State::ArrNext:
            if (la_ == ',') {
                state_ = State::ArrValue;
                Fetch();
                continue;
            }
            if (la_ == ']') {
                CloseContainer();
                Fetch();
                return true;
            }
            InvalidToken();
        case State::End: // a following top-level value
            state_ = State::Text;
            continue;
        }
    }
}

// ---- tree building -----------------------------------------------------------------------------
namespace {
// Children are gathered on a per-thread stack of their shares, so each container is allocated once
// at its size and takes them over in one move.
thread_local std::vector<JToken*> t_gathered;

// Owns the entries of the shared stack from base_ up. Nested containers stack above their parents
// and must end in reverse order: for [1,[2,3]] the inner Gather starts at 1 above the outer base,
// hands over 2 and 3, and shrinks the stack before the outer one pushes the finished array.
class Gather {
public:
    Gather() : s_(t_gathered), base_(s_.size()) {}
    Gather(const Gather&) = delete;
    Gather& operator=(const Gather&) = delete;
    // When an exception ends the parse, the shares gathered so far are still owned here and are
    // given up one by one. Shrinking the stack allocates nothing.
    ~Gather() {
        if (!handed_)
            for (std::size_t i = base_; i < s_.size(); ++i) s_[i]->Release();
        s_.resize(base_);
    }
    void Push(JRef<JToken>&& t) { Push(t.release()); }
    // Takes over the share t.
    void Push(JToken* t) {
        // Growth is done apart from push_back() because it can fail, and t's share would then have
        // no owner. With room reserved, the push itself cannot throw.
        if (s_.size() == s_.capacity()) [[unlikely]] {
            try {
                s_.reserve(s_.size() * 2 + 64);
            } catch (...) {
                t->Release();
                throw;
            }
        }
        s_.push_back(t);
    }
    // A named member: the name moves into the value token.
    void Push(JTokenName&& name, JToken* t) {
        detail::TokenAccess::TakeName(*t, std::move(name));
        Push(t);
    }
    void Push(JTokenName&& name, JRef<JToken>&& t) { Push(std::move(name), t.release()); }
    JToken* Array() {
        JArray* a = new JArray();
        a->InitShare();
        // hold gives the new array up again if Adopt() throws.
        JRef<JArray> hold = JRef<JArray>::Adopt(a);
        handed_ = true; // the array owns the shares from here on, even if taking them fails
        a->Adopt(s_.data() + base_, s_.size() - base_);
        return hold.release();
    }
    JToken* Object() {
        JObject* o = new JObject();
        o->InitShare();
        JRef<JObject> hold = JRef<JObject>::Adopt(o);
        handed_ = true;
        // The names already sit inside the value tokens, so the pointers alone are passed on.
        o->AdoptNamed(s_.data() + base_, s_.size() - base_);
        return hold.release();
    }

private:
    std::vector<JToken*>& s_;
    std::size_t base_;
    // True once a container has taken over the shares; the destructor then just shortens the stack
    // and must not release them again.
    bool handed_ = false;
};
} // namespace

// Builds the value at the reader's current token and leaves the reader on that value's last token,
// which for a container is its end token. A null result means that no value starts here, as with a
// name or an end token.
JRef<JToken> JToken::FromReader(JsonReader& r) {
    switch (r.Token()) {
    case JsonToken::Null: return MakeJ<JNull>();
    case JsonToken::String: return MakeJ<JString>(std::string_view(r.StringValue()));
    case JsonToken::Boolean: return MakeJ<JBool>(r.BoolValue());
    case JsonToken::Int: return MakeJ<JInt>(r.IntValue());
    case JsonToken::Float: return MakeJ<JFloat>(r.FloatValue());
    case JsonToken::Double: return MakeJ<JDouble>(r.DoubleValue());
    case JsonToken::Long:
        // The tree stores signed 64-bit integers, so 9223372036854775808, which the reader itself
        // can deliver, is refused here.
        if (r.IsUnsignedLong())
            throw JsonException("Integer " + std::string(r.NumberText()) +
                                " is beyond the signed 64-bit range of a JSON tree");
        return MakeJ<JLong>(r.LongValue());
    case JsonToken::ArrayStart: {
        Gather items;
        while (r.Read() && r.Token() != JsonToken::ArrayEnd) {
            auto item = FromReader(r);
            if (!item) break;
            items.Push(std::move(item));
        }
        return JRef<JToken>::Adopt(items.Array());
    }
    case JsonToken::ObjectStart: {
        Gather members;
        while (r.Read() && r.Token() != JsonToken::ObjectEnd) {
            // The name has to be built before the next Read(), which scans a string value into the
            // same string_.
            JTokenName name(r.StringValue());
            if (!r.Read()) break;
            auto value = FromReader(r);
            if (!value) break;
            members.Push(std::move(name), std::move(value));
        }
        return JRef<JToken>::Adopt(members.Object());
    }
    default: return nullptr;
    }
}

// The reader only views text, so text has to stay valid for the length of this call. Text with
// nothing but white space gives a null result.
JRef<JToken> JToken::Parse(std::string_view text) { return JsonReader::Over(text).ReadTree(); }

// ---- direct tree building ----------------------------------------------------------------------
// A recursive descent over the same scanner. Every place that needs a token first reports the end
// of input as incomplete text, then an unexpected token by name, as the pull reader does.
inline void JsonReader::CheckDepth(int depth) const {
    // depth counts the container being opened, with the outermost as 1, so the limit equals the
    // one in Open().
    if (depth > MaxDepth) [[unlikely]]
        throw JsonException("Input nests objects and arrays deeper than " + std::to_string(MaxDepth) + " levels");
}

// Reads one top-level value, which must be an object or an array. Building it also lexes the token
// behind it, so "[1] x" throws, while in "[1] [2]" the second array is left unread.
JRef<JToken> JsonReader::ReadTree() {
    read_started_ = true;
    Fetch();
    if (la_ == 0) {
        Close();
        return nullptr;
    }
    if (la_ != '{' && la_ != '[') InvalidToken();
    // TreeValue() returns a plain pointer that carries one share, which Adopt() takes over.
    return JRef<JToken>::Adopt(TreeValue(0));
}

namespace {
// A new token with its first share, held by the caller as a plain pointer.
template <class T, class... A>
JToken* NewToken(A&&... args) {
    T* t = new T(std::forward<A>(args)...);
    t->InitShare();
    return t;
}
} // namespace

inline JToken* JsonReader::TreeNumber() {
    ReadNumber();
    // Fetch() comes after ReadNumber() has used the lexed digits and before the token is created.
    // A plain pointer has no owner yet, so an error in the next token would otherwise leak it.
    Fetch();
    switch (token_) {
    case JsonToken::Int: return NewToken<JInt>(num_.i);
    case JsonToken::Float: return NewToken<JFloat>(num_.f);
    case JsonToken::Double: return NewToken<JDouble>(num_.d);
    default:
        if (unsigned_)
            throw JsonException("Integer " + std::string(number_text_) +
                                " is beyond the signed 64-bit range of a JSON tree");
        return NewToken<JLong>(num_.l);
    }
}

// Expects la_ on the value's first token and leaves it on the token behind the value. Scalars
// fetch before they allocate, for the same reason as in TreeNumber().
JToken* JsonReader::TreeValue(int depth) {
    if (la_ == 0) Incomplete();
    switch (la_) {
    case '{': return TreeObject(depth + 1);
    case '[': return TreeArray(depth + 1);
    case kQuote: {
        JText text;
        ScanString(text);
        Fetch();
        return NewToken<JString>(std::move(text));
    }
    case kNumber: return TreeNumber();
    case kTrue: Fetch(); return NewToken<JBool>(true);
    case kFalse: Fetch(); return NewToken<JBool>(false);
    case kNull: Fetch(); return NewToken<JNull>();
    default: InvalidToken();
    }
}

JToken* JsonReader::TreeArray(int depth) {
    CheckDepth(depth);
    Fetch();
    Gather items;
    if (la_ == 0) Incomplete();
    if (la_ != ']') {
        while (true) {
            // Numbers, the bulk of large arrays, without the general call.
            items.Push(la_ == kNumber ? TreeNumber() : TreeValue(depth));
            if (la_ == 0) Incomplete();
            if (la_ == ',') {
                // The loop goes straight on to a value, so a ']' behind a comma is refused as an
                // unexpected token.
                Fetch();
                continue;
            }
            if (la_ == ']') break;
            InvalidToken();
        }
    }
    // Fetching before Array() leaves the items with Gather, which releases them if the next token
    // is bad.
    Fetch();
    return items.Array();
}

JToken* JsonReader::TreeObject(int depth) {
    CheckDepth(depth);
    Fetch();
    Gather members;
    if (la_ == 0) Incomplete();
    if (la_ != '}') {
        while (true) {
            if (la_ != kQuote) InvalidToken();
            // Each level keeps its own name, since nested objects scan theirs while this member's
            // value is being built.
            JTokenName name;
            ScanName(name);
            Fetch();
            if (la_ == 0) Incomplete();
            if (la_ != ':') InvalidToken();
            Fetch();
            members.Push(std::move(name), TreeValue(depth));
            if (la_ == 0) Incomplete();
            if (la_ == ',') {
                Fetch();
                // Checked here because the top of the loop would report the end of the text as an
                // unexpected token instead of incomplete input.
                if (la_ == 0) Incomplete();
                continue;
            }
            if (la_ == '}') break;
            InvalidToken();
        }
    }
    Fetch();
    return members.Object();
}

} // namespace Vantor::Data::Json
