#pragma once
// The loosely typed value of online play: what a property dictionary, a remote call's argument
// list or a view's state update holds. It has a kind for every type the tagged encoding knows
// (the built-in ones, the engine's vector types), a weak reference to an engine object (a
// networked view travelling by id) and a shared game record (a racer, a match). Arrays, lists,
// dictionaries and byte arrays are shared and never changed once made, so copies are cheap.
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace Protocol {

class Value;
class ValueMap;
using ValueArray = std::vector<Value>;
using Bytes = std::vector<uint8_t>;

// A value read as a kind it does not hold.
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Value {
public:
    enum class Kind : uint8_t {
        Null, Bool, Int, Float, Double, Long, String, Bytes, Array, List, Dict,
        Vector3, Vector2, Quaternion, Object, Record
    };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : kind_(Kind::Bool), data_(v) {}
    Value(int32_t v) : kind_(Kind::Int), data_(v) {}
    // Every enumeration travels as its 32-bit value.
    template <class E>
    requires std::is_enum_v<E> Value(E v) : Value(static_cast<int32_t>(v)) {}
    Value(float v) : kind_(Kind::Float), data_(v) {}
    Value(double v) : kind_(Kind::Double), data_(v) {}
    Value(int64_t v) : kind_(Kind::Long), data_(v) {}
    Value(const char* v) : kind_(Kind::String), data_(std::string(v)) {}
    Value(std::string v) : kind_(Kind::String), data_(std::move(v)) {}
    Value(Bytes v) : kind_(Kind::Bytes), data_(std::make_shared<const Bytes>(std::move(v))) {}
    Value(ValueMap v);
    Value(Engine::Vector3 v) : kind_(Kind::Vector3), data_(v) {}
    Value(Engine::Vector2 v) : kind_(Kind::Vector2), data_(v) {}
    Value(Engine::Quaternion v) : kind_(Kind::Quaternion), data_(v) {}
    Value(Engine::Object* o) : kind_(o ? Kind::Object : Kind::Null), data_(Engine::Ref<Engine::Object>(o)) {}

    // object[]
    static Value Array(ValueArray items);
    // List<object>
    static Value List(ValueArray items);
    // A game record shared by handle; a null handle is the null value.
    template <class T>
    static Value Record(std::shared_ptr<T> record, std::string typeName) {
        Value v;
        if (!record) return v;
        v.kind_ = Kind::Record;
        v.data_ = RecordBox{std::type_index(typeid(T)), std::move(record), std::move(typeName)};
        return v;
    }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    // The name of the held type, as errors and log lines show it.
    std::string TypeName() const;
    // The name of a kind ("int", "Vector3", ...); records and objects are named by their type.
    static const char* KindName(Kind kind);

    bool AsBool() const;
    int32_t AsInt() const;
    float AsFloat() const;
    double AsDouble() const;
    int64_t AsLong() const;
    const std::string& AsString() const;
    const Bytes& AsBytes() const;
    // Arrays and lists alike.
    const ValueArray& AsArray() const;
    const ValueMap& AsDict() const;
    Engine::Vector3 AsVector3() const;
    Engine::Vector2 AsVector2() const;
    Engine::Quaternion AsQuaternion() const;
    // The referenced engine object of type T; null when destroyed or of another type.
    template <class T>
    T* AsObject() const {
        if (kind_ != Kind::Object) throw InvalidCastException("Value of type " + TypeName() + " is not an object reference");
        return dynamic_cast<T*>(std::get<Engine::Ref<Engine::Object>>(data_).get());
    }
    // The record when it holds a T, else null.
    template <class T>
    std::shared_ptr<T> AsRecord() const {
        if (kind_ != Kind::Record) return nullptr;
        const RecordBox& r = std::get<RecordBox>(data_);
        if (r.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(r.ptr);
    }
    template <class T>
    bool IsRecord() const {
        return AsRecord<T>() != nullptr;
    }
    // The exact type of a held record (void for any other kind).
    std::type_index RecordType() const {
        return kind_ == Kind::Record ? std::get<RecordBox>(data_).type : std::type_index(typeid(void));
    }
    // The referenced engine object, null when destroyed or for any other kind.
    Engine::Object* ObjectRef() const {
        return kind_ == Kind::Object ? std::get<Engine::Ref<Engine::Object>>(data_).get() : nullptr;
    }

    // Same kind and same content; references and records compare by identity.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // The value as a log line shows it ("null" for the null value).
    std::string ToString() const;

private:
    struct RecordBox {
        std::type_index type;
        std::shared_ptr<void> ptr;
        std::string name;
    };
    Kind kind_ = Kind::Null;
    std::variant<std::monostate, bool, int32_t, float, double, int64_t, std::string,
                 std::shared_ptr<const Bytes>, std::shared_ptr<const ValueArray>,
                 std::shared_ptr<const ValueMap>, Engine::Vector3, Engine::Vector2, Engine::Quaternion,
                 Engine::Ref<Engine::Object>, RecordBox>
        data_;
};

// A dictionary of values to values that keeps its entries in the order they were added, as the
// property sets and change sets of a room are enumerated.
class ValueMap {
public:
    using Entry = std::pair<Value, Value>;
    ValueMap() = default;
    ValueMap(std::initializer_list<Entry> entries);

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // Null when absent.
    const Value* Find(const Value& key) const;
    bool Contains(const Value& key) const { return Find(key) != nullptr; }
    // Replaces the value of an existing key, else appends the entry.
    void Set(const Value& key, Value value);
    bool Remove(const Value& key);
    void Clear() { entries_.clear(); }

    bool operator==(const ValueMap& other) const { return entries_ == other.entries_; }

    // Entries whose keys the caller knows to be distinct, kept in their order (a decoded
    // dictionary, made without a search per entry).
    static ValueMap FromDistinct(std::vector<Entry> entries) {
        ValueMap m;
        m.entries_ = std::move(entries);
        return m;
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace Protocol
