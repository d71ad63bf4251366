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
        if (!again || !SameShape(*tree, *again)) std::abort();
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
