#pragma once
// The in-memory JSON tree: every token answers every accessor in three families. As... insists
// (another kind raises JInvalidTypeException), Get... asks (another kind gives an empty result), and
// Opt... falls back to the caller's default. A missing member reads as a JNone, so lookups chain.
#include <atomic>
#include <cstring>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "foundation/json/JRef.h"
#include "foundation/json/JsonException.h"
#include "foundation/json/JsonTypeName.h"
#include "foundation/json/BlockPool.h"

namespace Vantor::Data::Json {

enum class JType : uint8_t { None = 0, Null = 1, Bool = 2, Number = 3, String = 4, Object = 5, Array = 6 };
const char* JTypeName(JType type);

class JsonWriter;
class JsonReader;
class JValue;
class JCollection;
class JObject;
class JArray;

// A value token's held value, "boxed". monostate stands for a missing text.
using JPlainValue = std::variant<std::monostate, std::string, bool, int32_t, int64_t, float, double>;

// A token's member name in 16 bytes: short names (up to 15 bytes, nearly all of them) in place,
// longer ones in the token pool.
class JTokenName {
public:
    // Bytes past a short name are kept zero, so two short names compare as two words.
    JTokenName() noexcept : buf_{} {}
    explicit JTokenName(std::string_view s) : JTokenName() { Assign(s); }
    ~JTokenName() { Free(); }
    JTokenName(const JTokenName&) = delete;
    JTokenName& operator=(const JTokenName&) = delete;
    JTokenName(JTokenName&& o) noexcept {
        std::memcpy(buf_, o.buf_, sizeof buf_);
        std::memset(o.buf_, 0, sizeof o.buf_);
    }
    JTokenName& operator=(JTokenName&& o) noexcept {
        if (this != &o) {
            Free();
            std::memcpy(buf_, o.buf_, sizeof buf_);
            std::memset(o.buf_, 0, sizeof o.buf_);
        }
        return *this;
    }
    // A copy of another name (a fixed-size copy for short ones).
    void CopyFrom(const JTokenName& o) {
        if (o.IsHeap()) {
            Assign(o.View());
            return;
        }
        Free();
        std::memcpy(buf_, o.buf_, sizeof buf_);
    }
    // A text of n bytes at p with at least 16 bytes readable there.
    void AssignPadded(const char* p, std::size_t n) {
        if (n > 15) {
            Assign(std::string_view(p, n));
            return;
        }
        Free();
        uint64_t w[2];
        std::memcpy(w, p, 16);
        // Only the name's own bytes are kept.
        if (n < 8) {
            w[0] &= n ? ~uint64_t(0) >> (64 - 8 * n) : 0;
            w[1] = 0;
        } else {
            w[1] &= n > 8 ? ~uint64_t(0) >> (64 - 8 * (n - 8)) : 0;
        }
        std::memcpy(buf_, w, 16);
        buf_[15] = static_cast<char>(n);
    }
    bool operator==(const JTokenName& o) const noexcept {
        if (!IsHeap() && !o.IsHeap()) {
            uint64_t a[2], b[2];
            std::memcpy(a, buf_, 16);
            std::memcpy(b, o.buf_, 16);
            return a[0] == b[0] && a[1] == b[1];
        }
        return View() == o.View();
    }
    std::string_view View() const noexcept {
        if (IsHeap()) return {heap_.ptr, heap_.len};
        return {buf_, static_cast<std::size_t>(static_cast<unsigned char>(buf_[15]))};
    }
    void Assign(std::string_view s) {
        if (s == View()) return;
        // The new text is copied before the old storage goes, in case it is part of it.
        if (s.size() <= 15) {
            char tmp[16] = {};
            std::memcpy(tmp, s.data(), s.size());
            Free();
            std::memcpy(buf_, tmp, 16);
            buf_[15] = static_cast<char>(s.size());
        } else {
            char* p = static_cast<char*>(detail::PoolAllocate(s.size()));
            std::memcpy(p, s.data(), s.size());
            Free();
            heap_.ptr = p;
            heap_.len = static_cast<uint32_t>(s.size());
            buf_[15] = kHeap;
        }
    }

private:
    static constexpr char kHeap = static_cast<char>(0xFF);
    bool IsHeap() const noexcept { return buf_[15] == kHeap; }
    void Free() noexcept {
        if (IsHeap()) {
            detail::PoolFree(heap_.ptr, heap_.len);
            std::memset(buf_, 0, sizeof buf_);
        }
        buf_[15] = 0;
    }
    union {
        char buf_[16];
        struct {
            char* ptr;
            uint32_t len;
        } heap_;
    };
};

namespace detail {
struct TokenAccess;
// The held type of a number token.
enum class JNumberKind : uint8_t { Int = 0, Long = 1, Float = 2, Double = 3 };
template <class N>
constexpr uint8_t NumberKindOf() {
    if constexpr (std::is_same_v<N, int32_t>) return static_cast<uint8_t>(JNumberKind::Int);
    else if constexpr (std::is_same_v<N, int64_t>) return static_cast<uint8_t>(JNumberKind::Long);
    else if constexpr (std::is_same_v<N, float>) return static_cast<uint8_t>(JNumberKind::Float);
    else return static_cast<uint8_t>(JNumberKind::Double);
}
} // namespace detail

class IToJson {
public:
    virtual ~IToJson() = default;
    virtual JRef<JObject> ToJson() = 0;
};

class JToken {
public:
    virtual ~JToken() = default;
    JToken(const JToken&) = delete;
    JToken& operator=(const JToken&) = delete;

