/*
 * Holds the token storage pool, the number and text conversions, and the behaviour tokens share.
 * Blocks sit in per-thread free lists; PoolRefill fills an empty list from orphaned blocks or a
 * fresh chunk, and GiveBackThreadPool hands the lists over when the thread ends. The JToken base
 * gives the typed accessors a fallback: As throws, Get returns an empty result and Opt the
 * caller's default, and the value classes override what they can answer. Strings become numbers
 * through the parse functions here, which accept a text as a whole or not at all.
 */
#include "foundation/json/JToken.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

#include "foundation/json/JCollection.h"
#include "foundation/json/JsonWriter.h"
#include "foundation/json/JsonNumberText.h"
#include "foundation/json/BlockPool.h"

namespace Vantor::Data::Json {

// ---- pooled token storage ----------------------------------------------------------------------
// Parsed trees hold one small object per token; a per-thread free list per size class makes those
// allocations a pointer swap. Chunks are registered globally so that a thread's lists can be given
// back when it ends: a chunk whose blocks are all free goes back to malloc, the other blocks (of
// chunks still partly in use, perhaps by trees that outlive their thread) wait for the next thread
// that runs short.
namespace detail {
// Heads of this thread's free lists, one per size class, used without a lock because they are
// thread-local. constinit rules out run-time initialisation.
thread_local constinit FreeBlock* t_pool[kPoolClasses] = {};

namespace {
constexpr std::size_t kChunk = 64 * 1024;

struct ChunkInfo {
    std::size_t cls;
    std::size_t freeSeen = 0;  // scratch count while a thread's lists are given back
};

// mutex guards both the map and the orphan lists. The map is ordered so that the chunk owning a
// block can be found from the block's address alone.
struct Shared {
    std::mutex mutex;
    std::map<const char*, ChunkInfo> chunks;  // by start address
    FreeBlock* orphans[kPoolClasses] = {};
};
// Never destroyed: threads may end after the static destructors have run.
Shared& TheShared() {
    static Shared* shared = new Shared;
    return *shared;
}

void GiveBackThreadPool() {
    Shared& sh = TheShared();
    std::lock_guard lock(sh.mutex);
    auto chunkOf = [&](const FreeBlock* b) {
        // The first chunk starting after b is one too far, so the one before it holds b. With
        // chunks at 0x10000 and 0x30000, a block at 0x30040 gives end() and the step back lands on
        // 0x30000. Each block must come from a registered chunk.
        auto it = sh.chunks.upper_bound(reinterpret_cast<const char*>(b));
        return std::prev(it);
    };
    for (std::size_t cls = 0; cls < kPoolClasses; ++cls) {
        FreeBlock* list = t_pool[cls];
        t_pool[cls] = nullptr;
        if (!list) continue;
        FreeBlock* tail = list;
        while (tail->next) tail = tail->next;
        // Joining the orphans lets a chunk whose blocks were given back by several ended threads
        // be counted as wholly free.
        tail->next = sh.orphans[cls];
        sh.orphans[cls] = nullptr;
        for (FreeBlock* b = list; b; b = b->next) ++chunkOf(b)->second.freeSeen;
        // Must match the number of blocks PoolRefill cuts from a chunk, or wholly free chunks
        // would not be recognised.
        const std::size_t perChunk = kChunk / ((cls + 1) * kPoolGrain);
        FreeBlock* keep = nullptr;
        // Blocks of wholly free chunks leave the list before their memory is freed, since the
        // links are stored inside the blocks. next is read first because b->next may be
        // overwritten.
        for (FreeBlock* b = list; b;) {
            FreeBlock* next = b->next;
            if (chunkOf(b)->second.freeSeen != perChunk) {
                b->next = keep;
                keep = b;
            }
            b = next;
        }
        sh.orphans[cls] = keep;
        for (auto it = sh.chunks.begin(); it != sh.chunks.end();) {
            if (it->second.cls == cls && it->second.freeSeen == perChunk) {
                std::free(const_cast<char*>(it->first));
                it = sh.chunks.erase(it);
            } else {
                it->second.freeSeen = 0;
                ++it;
            }
        }
    }
}

// PoolRefill sets armed, and the destructor runs when the thread ends, which is when its lists are
// handed over.
struct ThreadPoolRelease {
    bool armed = false;
    ~ThreadPoolRelease() {
        if (armed) GiveBackThreadPool();
    }
};
thread_local ThreadPoolRelease t_release;
} // namespace

void PoolRefill(std::size_t cls) {
    t_release.armed = true;
    Shared& sh = TheShared();
    std::lock_guard lock(sh.mutex);
    // Expects this thread's list for cls to be empty: taking the orphans overwrites the head.
    if (sh.orphans[cls]) {
        t_pool[cls] = sh.orphans[cls];
        sh.orphans[cls] = nullptr;
        return;
    }
    const std::size_t size = (cls + 1) * kPoolGrain;
    char* chunk = static_cast<char*>(std::malloc(kChunk));
    if (!chunk) throw std::bad_alloc();
    // The chunk is registered before its blocks reach a list, because the give-back looks up each
    // block's chunk. If registration throws, no block refers to the memory yet and it can be
    // freed.
    try {
        sh.chunks.emplace(chunk, ChunkInfo{cls});
    } catch (...) {
        std::free(chunk);
        throw;
    }
    // Going from the last block to the first leaves the lowest address at the head, so blocks are
    // used in rising order. A rest shorter than one block stays unused: a size of 48 would give
    // 1365 blocks and leave 16 bytes.
    for (std::size_t i = kChunk / size; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * size);
        b->next = t_pool[cls];
        t_pool[cls] = b;
    }
}

std::size_t PoolChunkCount() {
    Shared& sh = TheShared();
    std::lock_guard lock(sh.mutex);
    return sh.chunks.size();
}
} // namespace detail


