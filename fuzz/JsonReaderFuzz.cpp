// Any bytes through the JSON reader: only the library's own errors may come out, and whatever it
// accepts must write out as text that it accepts again with the same shape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/json/Json.h"

using namespace Vantor::Data::Json;

namespace {
// Strings compare by their written form: bytes that are not UTF-8 come back as U+FFFD.
std::string Written(const JToken& s) {
    JsonWriter w;
    w.WriteArrayStart();
    s.Write(w);
    w.WriteArrayEnd();
    return w.ToString();
}

// Bytes that are not UTF-8 are written as U+FFFD, so two such member names can meet on the way
// back; the shape check only applies to UTF-8 input.
bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
        for (int k = 1; k < n; ++k) {
            const auto x = static_cast<unsigned char>(s[i + k]);
            if ((x & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (x & 0x3Fu);
        }
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

bool SameShape(const JToken& a, const JToken& b) {
    if (a.Type() != b.Type()) return false;
    if (a.IsString()) return Written(a) == Written(b);
    if (a.IsBool()) return a.AsBool() == b.AsBool();
    if (a.IsObject() || a.IsArray()) {
        if (a.Count() != b.Count()) return false;
        const auto x = static_cast<const JCollection&>(a).Tokens();
        const auto y = static_cast<const JCollection&>(b).Tokens();
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (!SameShape(*x[i], *y[i])) return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JRef<JToken> tree;
    try {
        tree = JToken::Parse(text);
    } catch (const JsonException&) {
    }
    if (tree) {
        const std::string written = tree->ToString();
        JRef<JToken> again = JToken::Parse(written); // must not raise
        if (!again) std::abort();
        if (IsUtf8(text) && !SameShape(*tree, *again)) std::abort();
        (void)tree->ToFormatString();
        (void)tree->Copy();
    }
    // The pull reader over the whole input, following top-level values.
    try {
        JsonReader reader = JsonReader::Over(text);
        while (reader.Read()) {
        }
    } catch (const JsonException&) {
    }
    try {
        (void)JsonMapper::ToObject<std::map<std::string, std::vector<std::optional<double>>>>(text);
    } catch (const JsonException&) {
    }
    return 0;
}
