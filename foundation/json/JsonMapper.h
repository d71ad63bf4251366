#pragma once
// Plain records to JSON text and back without hand-written code per record.
//
// A record type declares its public members once, in order, with a describe function found by
// argument-dependent lookup (or as a static member of the type):
//
//     struct OwnedItem {
//         ObscuredInt Amount;
//         RedPointState State = RedPointState::NotYetShow;
//         int Level() const;  void SetLevel(int);
//     };
//     inline void JsonDescribe(JsonTypeBuilder<OwnedItem>& t) {
//         t.Property("Level", &OwnedItem::Level, &OwnedItem::SetLevel)
//          .Field("Amount", &OwnedItem::Amount)
//          .Field("RedPointState", &OwnedItem::State);
//     }
//
// The writer puts properties first, then fields, each in declared order, then the members of a base
// declared with Base<B>(). Members left out of the description are what the ignore mark was: never
// written, skipped when read. Enumerations are numbers; dictionaries have text keys.
//
// Date and time members (std::chrono::system_clock time points) are written as "MM/dd/yyyy HH:mm:ss".
//
// Value wrappers (a scrambled int whose saved form is {"Value": n}) opt in without including this
// header: a public `using JsonValueRecord = void;` plus `Value()` and `SetValue(v)` make the type a
// record with the one property "Value". RegisterExporter/RegisterImporter cover anything else.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/json/JCollection.h"
#include "foundation/json/JToken.h"
#include "foundation/json/JsonException.h"
#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonTypeName.h"
#include "foundation/json/JsonWriter.h"

namespace Vantor::Data::Json {

// Member names of an enumeration, for dictionary keys: specialise with
//     static constexpr std::pair<E, const char*> values[] = {{E::A, "A"}, ...};
template <class E>
struct JsonEnumNames {};

using ExporterFunc = std::function<void(const void* value, JsonWriter& writer)>;
using ImporterFunc = std::function<void(const void* json_value, void* out)>;

struct JsonMember {
    std::string name;
    bool isField = false;
    std::string typeName;
    std::function<void(const void* obj, JsonWriter& w, int depth)> write;
    // Reads the member's value from the reader; a member without a setter reads and drops it.
    std::function<void(void* obj, JsonReader& r)> read;
};

struct JsonTypeInfo {
    std::string name;
    std::vector<JsonMember> members; // write order
    std::unordered_map<std::string, std::size_t> byName;
};

template <class T>
class JsonTypeBuilder;

// While one is alive on a thread, reading there drops a member of a record, or an entry of a
// dictionary, whose value cannot be taken (a wrong type, a number out of range, a bad key), instead
// of failing the whole text: the member keeps its default, the handler hears of it, and the reading
// goes on after its value. Saved records are read so, that one bad value costs only itself. Text
// that is not JSON at all still fails as a whole; so does a bad element of an array (dropping it
// would shift the ones after it), which costs the member that holds the array.
class JsonMemberDrops {
public:
    // `type`: the record or dictionary type; `path`: the members and keys down to the dropped one,
    // joined by '.'; `why`: the mapper's error.
    using Handler = std::function<void(const std::string& type, const std::string& path, const std::string& why)>;
    explicit JsonMemberDrops(Handler handler);
    ~JsonMemberDrops();
    JsonMemberDrops(const JsonMemberDrops&) = delete;
    JsonMemberDrops& operator=(const JsonMemberDrops&) = delete;