// ---- names ------------------------------------------------------------------------------------
const char* JTypeName(JType type) {
    switch (type) {
    case JType::None: return "None";
    case JType::Null: return "Null";
    case JType::Bool: return "Bool";
    case JType::Number: return "Number";
    case JType::String: return "String";
    case JType::Object: return "Object";
    case JType::Array: return "Array";
    }
    return "None";
}

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence free as the deleter. If it fails, the mangled
    // name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// ---- number texts -----------------------------------------------------------------------------
namespace {
template <class I>
std::string IntText(I v) {
    // The longest 64-bit value takes 20 characters, so to_chars cannot run out of room and its
    // error code needs no check.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool IsSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

template <class I>
std::optional<I> ParseInteger(std::string_view text) {
    text = Trim(text);
    std::string buf;
    // from_chars takes a minus but no plus, so a leading plus is removed here. "+-5" is refused at
    // this point, as the rest would otherwise be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    I v{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up and fit the type: for int32_t " 42 " gives 42, while "12x",
    // "4 2", "2147483648" and blank text give nothing.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Sign, digits with group separators, optional fraction and exponent; returns the cleaned text.
std::optional<std::string> CleanFloatText(std::string_view text) {
    // "-1,234.50E+3" becomes "-1234.50e+3". Commas are skipped after the first digit and their
    // spacing is not checked, so "1,2,3" reads as 123.
    text = Trim(text);
    std::string out;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') out.push_back('-');
        ++i;
    }
    bool digits = false;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && digits))) {
        if (text[i] != ',') {
            out.push_back(text[i]);
            digits = true;
        }
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        out.push_back('.');
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            out.push_back(text[i++]);
            digits = true;
        }
    }
    // One digit before or after the point is enough: ".5" and "5." pass, while ".", "nan" and
    // "inf" do not.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        out.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.push_back(text[i++]);
        bool exp = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            out.push_back(text[i++]);
            exp = true;
        }
        if (!exp) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return out;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text) {
    auto clean = CleanFloatText(text);
    if (!clean) return std::nullopt;
    F v{};
    auto r = std::from_chars(clean->data(), clean->data() + clean->size(), v);
    // Values beyond the type's range, such as "1e999", are refused and not turned into infinity.
    if (r.ec != std::errc() || r.ptr != clean->data() + clean->size()) return std::nullopt;
    return v;
}

