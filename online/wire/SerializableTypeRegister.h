#pragma once
// Tagged values: one type-id byte (0 = null), then the value's payload. The register maps the
// exact type of a value to its id and back and holds the writer and reader of every type: the
// built-in ones (ids 1 to 5, 20, 21, 30 to 32) from the start, the room's and the game's when they
// register. Lookup is by exact type: a type derived from a registered one is not registered.
//
// The process has one register (`Default`), filled once and then only read, from any thread;
// tests make their own.
#include "online/wire/MemoryStream.h"
#include "online/wire/WireValue.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace Engine {
struct TypeInfo;
}

namespace Protocol {

// A type that is not registered, an id twice, a registration without functions.
class TypeRegisterException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The identity of a type on the wire: a value kind and, for game records and engine objects,
// their exact type.
class WireType {
public:
    // A built-in kind or one of the engine's value types.
    static WireType Of(Value::Kind kind);
    // A record made with `Value::Record<T>`.
    template <class T>
    static WireType Record(std::string name) {
        return WireType(Value::Kind::Record, std::type_index(typeid(T)), nullptr, std::move(name));
    }
    // An engine object of exactly this class.
    static WireType Object(const Engine::TypeInfo& type);

    Value::Kind kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    bool operator==(const WireType& other) const {
        return kind_ == other.kind_ && record_ == other.record_ && object_ == other.object_;
    }

private:
    friend class SerializableTypeRegister;
    WireType(Value::Kind kind, std::type_index record, const Engine::TypeInfo* object, std::string name)
        : kind_(kind), record_(record), object_(object), name_(std::move(name)) {}
    Value::Kind kind_;
    std::type_index record_;
    const Engine::TypeInfo* object_;
    std::string name_;
};

// Byte-array form: the payload is the array the writer makes, sent as a byte-array field.
using SerializeMethod = std::function<Bytes(const Value&)>;
using DeserializeMethod = std::function<Value(const Bytes&)>;
// Stream form: the payload is written straight onto the stream and read straight from it.
using SerializeStreamMethod = std::function<void(MemoryStream&, const Value&)>;
using DeserializeStreamMethod = std::function<Value(MemoryStream&)>;

struct SerializableTypeInfo {
    uint8_t Id = 0;
    WireType Type;
    SerializeMethod SerializeFunction;
    DeserializeMethod DeserializeFunction;
    SerializeStreamMethod SerializeStreamFunction;
    DeserializeStreamMethod DeserializeStreamFunction;
};

class SerializableTypeRegister {
public:
    // Tagged values nest (arrays, dictionaries, records holding them) at most this deep.
    static constexpr int MaxDepth = 64;

    // With the built-in types only.
    SerializableTypeRegister();
    SerializableTypeRegister(const SerializableTypeRegister&) = delete;
    SerializableTypeRegister& operator=(const SerializableTypeRegister&) = delete;

    // The process's register: the built-in types and the room's (ids 50 to 53, 60 to 62), made on
    // first use; the game adds its own when the online lobby starts.
    static SerializableTypeRegister& Default();

    // Both fail with "Type Already Registed :" when the type or the id is taken; the first stays.
    void RegisterType(WireType type, uint8_t id, SerializeMethod serialize, DeserializeMethod deserialize);
    void RegisterType(WireType type, uint8_t id, SerializeStreamMethod serialize, DeserializeStreamMethod deserialize);

    // The id of a registered type; any other fails.
    uint8_t GetId(const WireType& type) const;
    // The registration of a value's exact type, null when it has none (the null value included).
    const SerializableTypeInfo* Find(const Value& value) const;
    const SerializableTypeInfo* Find(uint8_t id) const { return idDict_[id]; }

    void Serialize(const Value& value, MemoryStream& stream) const;
    // One tagged value; the end of the stream reads as id 255.
    Value Deserialize(MemoryStream& stream) const;

    // One tagged value that must be null or hold a T record (else a cast error).
    template <class T>
    std::shared_ptr<T> DeserializeRecord(MemoryStream& stream, const char* typeName) const {
        Value v = Deserialize(stream);
        if (v.IsNull()) return nullptr;
        auto record = v.AsRecord<T>();
        if (!record) throw InvalidCastException("Value of type " + v.TypeName() + " is not " + typeName);
        return record;
    }
    // One tagged value of the given kind, or null (else a cast error).
    Value DeserializeKind(MemoryStream& stream, Value::Kind kind) const;

private:
    void Add(SerializableTypeInfo info);
    void WritePayload(const SerializableTypeInfo& info, const Value& value, MemoryStream& stream) const;
    Value ReadPayload(const SerializableTypeInfo& info, MemoryStream& stream) const;

    std::deque<SerializableTypeInfo> infos_;
    std::array<const SerializableTypeInfo*, 256> idDict_{};
    // By kind for the built-in and engine value kinds; records and engine objects by exact type.
    std::array<const SerializableTypeInfo*, 16> kindDict_{};
    std::array<const SerializableTypeInfo*, 256> typed_{};
    size_t typedCount_ = 0;
};

}  // namespace Protocol