    // Members dropped so far.
    int Count() const { return count_; }
    // The scope alive on this thread, or none.
    static JsonMemberDrops* Active();

private:
    friend struct JsonMemberStep;
    Handler handler_;
    JsonMemberDrops* outer_ = nullptr;
    std::vector<std::string> path_;
    int count_ = 0;
};

// One member or entry read under a JsonMemberDrops scope (the mapper's own use).
struct JsonMemberStep {
    JsonMemberStep(JsonMemberDrops& drops, const std::string& name) : drops_(drops) { drops.path_.push_back(name); }
    ~JsonMemberStep() { drops_.path_.pop_back(); }
    // After `error`: skips what is left of the member's value (the reader back at `depth`) and
    // reports it. False when the reader itself failed (the text is not JSON): the error stands.
    bool Drop(JsonReader& r, int depth, const std::string& type, const std::exception& error, bool valueRead = true);

private:
    JsonMemberDrops& drops_;
};

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T>
concept SequenceLike = requires(T& t, typename T::value_type v) {
    typename T::value_type;
    t.begin();
    t.end();
    t.push_back(v);
} && !std::is_same_v<T, std::string>;
template <class T>
concept SetLike = requires(T& t, typename T::key_type v) {
    typename T::key_type;
    t.insert(v);
} && !MapLike<T>;
template <class T>
concept HasMemberDescribe = requires(JsonTypeBuilder<T>& b) { T::JsonDescribe(b); };
template <class T>
concept HasFreeDescribe = requires(JsonTypeBuilder<T>& b) { JsonDescribe(b); };
template <class T>
concept ValueRecord = requires(T& t, const T& c) {
    typename T::JsonValueRecord;
    c.Value();
    t.SetValue(c.Value());
};
template <class T>
concept Described = std::is_class_v<T> && (HasMemberDescribe<T> || HasFreeDescribe<T> || ValueRecord<T>);
template <class E>
concept NamedEnum = requires { JsonEnumNames<E>::values; };

// Process-wide tables; each guarded by its own lock.
class MapperTables {
public:
    static MapperTables& Instance();
    const JsonTypeInfo* FindType(std::type_index t);
    const JsonTypeInfo* AddType(std::type_index t, std::unique_ptr<JsonTypeInfo> info);
    const ExporterFunc* FindExporter(std::type_index t);
    const ImporterFunc* FindImporter(std::type_index json, std::type_index value);
    void SetExporter(std::type_index t, ExporterFunc f);
    void SetImporter(std::type_index json, std::type_index value, ImporterFunc f);
    void ClearExporters();
    void ClearImporters();
    std::atomic<bool> anyExporter{false};
    std::atomic<bool> anyImporter{false};

private:
    std::mutex typesLock_;
    std::unordered_map<std::type_index, std::unique_ptr<JsonTypeInfo>> types_;
    std::shared_mutex customLock_;
    std::unordered_map<std::type_index, ExporterFunc> exporters_;
    std::map<std::pair<std::type_index, std::type_index>, ImporterFunc> importers_;
};

[[noreturn]] void ThrowDepth(const std::string& typeName);
[[noreturn]] void ThrowNull(const std::string& typeName);
[[noreturn]] void ThrowCantAssign(const JsonReader& r, const std::string& typeName);
[[noreturn]] void ThrowNotArray(const std::string& typeName);
[[noreturn]] void ThrowNotObject(const std::string& typeName);
[[noreturn]] void ThrowNoMember(const std::string& typeName, const std::string& member);
[[noreturn]] void ThrowOverflow(const std::string& typeName);
[[noreturn]] void ThrowDuplicateKey(const std::string& key);
[[noreturn]] void ThrowFormat(const std::string& text);
void SkipValue(JsonReader& r);
// The text is the literal null with nothing but white space around it.
bool IsNullText(std::string_view text);
// `read` (which reads one member's value), or under a drop scope the member dropped when it fails.
template <class F>
void ReadOrDrop(JsonReader& r, const std::string& type, const std::string& name, F&& read) {
    JsonMemberDrops* drops = JsonMemberDrops::Active();
    if (!drops) return read();
    const int depth = r.Depth();
    JsonMemberStep step(*drops, name);
    try {
        read();
    } catch (const std::exception& e) {
        if (!step.Drop(r, depth, type, e)) throw;
    }
}
// Date and time values travel as "MM/dd/yyyy HH:mm:ss" (UTC clock reading, whole seconds).
std::string DateTimeText(std::chrono::sys_seconds t);
std::chrono::sys_seconds DateTimeFromText(const std::string& text); // JsonException when unreadable
template <class T>
struct IsSysTime : std::false_type {};
template <class D>
struct IsSysTime<std::chrono::time_point<std::chrono::system_clock, D>> : std::true_type {};
std::string ReaderValueText(const JsonReader& r);
} // namespace detail

class JsonMapper {
public:
    static constexpr int max_nesting_depth = 100;