template <class I, class F>
I Saturate(F v) {
    // Casting a NaN or an out-of-range value to an integer is undefined, so these are settled
    // first: NaN gives 0, and 1e10 as int32_t gives 2147483647. As a float that maximum rounds up
    // to 2147483648, which >= still catches. In range the fraction is cut off, -2.9 giving -2.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<F>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    if (v <= static_cast<F>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    return static_cast<I>(v);
}
} // namespace

std::string FormatNumber(int32_t v) { return IntText(v); }
std::string FormatNumber(int64_t v) { return IntText(v); }
std::string FormatNumber(uint64_t v) { return IntText(v); }
std::string FormatNumber(float v) {
    char buf[48];
    return std::string(buf, FloatText(buf, v));
}
std::string FormatNumber(double v) {
    char buf[48];
    return std::string(buf, DoubleText(buf, v));
}

std::optional<int32_t> ParseIntText(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseLongText(std::string_view text) { return ParseInteger<int64_t>(text); }
std::optional<double> ParseDoubleText(std::string_view text) { return ParseFloating<double>(text); }
std::optional<float> ParseFloatText(std::string_view text) { return ParseFloating<float>(text); }

// ---- JToken base behaviour ---------------------------------------------------------------------
void JToken::ThrowInvalid(const char* operation) const {
    throw JInvalidTypeException(std::string("Try to do ") + operation + "() on " + JTypeName(type_) +
                                " token! (name=\"" + std::string(Name()) + "\")");
}

// Identity is the default, and the containers keep it: two objects with the same content are not
// equal. GetHashCode hashes the same address, so a class that overrides one must override the
// other to match.
bool JToken::Equals(const JToken& other) const { return this == &other; }
std::size_t JToken::GetHashCode() const { return std::hash<const void*>()(this); }
std::string JToken::ToString() const {
    if (IsObject() || IsArray()) return detail::CompactText(*this);
    JsonWriter w;
    Write(w);
    return w.ToString();
}
std::string JToken::ToFormatString() const {
    JsonWriter w;
    w.SetPrettyPrint(true);
    Write(w);
    return w.ToString();
}

// A token without members treats the path as one name: the JNone bears all of "a.b", not just its
// last segment.
JRef<JToken> JToken::Get(std::string_view path) const { return MakeJ<JNone>(path); }
JRef<JToken> JToken::operator[](std::string_view) const { ThrowInvalid("Get[string]"); }
JRef<JToken> JToken::operator[](int) const { ThrowInvalid("Get[int]"); }
void JToken::Set(std::string_view, JRef<JToken>) { ThrowInvalid("Set[string]"); }
void JToken::Set(int, JRef<JToken>) { ThrowInvalid("Set[int]"); }
int JToken::Count() const { ThrowInvalid("Count"); }

JRef<JObject> JToken::AsObject() const { ThrowInvalid("AsObject"); }
JRef<JObject> JToken::GetObject() const { return nullptr; }
JRef<JObject> JToken::OptObject(const JRef<JObject>& def) const { return def; }
JRef<JObject> JToken::OptObject() const {
    // Asks the virtual overload with an empty default, so a class overrides only that one. An
    // object made because nothing was found is not attached to this token, so changes to it do not
    // reach the tree.
    auto r = OptObject(JRef<JObject>());
    return r ? r : MakeJ<JObject>();
}
JRef<JArray> JToken::AsArray() const { ThrowInvalid("AsArray"); }
JRef<JArray> JToken::GetArray() const { return nullptr; }
JRef<JArray> JToken::OptArray(const JRef<JArray>& def) const { return def; }
JRef<JArray> JToken::OptArray() const {
    auto r = OptArray(JRef<JArray>());
    return r ? r : MakeJ<JArray>();
}
JRef<JCollection> JToken::AsCollection() const { ThrowInvalid("AsCollection"); }
JRef<JCollection> JToken::GetCollection() const { return nullptr; }
JRef<JCollection> JToken::OptCollection(const JRef<JCollection>& def) const { return def; }
JRef<JCollection> JToken::OptCollection() const {
    auto r = OptCollection(JRef<JCollection>());
    return r ? r : JRef<JCollection>(MakeJ<JArray>());
}

JPlainValue JToken::AsValue() const { ThrowInvalid("AsValue"); }
JPlainValue JToken::GetValue() const { return std::monostate{}; }
JPlainValue JToken::OptValue(JPlainValue def) const { return def; }
std::string JToken::AsString() const { ThrowInvalid("AsString"); }
std::optional<std::string> JToken::GetString() const { return std::nullopt; }
std::string JToken::OptString(std::string def) const { return def; }
bool JToken::AsBool() const { ThrowInvalid("AsBool"); }
std::optional<bool> JToken::GetBool() const { return std::nullopt; }
bool JToken::OptBool(bool def) const { return def; }
int32_t JToken::AsInt() const { ThrowInvalid("AsInt"); }
std::optional<int32_t> JToken::GetInt() const { return std::nullopt; }
int32_t JToken::OptInt(int32_t def) const { return def; }
int64_t JToken::AsLong() const { ThrowInvalid("AsLong"); }
std::optional<int64_t> JToken::GetLong() const { return std::nullopt; }
int64_t JToken::OptLong(int64_t def) const { return def; }
float JToken::AsFloat() const { ThrowInvalid("AsFloat"); }
std::optional<float> JToken::GetFloat() const { return std::nullopt; }
float JToken::OptFloat(float def) const { return def; }
double JToken::AsDouble() const { ThrowInvalid("AsDouble"); }
std::optional<double> JToken::GetDouble() const { return std::nullopt; }
double JToken::OptDouble(double def) const { return def; }

JRef<JToken> JToken::OptParse(std::string_view text, JRef<JToken> def) {
    try {
        return Parse(text);
    } catch (const std::exception&) {
        return def;
    }
}

JRef<JToken> JToken::From(int32_t v) { return MakeJ<JInt>(v); }
JRef<JToken> JToken::From(int64_t v) { return MakeJ<JLong>(v); }
JRef<JToken> JToken::From(float v) { return MakeJ<JFloat>(v); }
JRef<JToken> JToken::From(double v) { return MakeJ<JDouble>(v); }
JRef<JToken> JToken::From(bool v) { return MakeJ<JBool>(v); }
JRef<JToken> JToken::From(std::string v) { return MakeJ<JString>(std::move(v)); }
JRef<JToken> JToken::From(const char* v) {
    // A null pointer becomes a JNull here, whereas JValue::FromValue turns it into an absent
    // JString.
    if (!v) return MakeJ<JNull>();
    return MakeJ<JString>(std::string(v));
}
JRef<JToken> JToken::From(std::nullptr_t) { return MakeJ<JNull>(); }

bool operator==(const JRef<JToken>& a, const JRef<JToken>& b) {
    // Two empty handles are equal, but an empty handle differs from a JNull token. Otherwise the
    // left token's Equals decides.
    if (a.get() == b.get()) return true;
    if (!a || !b) return false;
    return a->Equals(*b);
}

// ---- value tokens -----------------------------------------------------------------------------
JRef<JValue> JValue::FromValue(bool v) { return MakeJ<JBool>(v); }
JRef<JValue> JValue::FromValue(int32_t v) { return MakeJ<JInt>(v); }
JRef<JValue> JValue::FromValue(int64_t v) { return MakeJ<JLong>(v); }
JRef<JValue> JValue::FromValue(float v) { return MakeJ<JFloat>(v); }
JRef<JValue> JValue::FromValue(double v) { return MakeJ<JDouble>(v); }
JRef<JValue> JValue::FromValue(const char* v) {
    if (!v) return JString::Absent();
    return MakeJ<JString>(std::string(v));
}
JRef<JValue> JValue::FromValue(std::string v) { return MakeJ<JString>(std::move(v)); }

JRef<JString> JString::Absent() {
    // An absent string is still a JString but stands for null: it is written as null, GetString
    // gives nullopt, and it does not equal an empty string.
    auto s = MakeJ<JString>(std::string_view());
    s->absent_ = true;
    return s;
}
JPlainValue JString::Value() const {
    if (absent_) return std::monostate{};
    return std::string(value_);
}
bool JString::Equals(const JToken& other) const {
    auto* o = dynamic_cast<const JString*>(&other);
    return o && o->absent_ == absent_ && o->value_ == value_;
}
std::size_t JString::GetHashCode() const { return absent_ ? 0 : std::hash<std::string_view>()(value_); }
std::optional<std::string> JString::GetString() const {
    if (absent_) return std::nullopt;
    return std::string(value_);
}
std::string JString::OptString(std::string def) const { return absent_ ? def : std::string(value_); }
bool JString::OptBool(bool def) const {
    if (absent_) return def;
    // "true" and "false" count in any ASCII case and with space around them; other text, such as
    // "1", gives def. eq lowers only t, so w must be given in lower case.
    auto t = Trim(std::string_view(value_));
    auto eq = [&](std::string_view w) {
        if (t.size() != w.size()) return false;
        for (std::size_t i = 0; i < w.size(); ++i) {
            char c = t[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != w[i]) return false;
        }
        return true;
    };
    if (eq("true")) return true;
    if (eq("false")) return false;
    return def;
}
// The integer accessors want integer text: "42" gives 42, but "4.5" gives def. The floating ones
// also take "1,234.5".
int32_t JString::OptInt(int32_t def) const { return absent_ ? def : ParseIntText(value_).value_or(def); }
int64_t JString::OptLong(int64_t def) const { return absent_ ? def : ParseLongText(value_).value_or(def); }
float JString::OptFloat(float def) const { return absent_ ? def : ParseFloatText(value_).value_or(def); }
double JString::OptDouble(double def) const { return absent_ ? def : ParseDoubleText(value_).value_or(def); }
void JString::Write(JsonWriter& writer) const {
    if (absent_) writer.WriteNull();
    else writer.Write(std::string_view(value_));
}
JRef<JString> JString::Copy() const {
    if (absent_) return Absent();
    return MakeJ<JString>(std::string_view(value_));
}
JRef<JToken> JString::CopyToken() const { return Copy(); }

bool JBool::Equals(const JToken& other) const {
    auto* o = dynamic_cast<const JBool*>(&other);
    return o && o->value_ == value_;
}
std::size_t JBool::GetHashCode() const { return std::hash<bool>()(value_); }
void JBool::Write(JsonWriter& writer) const { writer.Write(value_); }

template <class N>
bool JNumber<N>::Equals(const JToken& other) const {
    // The cast accepts only the same number type, so a JInt of 1 and a JLong of 1 are not equal. A
    // NaN does not equal even itself here, though operator== on the same token says true.
    auto* o = dynamic_cast<const JNumber<N>*>(&other);
    return o && o->value_ == value_;
}
template <class N>
std::size_t JNumber<N>::GetHashCode() const {
    return std::hash<N>()(value_);
}
template <class N>
std::string JNumber<N>::ToString() const {
    return FormatNumber(value_);
}
template <class N>
int32_t JNumber<N>::AsInt() const {
    // Floating values saturate and lose their fraction; an int64_t keeps its low 32 bits, so
    // 4294967297 gives 1.
    if constexpr (std::is_floating_point_v<N>) return Saturate<int32_t>(value_);
    else return static_cast<int32_t>(value_);
}
template <class N>
int64_t JNumber<N>::AsLong() const {
    if constexpr (std::is_floating_point_v<N>) return Saturate<int64_t>(value_);
    else return static_cast<int64_t>(value_);
}
template <class N>
void JNumber<N>::Write(JsonWriter& writer) const {
    writer.Write(value_);
}

// The member bodies live in this source file, so other files can only link against the types
// instantiated here; a new number type needs its own line.
template class JNumber<int32_t>;
template class JNumber<int64_t>;
template class JNumber<float>;
template class JNumber<double>;

void JNull::Write(JsonWriter& writer) const { writer.WriteNull(); }
// A JNone stored as a member is written as null, as its name has gone out already and needs a
// value.
void JNone::Write(JsonWriter& writer) const { writer.WriteNull(); }

} // namespace Vantor::Data::Json