    // Pooled allocation: trees hold one small object per token.
    static void* operator new(std::size_t size) { return detail::PoolAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::PoolFree(p, size); }

    JType Type() const { return type_; }
    std::string_view Name() const { return name_.View(); }
    void SetName(std::string_view name) { name_.Assign(name); }

    bool Is(JType type) const { return type_ == type; }
    bool IsNone() const { return type_ == JType::None; }
    bool IsNull() const { return type_ == JType::Null; }
    bool IsValid() const { return type_ != JType::None && type_ != JType::Null; }
    bool IsValue() const { return type_ == JType::Bool || type_ == JType::Number || type_ == JType::String; }
    bool IsBool() const { return type_ == JType::Bool; }
    bool IsNumber() const { return type_ == JType::Number; }
    bool IsString() const { return type_ == JType::String; }
    bool IsObject() const { return type_ == JType::Object; }
    bool IsArray() const { return type_ == JType::Array; }

    virtual bool Equals(const JToken& other) const;
    virtual std::size_t GetHashCode() const;
    virtual std::string ToString() const;
    // Pretty-printed text; only containers have one.
    std::string ToFormatString() const;

    virtual JRef<JToken> Get(std::string_view path) const;
    virtual JRef<JToken> operator[](std::string_view name) const;
    JRef<JToken> operator[](const char* name) const { return (*this)[std::string_view(name)]; }
    JRef<JToken> operator[](const std::string& name) const { return (*this)[std::string_view(name)]; }
    virtual JRef<JToken> operator[](int index) const;
    virtual void Set(std::string_view name, JRef<JToken> value);
    virtual void Set(int index, JRef<JToken> value);
    virtual int Count() const;

    virtual JRef<JObject> AsObject() const;
    virtual JRef<JObject> GetObject() const;
    virtual JRef<JObject> OptObject(const JRef<JObject>& def) const;
    JRef<JObject> OptObject() const;
    virtual JRef<JArray> AsArray() const;
    virtual JRef<JArray> GetArray() const;
    virtual JRef<JArray> OptArray(const JRef<JArray>& def) const;
    JRef<JArray> OptArray() const;
    virtual JRef<JCollection> AsCollection() const;
    virtual JRef<JCollection> GetCollection() const;
    virtual JRef<JCollection> OptCollection(const JRef<JCollection>& def) const;
    JRef<JCollection> OptCollection() const;