    // Compact (or pretty) text of a value through the shared writer.
    template <class T>
    static std::string ToJson(const T& obj, bool pretty = false);
    template <class T>
    static void ToJson(const T& obj, JsonWriter& writer) {
        CheckPresent(obj);
        WriteValue(obj, writer, 0);
    }

    // A text without a value (or a JSON null) gives a default-constructed T. The reader takes only
    // an object or an array at the top, so the mapper answers a lone null itself.
    template <class T>
    static T ToObject(std::string_view text) {
        if (detail::IsNullText(text)) return T{};
        auto reader = JsonReader::Over(text);
        return ToObject<T>(reader);
    }
    template <class T>
    static T ToObject(std::istream& in) {
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return ToObject<T>(std::string_view(text));
    }
    template <class T>
    static T ToObject(JsonReader& reader) {
        T out{};
        ReadValue(reader, out);
        return out;
    }

    template <class T>
    static void RegisterExporter(std::function<void(const T&, JsonWriter&)> exporter) {
        detail::MapperTables::Instance().SetExporter(
            typeid(T), [exporter](const void* v, JsonWriter& w) { exporter(*static_cast<const T*>(v), w); });
    }
    template <class TJson, class TValue>
    static void RegisterImporter(std::function<TValue(const TJson&)> importer) {
        detail::MapperTables::Instance().SetImporter(typeid(TJson), typeid(TValue), [importer](const void* j, void* out) {
            *static_cast<TValue*>(out) = importer(*static_cast<const TJson*>(j));
        });
    }
    static void UnregisterExporters() { detail::MapperTables::Instance().ClearExporters(); }
    static void UnregisterImporters() { detail::MapperTables::Instance().ClearImporters(); }

    // The description of a record type, built once and cached.
    template <class T>
    static const JsonTypeInfo& TypeInfo();

    // ---- the two algorithms (public so that hand-written exporters can nest values) ----
    template <class T>
    static void WriteValue(const T& value, JsonWriter& w, int depth);
    // False for a missing result (the end of the enclosing array, or nothing to read).
    template <class T>
    static bool ReadValue(JsonReader& r, T& out);

private:
    template <class T>
    static void CheckPresent(const T& obj) {
        if constexpr (std::is_pointer_v<T> || detail::IsSharedPtr<T>::value || detail::IsUniquePtr<T>::value ||
                      detail::IsJRef<T>::value) {
            if (!obj) throw JsonException("Value cannot be null. (Parameter 'obj')");
        }
    }
    static std::mutex& WriterLock();
    static JsonWriter& SharedWriter();

    template <class K>
    static std::string KeyText(const K& key);
    template <class K>
    static K KeyFrom(const std::string& text);
    template <class T>
    static bool ReadScalar(JsonReader& r, T& out);
    template <class T>
    static bool ReadInto(JsonReader& r, T& out);
    template <class T, class J>
    static bool TryImport(const J& json, T& out);
};

template <class T>
class JsonTypeBuilder {
public:
    template <class M>
    JsonTypeBuilder& Field(std::string name, M T::*member) {
        JsonMember m;
        m.name = std::move(name);
        m.isField = true;
        m.typeName = JsonTypeName<M>();
        m.write = [member](const void* obj, JsonWriter& w, int depth) {
            JsonMapper::WriteValue(static_cast<const T*>(obj)->*member, w, depth);
        };
        m.read = [member](void* obj, JsonReader& r) { JsonMapper::ReadValue(r, static_cast<T*>(obj)->*member); };
        fields_.push_back(std::move(m));
        return *this;
    }
    // A read-only property: written, and its value read and dropped.
    template <class G>
    JsonTypeBuilder& Property(std::string name, G getter) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        JsonMember m = PropertyBase<V>(std::move(name), getter);
        m.read = [](void*, JsonReader& r) {
            V dropped{};
            JsonMapper::ReadValue(r, dropped);
        };
        props_.push_back(std::move(m));
        return *this;
    }
    template <class G, class S>
    JsonTypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        JsonMember m = PropertyBase<V>(std::move(name), getter);
        m.read = [setter](void* obj, JsonReader& r) {
            V value{};
            JsonMapper::ReadValue(r, value);
            std::invoke(setter, *static_cast<T*>(obj), std::move(value));
        };
        props_.push_back(std::move(m));
        return *this;
    }
    // Members declared by a base type, written after the type's own.
    template <class B>
    JsonTypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        for (const JsonMember& bm : JsonMapper::TypeInfo<B>().members) {
            JsonMember m = bm;
            auto w = bm.write;
            auto rd = bm.read;
            m.write = [w](const void* obj, JsonWriter& wr, int depth) {
                w(static_cast<const B*>(static_cast<const T*>(obj)), wr, depth);
            };
            m.read = [rd](void* obj, JsonReader& r) { rd(static_cast<B*>(static_cast<T*>(obj)), r); };
            base_.push_back(std::move(m));
        }
        return *this;
    }

    std::unique_ptr<JsonTypeInfo> Build() {
        auto info = std::make_unique<JsonTypeInfo>();
        info->name = JsonTypeName<T>();
        for (auto* group : {&props_, &fields_, &base_})
            for (auto& m : *group) {
                if (!info->byName.emplace(m.name, info->members.size()).second) detail::ThrowDuplicateKey(m.name);
                info->members.push_back(std::move(m));
            }
        return info;
    }

