#include "foundation/json/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <new>
#include <ostream>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/json/JCollection.h"
#include "foundation/json/JsonException.h"
#include "foundation/json/JsonNumberText.h"

namespace Vantor::Data::Json {

namespace {
constexpr std::size_t kStreamChunk = 16 * 1024;
constexpr char kHex[] = "0123456789ABCDEF";

// Decodes one UTF-8 sequence (lone surrogates encoded as three bytes are accepted, so a text read
// from a \uD800 escape writes back the same escape). Returns 0xFFFD and length 1 for a bad byte.
uint32_t DecodeUtf8(const unsigned char* s, const unsigned char* end, int& len) {
    const unsigned char c = s[0];
    auto cont = [&](int i) { return s + i < end && (s[i] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF && cont(1)) {
        len = 2;
        return ((c & 0x1Fu) << 6) | (s[1] & 0x3Fu);
    }
    if (c >= 0xE0 && c <= 0xEF && cont(1) && cont(2)) {
        const uint32_t cp = ((c & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
        if (cp >= 0x800) {
            len = 3;
            return cp;
        }
    }
    if (c >= 0xF0 && c <= 0xF4 && cont(1) && cont(2) && cont(3)) {
        const uint32_t cp =
            ((c & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            len = 4;
            return cp;
        }
    }
    len = 1;
    return 0xFFFD;
}

char* Escape(char* o, uint32_t unit) {
    o[0] = '\\';
    o[1] = 'u';
    o[2] = kHex[(unit >> 12) & 15];
    o[3] = kHex[(unit >> 8) & 15];
    o[4] = kHex[(unit >> 4) & 15];
    o[5] = kHex[unit & 15];
    return o + 6;
}

// Length of the leading run that needs no escape: printable ASCII other than quote and backslash.
inline std::size_t PlainRun(const unsigned char* p, const unsigned char* end) {
    const unsigned char* const start = p;
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi8(32);
    const __m128i del = _mm_set1_epi8(127);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i bs = _mm_set1_epi8('\\');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Signed: bytes from 128 up count as negative, so one compare finds them and the controls.
        const __m128i bad = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, below), _mm_cmpeq_epi8(v, del)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, bs)));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(bad));
        if (mask) return static_cast<std::size_t>(p - start) + static_cast<unsigned>(__builtin_ctz(mask));
        p += 16;
    }
#endif
    // Eight at a time (most names are shorter than sixteen): the lowest flagged byte is the first
    // one that needs an escape, as the borrows of the zero-byte test only reach upward.
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    auto zeroByte = [](uint64_t x) { return (x - kOnes) & ~x & kHigh; };
    while (end - p >= 8) {
        uint64_t x;
        std::memcpy(&x, p, 8);
        const uint64_t bad = ((x - kOnes * 0x20) & ~x & kHigh) | (x & kHigh) | zeroByte(x ^ (kOnes * 0x7F)) |
                             zeroByte(x ^ (kOnes * '"')) | zeroByte(x ^ (kOnes * '\\'));
        if (bad) return static_cast<std::size_t>(p - start) + static_cast<unsigned>(__builtin_ctzll(bad)) / 8;
        p += 8;
    }
    while (p < end && *p >= 32 && *p <= 126 && *p != '"' && *p != '\\') ++p;
    return static_cast<std::size_t>(p - start);
}

// A floating value's text keeps a decimal point or an exponent, so that it reads back as floating;
// o has room for two more bytes.
std::size_t KeepFloating(char* o, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (o[i] == '.' || o[i] == 'E') return n;
    o[n] = '.';
    o[n + 1] = '0';
    return n + 2;
}
} // namespace

namespace detail {
char* QuotedText(char* o, std::string_view s) {
    *o++ = '"';
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const std::size_t run = PlainRun(p, end);
        std::memcpy(o, p, run);
        o += run;
        p += run;
        if (p >= end) break;
        const unsigned char c = *p++;
        switch (c) {
        case '"': *o++ = '\\'; *o++ = '"'; continue;
        case '\\': *o++ = '\\'; *o++ = '\\'; continue;
        case 8: *o++ = '\\'; *o++ = 'b'; continue;
        case 9: *o++ = '\\'; *o++ = 't'; continue;
        case 10: *o++ = '\\'; *o++ = 'n'; continue;
        case 12: *o++ = '\\'; *o++ = 'f'; continue;
        case 13: *o++ = '\\'; *o++ = 'r'; continue;
        default: break;
        }
        if (c < 0x80) {
            o = Escape(o, c);
            continue;
        }
        int len = 1;
        const uint32_t cp = DecodeUtf8(p - 1, end, len);
        p += len - 1;
        if (cp >= 0x10000) {
            const uint32_t v = cp - 0x10000;
            o = Escape(o, 0xD800 + (v >> 10));
            o = Escape(o, 0xDC00 + (v & 0x3FF));
        } else {
            o = Escape(o, cp);
        }
    }
    *o++ = '"';
    return o;
}
} // namespace detail