    virtual JPlainValue AsValue() const;
    virtual JPlainValue GetValue() const; // monostate when absent
    virtual JPlainValue OptValue(JPlainValue def) const;

    virtual std::string AsString() const;
    virtual std::optional<std::string> GetString() const;
    virtual std::string OptString(std::string def) const;
    std::string OptString() const { return OptString(std::string()); }

    virtual bool AsBool() const;
    virtual std::optional<bool> GetBool() const;
    virtual bool OptBool(bool def) const;
    virtual int32_t AsInt() const;
    virtual std::optional<int32_t> GetInt() const;
    virtual int32_t OptInt(int32_t def) const;
    virtual int64_t AsLong() const;
    virtual std::optional<int64_t> GetLong() const;
    virtual int64_t OptLong(int64_t def) const;
    virtual float AsFloat() const;
    virtual std::optional<float> GetFloat() const;
    virtual float OptFloat(float def) const;
    virtual double AsDouble() const;
    virtual std::optional<double> GetDouble() const;
    virtual double OptDouble(double def) const;

    template <class E>
    E OptEnum(E def) const {
        return static_cast<E>(OptInt(static_cast<int32_t>(def)));
    }

    virtual void Write(JsonWriter& writer) const = 0;
    // The only deep copy. A copy has no name.
    JRef<JToken> Copy() const { return CopyToken(); }

    // Text to tree (see JsonReader). A text without a value gives a missing handle.
    static JRef<JToken> Parse(std::string_view text);
    static JRef<JToken> OptParse(std::string_view text, JRef<JToken> def = nullptr);
    // Builds a token from a reader positioned on a token (and reads the rest of a container).
    static JRef<JToken> FromReader(JsonReader& reader);

    // Tokens from plain values, as assignments would make them.
    static JRef<JToken> From(int32_t v);
    static JRef<JToken> From(int64_t v);
    static JRef<JToken> From(float v);
    static JRef<JToken> From(double v);
    static JRef<JToken> From(bool v);
    static JRef<JToken> From(std::string v);
    static JRef<JToken> From(std::string_view v) { return From(std::string(v)); }
    static JRef<JToken> From(const char* v); // nullptr gives JNull
    static JRef<JToken> From(std::nullptr_t);
    template <class T>
    static JRef<JToken> From(const std::optional<T>& v);
    template <class T, class = std::enable_if_t<std::is_base_of_v<JToken, T>>>
    static JRef<JToken> From(const JRef<T>& v) {
        return v;
    }

    // Any value to a token: tokens themselves, the plain kinds above and (nested) sequences of them.
    // Anything else raises "Can not cast from ... to Vantor.Data.Json.JToken!".
    template <class T>
    static JRef<JToken> Create(const T& value);