private:
    template <class V, class G>
    JsonMember PropertyBase(std::string name, G getter) {
        JsonMember m;
        m.name = std::move(name);
        m.typeName = JsonTypeName<V>();
        m.write = [getter](const void* obj, JsonWriter& w, int depth) {
            JsonMapper::WriteValue(std::invoke(getter, *static_cast<const T*>(obj)), w, depth);
        };
        return m;
    }
    std::vector<JsonMember> props_, fields_, base_;
};

// ---- implementation -------------------------------------------------------------------------------

template <class T>
std::string JsonMapper::ToJson(const T& obj, bool pretty) {
    CheckPresent(obj);
    std::lock_guard<std::mutex> lock(WriterLock());
    JsonWriter& w = SharedWriter();
    w.Reset();
    w.SetPrettyPrint(pretty);
    WriteValue(obj, w, 0);
    return w.ToString();
}

template <class T>
const JsonTypeInfo& JsonMapper::TypeInfo() {
    static const JsonTypeInfo* cached = [] {
        auto& tables = detail::MapperTables::Instance();
        if (const JsonTypeInfo* found = tables.FindType(typeid(T))) return found;
        // Built without the lock; a second builder's entry is dropped and the first one kept.
        JsonTypeBuilder<T> builder;
        if constexpr (detail::HasMemberDescribe<T>) T::JsonDescribe(builder);
        else if constexpr (detail::HasFreeDescribe<T>) JsonDescribe(builder);
        else if constexpr (detail::ValueRecord<T>) builder.Property("Value", &T::Value, &T::SetValue);
        return tables.AddType(typeid(T), builder.Build());
    }();
    return *cached;
}

template <class K>
std::string JsonMapper::KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (detail::NamedEnum<K>)
            for (const auto& [v, n] : JsonEnumNames<K>::values)
                if (v == key) return n;
        return FormatNumber(static_cast<int64_t>(key));
    } else if constexpr (std::is_integral_v<K> && std::is_signed_v<K>) {
        return FormatNumber(static_cast<int64_t>(key));
    } else if constexpr (std::is_integral_v<K>) {
        return FormatNumber(static_cast<uint64_t>(key));
    } else {
        static_assert(sizeof(K) == 0, "dictionary keys must be text, integers or enumerations");
    }
}

template <class K>
K JsonMapper::KeyFrom(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (detail::NamedEnum<K>)
            for (const auto& [v, n] : JsonEnumNames<K>::values)
                if (text == n) return v;
        auto n = ParseLongText(text);
        if (!n) detail::ThrowFormat(text);
        return static_cast<K>(*n);
    } else if constexpr (std::is_integral_v<K>) {
        auto n = ParseLongText(text);
        if (!n || *n < static_cast<int64_t>(std::numeric_limits<K>::min()) ||
            (std::is_signed_v<K> && *n > static_cast<int64_t>(std::numeric_limits<K>::max())))
            detail::ThrowFormat(text);
        return static_cast<K>(*n);
    } else {
        static_assert(sizeof(K) == 0, "dictionary keys must be text, integers or enumerations");
    }
}