JsonWriter::JsonWriter() : has_own_(true) {
    ctx_stack_.reserve(16);
    ctx_stack_.push_back(Context{});
    context_ = &ctx_stack_.back();
}
JsonWriter::JsonWriter(std::string& buffer) : outside_(&buffer) {
    ctx_stack_.push_back(Context{});
    context_ = &ctx_stack_.back();
}
JsonWriter::JsonWriter(std::ostream& sink) : stream_(&sink) {
    ctx_stack_.push_back(Context{});
    context_ = &ctx_stack_.back();
}
JsonWriter::~JsonWriter() {
    try {
        Flush();
    } catch (...) {
    }
}

void JsonWriter::Grow(std::size_t n) {
    buf_.resize(std::max({buf_.size() * 2, len_ + n, std::size_t(256)}));
}

void JsonWriter::Flush() {
    if (has_own_ || len_ == 0) return;
    if (outside_) outside_->append(buf_.data(), len_);
    else stream_->write(buf_.data(), static_cast<std::streamsize>(len_));
    len_ = 0;
}
void JsonWriter::MaybeFlush() {
    if (!has_own_ && (has_reached_end_ || len_ >= kStreamChunk)) Flush();
}

void JsonWriter::Reset() {
    has_reached_end_ = false;
    ctx_stack_.clear();
    ctx_stack_.push_back(Context{});
    context_ = &ctx_stack_.back();
    if (has_own_) {
        len_ = 0;
        wrote_ = false;
    }
}

void JsonWriter::SetIndentValue(int v) {
    indentation_ = indent_value_ == 0 ? 0 : indentation_ / indent_value_ * v;
    indent_value_ = v;
}

std::string JsonWriter::ToString() const { return has_own_ ? std::string(buf_.data(), len_) : std::string(); }

void JsonWriter::DoValidation(Condition cond) {
    if (!context_->ExpectingValue) context_->Count++;
    if (!validate_) return;
    if (has_reached_end_) throw JsonException("A complete JSON symbol has already been written");
    switch (cond) {
    case Condition::InArray:
        if (!context_->InArray) throw JsonException("Can't close an array here");
        break;
    case Condition::InObject:
        if (!context_->InObject || context_->ExpectingValue) throw JsonException("Can't close an object here");
        break;
    case Condition::NotAProperty:
        if (context_->InObject && !context_->ExpectingValue) throw JsonException("Expected a property");
        break;
    case Condition::Property:
        if (!context_->InObject || context_->ExpectingValue) throw JsonException("Can't add a property here");
        break;
    case Condition::Value:
        if (!context_->InArray && (!context_->InObject || !context_->ExpectingValue))
            throw JsonException("Can't add a value here");
        break;
    }
}

void JsonWriter::PutNewline(bool add_comma) {
    if (add_comma && !context_->ExpectingValue && context_->Count > 1) Emit(',');
    if (pretty_print_ && !context_->ExpectingValue && wrote_) Emit('\n');
}

void JsonWriter::PutIndent() {
    if (pretty_print_ && !context_->ExpectingValue && indentation_ > 0) {
        std::memset(Room(static_cast<std::size_t>(indentation_)), '\t', static_cast<std::size_t>(indentation_));
        len_ += static_cast<std::size_t>(indentation_);
    }
}

void JsonWriter::Push(bool array) {
    Context c;
    c.InArray = array;
    c.InObject = !array;
    ctx_stack_.push_back(c);
    context_ = &ctx_stack_.back();
    if (pretty_print_) Indent();
}

void JsonWriter::Pop() {
    ctx_stack_.pop_back();
    if (ctx_stack_.size() == 1) {
        // The closed context stays current for the closing character.
        has_reached_end_ = true;
        closed_ = *context_;
        context_ = &closed_;
    } else {
        context_ = &ctx_stack_.back();
        context_->ExpectingValue = false;
    }
    if (pretty_print_) Unindent();
}

void JsonWriter::WriteObjectStart() {
    DoValidation(Condition::NotAProperty);
    PutNewline();
    PutIndent();
    Emit('{');
    Push(false);
}
void JsonWriter::WriteArrayStart() {
    DoValidation(Condition::NotAProperty);
    PutNewline();
    PutIndent();
    Emit('[');
    Push(true);
}
void JsonWriter::WriteObjectEnd() {
    DoValidation(Condition::InObject);
    PutNewline(false);
    Pop();
    PutIndent();
    Emit('}');
    MaybeFlush();
}
void JsonWriter::WriteArrayEnd() {
    DoValidation(Condition::InArray);
    PutNewline(false);
    Pop();
    PutIndent();
    Emit(']');
    MaybeFlush();
}