    void AddRef() const noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    inline void Release() const noexcept;
    // The first share of a new token (see MakeJ).
    void InitShare() const noexcept { refs_.store(1, std::memory_order_relaxed); }

protected:
    explicit JToken(JType type, uint8_t kind = 0) : type_(type), kind_(kind) {}
    virtual JRef<JToken> CopyToken() const = 0;
    [[noreturn]] void ThrowInvalid(const char* operation) const;
    template <class T>
    JRef<T> Self() const {
        return JRef<T>(static_cast<T*>(const_cast<JToken*>(this)));
    }

private:
    friend struct detail::TokenAccess;
    mutable std::atomic<int32_t> refs_{0};
    JType type_;
    // Which C++ type a number token holds (see JNumberKind), so tree walks need no virtual call.
    uint8_t kind_;
    JTokenName name_;
};

template <class T>
void JRef<T>::Retain() const noexcept {
    if (p_) static_cast<const JToken*>(p_)->AddRef();
}
template <class T>
void JRef<T>::Drop() noexcept {
    if (p_) static_cast<const JToken*>(p_)->Release();
}

namespace detail {
// What tree walks in this library read without virtual calls.
struct TokenAccess {
    static JNumberKind NumberKind(const JToken& t) { return static_cast<JNumberKind>(t.kind_); }
    // Deletes a token whose last share went, as delete would but without the virtual call (the
    // token classes are all known; see JCollection.cpp).
    static void Destroy(const JToken* t) noexcept;
    static void DropChild(JToken* t) noexcept;
    static void DestroyNow(JToken* t) noexcept;
    static void TakeName(JToken& t, JTokenName&& name) noexcept { t.name_ = std::move(name); }
    static const JTokenName& NameOf(const JToken& t) noexcept { return t.name_; }
};
} // namespace detail

void JToken::Release() const noexcept {
    // A sole holder needs no atomic update: nobody else can take a share meanwhile.
    if (refs_.load(std::memory_order_acquire) == 1 || refs_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        detail::TokenAccess::Destroy(this);
}

// Makes a token and its first handle.
template <class T, class... A>
JRef<T> MakeJ(A&&... args) {
    T* t = new T(std::forward<A>(args)...);
    t->InitShare();
    return JRef<T>::Adopt(t);
}

bool operator==(const JRef<JToken>& a, const JRef<JToken>& b);
inline bool operator!=(const JRef<JToken>& a, const JRef<JToken>& b) { return !(a == b); }

class JValue : public JToken {
public:
    virtual JPlainValue Value() const = 0;
    JPlainValue AsValue() const override { return Value(); }
    JPlainValue GetValue() const override { return Value(); }
    JPlainValue OptValue(JPlainValue) const override { return Value(); }

    // The value token's own conversions: a missing text makes a JString without text.
    static JRef<JValue> FromValue(bool v);
    static JRef<JValue> FromValue(int32_t v);
    static JRef<JValue> FromValue(int64_t v);
    static JRef<JValue> FromValue(float v);
    static JRef<JValue> FromValue(double v);
    static JRef<JValue> FromValue(const char* v);
    static JRef<JValue> FromValue(std::string v);

protected:
    using JToken::JToken;
};

// Text held in the token pool, like the tokens themselves.
using JText = std::basic_string<char, std::char_traits<char>, detail::PoolAllocator<char>>;

class JString : public JValue {
public:
    explicit JString(std::string_view value) : JValue(JType::String), value_(value) {}
    explicit JString(JText&& value) : JValue(JType::String), value_(std::move(value)) {}
    // A string token that holds no text.
    static JRef<JString> Absent();

    bool HasText() const { return !absent_; }
    std::string_view Text() const { return value_; }
    JPlainValue Value() const override;
    bool Equals(const JToken& other) const override;
    std::size_t GetHashCode() const override;
    std::string ToString() const override { return std::string(value_); }
    std::string AsString() const override { return std::string(value_); }
    std::optional<std::string> GetString() const override;
    std::string OptString(std::string def) const override;
    bool OptBool(bool def) const override;
    int32_t OptInt(int32_t def) const override;
    int64_t OptLong(int64_t def) const override;
    float OptFloat(float def) const override;
    double OptDouble(double def) const override;
    void Write(JsonWriter& writer) const override;
    JRef<JString> Copy() const;

private:
    JRef<JToken> CopyToken() const override;
    JText value_;
    bool absent_ = false;
};

class JBool : public JValue {
public:
    explicit JBool(bool value) : JValue(JType::Bool), value_(value) {}
    bool Val() const { return value_; }
    JPlainValue Value() const override { return value_; }
    bool Equals(const JToken& other) const override;
    std::size_t GetHashCode() const override;
    std::string ToString() const override { return value_ ? "True" : "False"; }
    std::string OptString(std::string) const override { return ToString(); }
    bool AsBool() const override { return value_; }
    std::optional<bool> GetBool() const override { return value_; }
    bool OptBool(bool) const override { return value_; }
    void Write(JsonWriter& writer) const override;
    JRef<JBool> Copy() const { return MakeJ<JBool>(value_); }

private:
    JRef<JToken> CopyToken() const override { return Copy(); }
    bool value_;
};

// The four number tokens differ only in what they hold; the shared template keeps their
// conversions identical.
template <class N>
class JNumber : public JValue {
public:
    explicit JNumber(N value) : JValue(JType::Number, detail::NumberKindOf<N>()), value_(value) {}
    N Val() const { return value_; }
    JPlainValue Value() const override { return value_; }
    bool Equals(const JToken& other) const override;
    std::size_t GetHashCode() const override;
    std::string ToString() const override;
    std::string OptString(std::string) const override { return ToString(); }
    int32_t AsInt() const override;
    std::optional<int32_t> GetInt() const override { return AsInt(); }
    int32_t OptInt(int32_t) const override { return AsInt(); }
    int64_t AsLong() const override;
    std::optional<int64_t> GetLong() const override { return AsLong(); }
    int64_t OptLong(int64_t) const override { return AsLong(); }
    float AsFloat() const override { return static_cast<float>(value_); }
    std::optional<float> GetFloat() const override { return AsFloat(); }
    float OptFloat(float) const override { return AsFloat(); }
    double AsDouble() const override { return static_cast<double>(value_); }
    std::optional<double> GetDouble() const override { return AsDouble(); }
    double OptDouble(double) const override { return AsDouble(); }
    void Write(JsonWriter& writer) const override;
    JRef<JNumber> Copy() const { return MakeJ<JNumber>(value_); }

private:
    JRef<JToken> CopyToken() const override { return Copy(); }
    N value_;
};

extern template class JNumber<int32_t>;
extern template class JNumber<int64_t>;
extern template class JNumber<float>;
extern template class JNumber<double>;
using JInt = JNumber<int32_t>;
using JLong = JNumber<int64_t>;
using JFloat = JNumber<float>;
using JDouble = JNumber<double>;

class JNull : public JToken {
public:
    JNull() : JToken(JType::Null) {}
    bool Equals(const JToken& other) const override { return other.IsNull(); }
    std::size_t GetHashCode() const override { return 0; }
    std::string ToString() const override { return "null"; }
    void Write(JsonWriter& writer) const override;
    JRef<JNull> Copy() const { return MakeJ<JNull>(); }

private:
    JRef<JToken> CopyToken() const override { return Copy(); }
};

// An absent member or path. Written as null.
class JNone : public JToken {
public:
    JNone() : JToken(JType::None) {}
    explicit JNone(std::string_view name) : JToken(JType::None) { SetName(name); }
    // A member of an absent member is absent too, so lookups chain without checks.
    using JToken::operator[];
    JRef<JToken> operator[](std::string_view name) const override { return MakeJ<JNone>(name); }
    bool Equals(const JToken& other) const override { return other.IsNone(); }
    std::size_t GetHashCode() const override { return 0; }
    std::string ToString() const override { return "null"; }
    void Write(JsonWriter& writer) const override;
    JRef<JNone> Copy() const { return MakeJ<JNone>(); }

private:
    JRef<JToken> CopyToken() const override { return Copy(); }
};

// Number texts shared by ToString and the writer (7 significant digits for single, 15 for double,
// E+XX exponents; never dependent on the process locale).
std::string FormatNumber(int32_t v);
std::string FormatNumber(int64_t v);
std::string FormatNumber(uint64_t v);
std::string FormatNumber(float v);
std::string FormatNumber(double v);

// Lenient text-to-number parsing used by JString's Opt forms: surrounding white space and a sign;
// floating values also take a decimal point, an exponent and group separators.
std::optional<int32_t> ParseIntText(std::string_view text);
std::optional<int64_t> ParseLongText(std::string_view text);
std::optional<double> ParseDoubleText(std::string_view text);
std::optional<float> ParseFloatText(std::string_view text);

template <class T>
JRef<JToken> JToken::From(const std::optional<T>& v) {
    if (!v) return MakeJ<JNull>();
    return From(*v);
}

} // namespace Vantor::Data::Json