template <class T>
void JsonMapper::WriteValue(const T& value, JsonWriter& w, int depth) {
    using U = std::remove_cvref_t<T>;
    if (depth > max_nesting_depth) detail::ThrowDepth(JsonTypeName<U>());
    if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
        w.Write(std::string_view(value));
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        w.Write(static_cast<const char*>(value));
    } else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double> || std::is_same_v<U, int32_t> ||
                         std::is_same_v<U, bool>) {
        w.Write(value);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) == 8) {
        w.Write(static_cast<int64_t>(value));
    } else if constexpr (detail::IsOptional<U>::value) {
        if (!value) w.WriteNull();
        else WriteValue(*value, w, depth);
    } else if constexpr (detail::IsSharedPtr<U>::value || detail::IsUniquePtr<U>::value ||
                         (std::is_pointer_v<U> && !std::is_function_v<std::remove_pointer_t<U>>)) {
        if (!value) w.WriteNull();
        else WriteValue(*value, w, depth);
    } else if constexpr (detail::IsJRef<U>::value) {
        if (!value) w.WriteNull();
        else value->Write(w);
    } else if constexpr (detail::MapLike<U>) {
        w.WriteObjectStart();
        for (const auto& [k, v] : value) {
            w.WritePropertyName(KeyText(k));
            WriteValue(v, w, depth + 1);
        }
        w.WriteObjectEnd();
    } else if constexpr (std::ranges::range<U>) {
        w.WriteArrayStart();
        for (const auto& item : value) WriteValue(item, w, depth + 1);
        w.WriteArrayEnd();
    } else {
        auto& tables = detail::MapperTables::Instance();
        if (tables.anyExporter.load(std::memory_order_acquire))
            if (const ExporterFunc* f = tables.FindExporter(typeid(U))) {
                (*f)(&value, w);
                return;
            }
        if constexpr (detail::IsSysTime<U>::value) {
            w.Write(detail::DateTimeText(std::chrono::floor<std::chrono::seconds>(value)));
        } else if constexpr (std::is_same_v<U, char>) {
            w.Write(std::string_view(&value, 1));
        } else if constexpr (std::is_integral_v<U> && sizeof(U) <= 2) {
            w.Write(static_cast<int32_t>(value));
        } else if constexpr (std::is_integral_v<U> && std::is_unsigned_v<U>) {
            w.Write(static_cast<uint64_t>(value));
        } else if constexpr (std::is_enum_v<U>) {
            using B = std::underlying_type_t<U>;
            if constexpr (sizeof(B) == 8 || (sizeof(B) == 4 && std::is_unsigned_v<B>))
                w.Write(static_cast<uint64_t>(value));
            else
                w.Write(static_cast<int32_t>(value));
        } else if constexpr (detail::Described<U>) {
            const JsonTypeInfo& info = TypeInfo<U>();
            w.WriteObjectStart();
            for (const JsonMember& m : info.members) {
                w.WritePropertyName(m.name);
                m.write(&value, w, depth + 1);
            }
            w.WriteObjectEnd();
        } else {
            // Only a registered exporter can write a type without a description.
            throw JsonException("Type " + JsonTypeName<U>() + " has no member description and no exporter");
        }
    }
}

template <class T, class J>
bool JsonMapper::TryImport(const J& json, T& out) {
    auto& tables = detail::MapperTables::Instance();
    if (!tables.anyImporter.load(std::memory_order_acquire)) return false;
    const ImporterFunc* f = tables.FindImporter(typeid(J), typeid(T));
    if (!f) return false;
    (*f)(&json, &out);
    return true;
}