void JsonWriter::WritePropertyName(std::string_view name) {
    DoValidation(Condition::Property);
    PutNewline();
    PutString(name);
    if (pretty_print_) Emit(": ", 2);
    else Emit(':');
    context_->ExpectingValue = true;
}

void JsonWriter::PutString(std::string_view s) {
    PutIndent();
    // Room for the worst case: every byte one six-character escape.
    char* const begin = Room(s.size() * 6 + 2);
    len_ += static_cast<std::size_t>(detail::QuotedText(begin, s) - begin);
    wrote_ = true;
}

void JsonWriter::PutValueText(const char* text, std::size_t n, bool floating) {
    DoValidation(Condition::Value);
    PutNewline();
    PutIndent();
    char* o = Room(n + 2);
    std::memcpy(o, text, n);
    if (floating) n = KeepFloating(o, n);
    len_ += n;
    wrote_ = true;
    context_->ExpectingValue = false;
}

void JsonWriter::Write(bool value) {
    if (value) PutValueText("true", 4, false);
    else PutValueText("false", 5, false);
}

namespace {
template <class I>
std::size_t IntChars(char* buf, I v) {
    return static_cast<std::size_t>(std::to_chars(buf, buf + 32, v).ptr - buf);
}
void RequireFinite(double v) {
    if (!std::isfinite(v))
        throw JsonException("Can't write a NaN or infinite number: JSON text has no form for it");
}
} // namespace

void JsonWriter::Write(int32_t value) {
    char buf[32];
    PutValueText(buf, IntChars(buf, value), false);
}
void JsonWriter::Write(int64_t value) {
    char buf[32];
    PutValueText(buf, IntChars(buf, value), false);
}
void JsonWriter::Write(uint64_t value) {
    char buf[32];
    PutValueText(buf, IntChars(buf, value), false);
}
void JsonWriter::Write(float value) {
    char buf[48];
    RequireFinite(value);
    const std::size_t n = FloatText(buf, value);
    PutValueText(buf, n, true);
}
void JsonWriter::Write(double value) {
    char buf[48];
    RequireFinite(value);
    const std::size_t n = DoubleText(buf, value);
    PutValueText(buf, n, true);
}

void JsonWriter::Write(std::string_view value) {
    DoValidation(Condition::Value);
    PutNewline();
    PutString(value);
    context_->ExpectingValue = false;
}
void JsonWriter::Write(const char* value) {
    if (!value) WriteNull();
    else Write(std::string_view(value));
}
void JsonWriter::Write(const std::optional<std::string>& value) {
    if (!value) WriteNull();
    else Write(std::string_view(*value));
}
void JsonWriter::WriteNull() { PutValueText("null", 4, false); }

} // namespace Vantor::Data::Json

namespace Vantor::Data::Json::detail {
namespace {
// The per-thread text buffer is plain storage, so it can serve any destructor that runs at thread
// exit; a holder gives it back when the thread ends (a text made after that uses a buffer of its own).
struct TextStore {
    char* data;
    std::size_t size;
};
thread_local constinit TextStore t_text{nullptr, 0};
thread_local constinit bool t_text_gone = false;
struct TextRelease {
    ~TextRelease() {
        std::free(t_text.data);
        t_text = TextStore{nullptr, 0};
        t_text_gone = true;
    }
};
thread_local TextRelease t_text_release;

// Compact text of a whole tree straight into one buffer. The token classes are all known here, so
// the walk switches on the token type rather than going through the writer's checks and a virtual
// call per token; what it writes is what the tokens' Write functions give.
class TreeText {
public:
    // The store's whole size is room to write in.
    explicit TreeText(TextStore& store) : store_(store), cur_(store.data), end_(store.data + store.size) {}
    std::size_t Length() const { return static_cast<std::size_t>(cur_ - store_.data); }

    void Token(const JToken& t) {
        if (t.Type() == JType::Object) Object(static_cast<const JObject&>(t));
        else if (t.Type() == JType::Array) Array(static_cast<const JArray&>(t));
        else Scalar(t);
    }

private:
    void Object(const JObject& o) {
        const auto& members = o.Members();
        Put('{');
        const std::size_t n = members.size();
        // Tokens live apart from their containers, and a container's children apart from it: they
        // are fetched a little ahead of their writing.
        if (n) __builtin_prefetch(members[0].value.get());
        if (n > 1) __builtin_prefetch(members[1].value.get());
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 2 < n) __builtin_prefetch(members[i + 2].value.get());
            if (i + 1 < n) Ahead(*members[i + 1].value);
            const JToken& v = *members[i].value;
            const std::string_view name = v.Name();
            char* out = Room(name.size() * 6 + 20);
            if (i) *out++ = ',';
            out = QuotedStored(out, name);
            *out++ = ':';
            cur_ = out;
            Token(v);
        }
        Put('}');
    }
    void Array(const JArray& a) {
        const auto& items = a.Items();
        Put('[');
        const std::size_t n = items.size();
        if (n) __builtin_prefetch(items[0].get());
        if (n > 1) __builtin_prefetch(items[1].get());
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 2 < n) __builtin_prefetch(items[i + 2].get());
            if (i + 1 < n) Ahead(*items[i + 1]);
            if (i) Put(',');
            Token(*items[i]);
        }
        Put(']');
    }
    void Scalar(const JToken& t) {
        switch (t.Type()) {
        case JType::Bool:
            if (static_cast<const JBool&>(t).Val()) Put("true", 4);
            else Put("false", 5);
            return;
        case JType::Number: Number(t); return;
        case JType::String: {
            const auto& str = static_cast<const JString&>(t);
            if (str.HasText()) cur_ = QuotedStored(Room(str.Text().size() * 6 + 18), str.Text());
            else Put("null", 4);
            return;
        }
        default: Put("null", 4); return;
        }
    }
    // A token's name or string text: both keep short texts in a 16-byte buffer (and longer ones
    // take more), so sixteen bytes can be read at the start of any of them. o needs room for
    // 6 * s.size() + 18 bytes.
    static char* QuotedStored(char* o, std::string_view s) {
#if defined(__SSE2__)
        if (s.size() <= 15) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data()));
            const __m128i bad =
                _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(32)), _mm_cmpeq_epi8(v, _mm_set1_epi8(127))),
                             _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
            const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(bad)) & ((1u << s.size()) - 1);
            if (!mask) {
                o[0] = '"';
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 1), v);
                o[1 + s.size()] = '"';
                return o + s.size() + 2;
            }
        }
#endif
        return QuotedText(o, s);
    }
    // The children of a container that is written soon.
    static void Ahead(const JToken& t) {
        if (t.Type() == JType::Object) {
            const auto& m = static_cast<const JObject&>(t).Members();
            if (!m.empty()) __builtin_prefetch(m.data());
        } else if (t.Type() == JType::Array) {
            const auto& a = static_cast<const JArray&>(t).Items();
            if (!a.empty()) __builtin_prefetch(a.data());
        }
    }
    // The buffer is held as plain pointers: stores through them cannot change them.
    char* Room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - cur_) < n) Grow(n);
        return cur_;
    }
    void Grow(std::size_t n) {
        const std::size_t len = Length();
        const std::size_t size = std::max({store_.size * 2, len + n, std::size_t(4096)});
        char* p = static_cast<char*>(std::realloc(store_.data, size));
        if (!p) throw std::bad_alloc();
        store_ = TextStore{p, size};
        cur_ = p + len;
        end_ = p + size;
    }
    void Put(char c) { *Room(1) = c, ++cur_; }
    void Put(const char* p, std::size_t n) {
        std::memcpy(Room(n), p, n);
        cur_ += n;
    }
    void Number(const JToken& t) {
        char* o = Room(56); // a number text and a possible ".0"
        std::size_t n = 0;
        switch (TokenAccess::NumberKind(t)) {
        case JNumberKind::Int: n = IntChars(o, static_cast<const JInt&>(t).Val()); break;
        case JNumberKind::Long: n = IntChars(o, static_cast<const JLong&>(t).Val()); break;
        case JNumberKind::Float: {
            const float v = static_cast<const JFloat&>(t).Val();
            RequireFinite(v);
            n = KeepFloating(o, FloatText(o, v));
            break;
        }
        case JNumberKind::Double: {
            const double v = static_cast<const JDouble&>(t).Val();
            RequireFinite(v);
            n = KeepFloating(o, DoubleText(o, v));
            break;
        }
        }
        cur_ += n;
    }
    TextStore& store_;
    char* cur_ = nullptr;
    char* end_ = nullptr;
};
} // namespace

std::string CompactText(const JToken& token) {
    // The text is made in a per-thread buffer that keeps its size between calls, then copied out
    // once at its length: no growing copies, and no fresh pages to fault in for every large text.
    constexpr std::size_t kKeep = std::size_t(4) << 20;
    if (t_text_gone) {
        TextStore own{nullptr, 0};
        struct Free {
            TextStore& s;
            ~Free() { std::free(s.data); }
        } release{own};
        TreeText text(own);
        text.Token(token);
        return std::string(own.data, text.Length());
    }
    (void)&t_text_release; // registers the giving back at thread exit
    TreeText text(t_text);
    text.Token(token);
    std::string out(t_text.data, text.Length());
    if (t_text.size > kKeep) {
        std::free(t_text.data);
        t_text = TextStore{nullptr, 0};
    }
    return out;
}
} // namespace Vantor::Data::Json::detail