template <class T>
bool JsonMapper::ReadScalar(JsonReader& r, T& out) {
    using U = T;
    const JsonToken tok = r.Token();
    auto cantAssign = [&]() { detail::ThrowCantAssign(r, JsonTypeName<U>()); };
    // The JSON value as its own type, handed to importers and conversions.
    auto withJson = [&](auto&& f) {
        switch (tok) {
        case JsonToken::Int: return f(r.IntValue());
        case JsonToken::Long:
            if (r.IsUnsignedLong()) return f(r.ULongValue());
            return f(r.LongValue());
        case JsonToken::Float: return f(r.FloatValue());
        case JsonToken::Double: return f(r.DoubleValue());
        case JsonToken::Boolean: return f(r.BoolValue());
        default: return f(r.StringValue());
        }
    };
    // 1. the same type
    bool done = withJson([&](const auto& j) {
        if constexpr (std::is_same_v<std::decay_t<decltype(j)>, U>) {
            out = j;
            return true;
        } else {
            return false;
        }
    });
    if (done) return true;
    // 2. a custom importer
    if (withJson([&](const auto& j) { return TryImport(j, out); })) return true;
    // 3. the base importers
    if constexpr (std::is_integral_v<U> && !std::is_same_v<U, bool> && !std::is_same_v<U, int32_t>) {
        auto inRange = [&](auto v) {
            using V = decltype(v);
            if constexpr (std::is_signed_v<U> == std::is_signed_v<V>) {
                return v >= std::numeric_limits<U>::min() && v <= std::numeric_limits<U>::max();
            } else if constexpr (std::is_signed_v<V>) {
                return v >= 0 && static_cast<std::make_unsigned_t<V>>(v) <= std::numeric_limits<U>::max();
            } else {
                return v <= static_cast<std::make_unsigned_t<U>>(std::numeric_limits<U>::max());
            }
        };
        if (tok == JsonToken::Int && !std::is_same_v<U, char>) {
            if (std::is_signed_v<U> && sizeof(U) == 8) {
                out = static_cast<U>(r.IntValue());
                return true;
            }
            if (!inRange(r.IntValue())) detail::ThrowOverflow(JsonTypeName<U>());
            out = static_cast<U>(r.IntValue());
            return true;
        }
        if constexpr (std::is_unsigned_v<U> && sizeof(U) == 4) {
            if (tok == JsonToken::Long && !r.IsUnsignedLong()) {
                if (!inRange(r.LongValue())) detail::ThrowOverflow(JsonTypeName<U>());
                out = static_cast<U>(r.LongValue());
                return true;
            }
        }
        if constexpr (std::is_unsigned_v<U> && sizeof(U) == 8) {
            // The writer puts unsigned values below 2^63 in signed range, so take them back.
            if (tok == JsonToken::Long && !r.IsUnsignedLong()) {
                if (r.LongValue() < 0) detail::ThrowOverflow(JsonTypeName<U>());
                out = static_cast<U>(r.LongValue());
                return true;
            }
        }
        if constexpr (std::is_same_v<U, char>) {
            if (tok == JsonToken::String) {
                if (r.StringValue().size() != 1) detail::ThrowFormat(r.StringValue());
                out = r.StringValue()[0];
                return true;
            }
        }
    }
    if constexpr (std::is_floating_point_v<U>) {
        if (tok == JsonToken::Int) {
            out = static_cast<U>(r.IntValue());
            return true;
        }
        if constexpr (std::is_same_v<U, double>) {
            // The reader makes every fractional number a single when it fits; a double member takes
            // the full precision of the text instead of refusing the value it wrote itself.
            if (tok == JsonToken::Float) {
                out = ParseDoubleText(r.NumberText()).value_or(static_cast<double>(r.FloatValue()));
                return true;
            }
        }
    }
    if constexpr (detail::IsSysTime<U>::value) {
        if (tok == JsonToken::String) {
            out = std::chrono::time_point_cast<typename U::duration>(detail::DateTimeFromText(r.StringValue()));
            return true;
        }
    }
    // 4. enumerations take numbers
    if constexpr (std::is_enum_v<U>) {
        switch (tok) {
        case JsonToken::Int: out = static_cast<U>(r.IntValue()); return true;
        case JsonToken::Long:
            out = r.IsUnsignedLong() ? static_cast<U>(r.ULongValue()) : static_cast<U>(r.LongValue());
            return true;
        default: break;
        }
    }
    // 5. an implicit conversion of the type
    if constexpr (std::is_class_v<U>) {
        done = withJson([&](const auto& j) {
            if constexpr (std::is_convertible_v<const std::decay_t<decltype(j)>&, U>) {
                out = j;
                return true;
            } else {
                return false;
            }
        });
        if (done) return true;
    }
    cantAssign();
    return false;
}

template <class T>
bool JsonMapper::ReadInto(JsonReader& r, T& out) {
    using U = T;
    const JsonToken tok = r.Token();
    switch (tok) {
    case JsonToken::ArrayEnd: return false;
    case JsonToken::Null:
        if constexpr (std::is_arithmetic_v<U> || std::is_enum_v<U>) detail::ThrowNull(JsonTypeName<U>());
        else out = U{};
        return true;
    case JsonToken::Int:
    case JsonToken::Long:
    case JsonToken::Float:
    case JsonToken::Double:
    case JsonToken::String:
    case JsonToken::Boolean: return ReadScalar(r, out);
    case JsonToken::ArrayStart:
        if constexpr (detail::SequenceLike<U> || detail::SetLike<U>) {
            U result{};
            while (true) {
                typename U::value_type item{};
                const bool got = ReadValue(r, item);
                if (!got && r.Token() == JsonToken::ArrayEnd) break;
                if (!got && r.EndOfInput()) break;
                if constexpr (detail::SequenceLike<U>) result.push_back(std::move(item));
                else result.insert(std::move(item));
            }
            out = std::move(result);
            return true;
        } else {
            detail::ThrowNotArray(JsonTypeName<U>());
        }
    case JsonToken::ObjectStart:
        if constexpr (detail::MapLike<U>) {
            U result{};
            while (r.Read() && r.Token() != JsonToken::ObjectEnd) {
                const std::string name = r.StringValue();
                bool valueRead = false;
                auto entry = [&] {
                    auto key = KeyFrom<typename U::key_type>(name);
                    typename U::mapped_type value{};
                    valueRead = true;
                    ReadValue(r, value);
                    if (!result.emplace(std::move(key), std::move(value)).second) detail::ThrowDuplicateKey(name);
                };
                JsonMemberDrops* drops = JsonMemberDrops::Active();
                if (!drops) {
                    entry();
                    continue;
                }
                const int depth = r.Depth();
                JsonMemberStep step(*drops, name);
                try {
                    entry();
                } catch (const std::exception& e) {
                    // A bad key is found before its value is read.
                    if (!step.Drop(r, depth, JsonTypeName<U>(), e, valueRead)) throw;
                }
            }
            out = std::move(result);
            return true;
        } else if constexpr (detail::Described<U>) {
            const JsonTypeInfo& info = TypeInfo<U>();
            U result{};
            while (r.Read() && r.Token() != JsonToken::ObjectEnd) {
                auto it = info.byName.find(r.StringValue());
                if (it != info.byName.end()) {
                    const JsonMember& m = info.members[it->second];
                    detail::ReadOrDrop(r, info.name, m.name, [&] { m.read(&result, r); });
                }
                else if (r.SkipNonMembers()) detail::SkipValue(r);
                else detail::ThrowNoMember(info.name, r.StringValue());
            }
            out = std::move(result);
            return true;
        } else {
            detail::ThrowNotObject(JsonTypeName<U>());
        }
    default: return false;
    }
}

template <class T>
bool JsonMapper::ReadValue(JsonReader& r, T& out) {
    using U = std::remove_cvref_t<T>;
    if constexpr (detail::IsOptional<U>::value) {
        if (!r.Read()) return false;
        if (r.Token() == JsonToken::Null) {
            out.reset();
            return true;
        }
        typename U::value_type v{};
        if (!ReadInto(r, v)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (detail::IsSharedPtr<U>::value || detail::IsUniquePtr<U>::value) {
        if (!r.Read()) return false;
        if (r.Token() == JsonToken::Null) {
            out = nullptr;
            return true;
        }
        auto v = std::make_unique<typename U::element_type>();
        if (!ReadInto(r, *v)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (detail::IsJRef<U>::value) {
        if (!r.Read() || r.Token() == JsonToken::ArrayEnd) return false;
        JRef<JToken> t = JToken::FromReader(r);
        if constexpr (std::is_same_v<U, JRef<JToken>>) out = t;
        else {
            out = DynamicCast<typename std::remove_pointer_t<decltype(out.get())>>(t);
            if (!out && t && !t->IsNull()) detail::ThrowCantAssign(r, JsonTypeName<U>());
        }
        return true;
    } else {
        if (!r.Read()) return false;
        return ReadInto(r, out);
    }
}

} // namespace Vantor::Data::Json
