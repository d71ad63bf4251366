/*
 * Turns a value into one id byte plus a payload and back again. Registrations are stored once and
 * pointed to from lookup tables: writing finds one by the value's exact type, reading by the id
 * byte. Built-in payloads are handled here in a switch on the id, others by the registered
 * functions, which may call back into the register for what they hold, so nested values recurse.
 * Reading checks collection counts against the stream and limits the recursion with a per-thread
 * depth counter. Nothing here takes a lock, so registering must be finished before other threads
 * use the same register.
 */
#include "online/wire/SerializableTypeRegister.h"

#include "engine/core/Type.h"
#include "online/wire/ProtocolParser.h"
#include "online/wire/RoomTypes.h"

#include <algorithm>
#include <unordered_map>

namespace Protocol {

using ProtocolBuffers::ProtocolBufferException;
using ProtocolBuffers::ProtocolParser;
using Kind = Value::Kind;

namespace {

// Built-in ids.
enum : uint8_t {
    // These numbers are the wire format: changing one breaks exchange with a peer that uses the
    // old one. Id 0 has no registration, as that single byte is the whole encoding of null.
    IdNull = 0, IdBool = 1, IdInt = 2, IdFloat = 3, IdDouble = 4, IdLong = 5,
    IdString = 20, IdBytes = 21, IdArray = 30, IdList = 31, IdDict = 32
};

// The nesting depth of the tagged values being read on this thread.
thread_local int readDepth = 0;

// Counts one level for as long as it lives. A constructor that throws gets no destructor call, so
// it takes its own step back first: at depth 64 the next guard makes 65, returns to 64 and throws,
// and the outer guards then unwind to 0. Without that step the thread would start its next read at
// depth 1.
struct DepthGuard {
    DepthGuard() {
        if (++readDepth > SerializableTypeRegister::MaxDepth) {
            --readDepth;
            throw ProtocolBufferException("Values nested deeper than " +
                                          std::to_string(SerializableTypeRegister::MaxDepth));
        }
    }
    ~DepthGuard() { --readDepth; }
    // A copy would lower the counter a second time for a single rise.
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// The running hash also enters through its shifts, so order counts: mixing 1 then 2 generally
// differs from mixing 2 then 1.
size_t Mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }

// Consistent with `Value::operator==`, for the dictionary keys of a received value.
size_t HashOf(const Value& v) {
    // Seeding with the kind generally keeps values of different kinds apart, such as an Int 1 and
    // a Long 1.
    size_t h = std::hash<int>()(static_cast<int>(v.kind()));
    switch (v.kind()) {
    case Kind::Null: return h;
    case Kind::Bool: return Mix(h, v.AsBool());
    case Kind::Int: return Mix(h, std::hash<int32_t>()(v.AsInt()));
    // std::hash gives 0.0f and -0.0f the same result because they compare equal, which hashing the
    // raw bits would not.
    case Kind::Float: return Mix(h, std::hash<float>()(v.AsFloat()));
    case Kind::Double: return Mix(h, std::hash<double>()(v.AsDouble()));
    case Kind::Long: return Mix(h, std::hash<int64_t>()(v.AsLong()));
    case Kind::String: return Mix(h, std::hash<std::string>()(v.AsString()));
    case Kind::Bytes: {
        const Bytes& b = v.AsBytes();
        // Views the bytes as characters to use the string hash without copying them.
        return Mix(h, std::hash<std::string_view>()(
                          std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
    }
    case Kind::Array:
    case Kind::List:
        for (const Value& item : v.AsArray()) h = Mix(h, HashOf(item));
        return h;
    case Kind::Dict:
        for (const auto& [key, value] : v.AsDict()) h = Mix(Mix(h, HashOf(key)), HashOf(value));
        return h;
    case Kind::Vector3: {
        auto x = v.AsVector3();
        return Mix(Mix(Mix(h, std::hash<float>()(x.x)), std::hash<float>()(x.y)), std::hash<float>()(x.z));
    }
    case Kind::Vector2: {
        auto x = v.AsVector2();
        return Mix(Mix(h, std::hash<float>()(x.x)), std::hash<float>()(x.y));
    }
    case Kind::Quaternion: {
        auto q = v.AsQuaternion();
        return Mix(Mix(Mix(Mix(h, std::hash<float>()(q.x)), std::hash<float>()(q.y)), std::hash<float>()(q.z)),
                   std::hash<float>()(q.w));
    }
    case Kind::Object: return Mix(h, std::hash<const void*>()(v.ObjectRef()));
    case Kind::Record: return h;  // compared by identity, rare as a key
    }
    return h;
}

struct ValueHash {
    size_t operator()(const Value& v) const { return HashOf(v); }
};

// Storage made ahead for a collection; beyond it a collection grows with the elements actually
// read, so a count that the rest of the body does not back up costs nothing.
constexpr size_t ReserveLimit = 256;

// Small dictionaries are deduplicated by a scan, larger ones through a hash of their keys, so a
// dictionary of many entries costs no more than its bytes.
constexpr size_t ScanLimit = 16;

}  // namespace

// --- WireType ---------------------------------------------------------------------------------

WireType WireType::Of(Kind kind) {
    // Null has no registration, and records and objects need an exact type that the kind alone
    // cannot give; those two go through Record and Object.
    if (kind == Kind::Null || kind == Kind::Record || kind == Kind::Object)
        throw std::invalid_argument(std::string("No wire type of the kind ") + Value::KindName(kind));
    return WireType(kind, std::type_index(typeid(void)), nullptr, Value::KindName(kind));
}

// The class is identified by the address of its TypeInfo, which is kept as a pointer and so must
// outlive the register. The void type only fills the record slot, equal for everything that is not
// a record.
WireType WireType::Object(const Engine::TypeInfo& type) {
    return WireType(Kind::Object, std::type_index(typeid(void)), &type, type.name);
}

// --- registering ------------------------------------------------------------------------------

SerializableTypeRegister::SerializableTypeRegister() {
    // The built-in payloads are written and read by the register itself (see WritePayload).
    for (auto [kind, id] : {std::pair{Kind::Bool, IdBool}, {Kind::Int, IdInt}, {Kind::Float, IdFloat},
                            {Kind::Double, IdDouble}, {Kind::Long, IdLong}, {Kind::String, IdString},
                            {Kind::Bytes, IdBytes}, {Kind::Array, IdArray}, {Kind::List, IdList},
                            {Kind::Dict, IdDict}})
        Add(SerializableTypeInfo{id, WireType::Of(kind), {}, {}, {}, {}});
}

// The static initialiser runs once, and other threads calling meanwhile wait until the register is
// filled. The room types are registered on the new object directly, since calling Default again
// from inside would re-enter the unfinished initialisation. The object is never deleted, so it can
// still be used while other statics are destroyed.
SerializableTypeRegister& SerializableTypeRegister::Default() {
    static SerializableTypeRegister* instance = [] {
        auto* reg = new SerializableTypeRegister();
        RoomServerModel::TypeRegister::Register(*reg);
        return reg;
    }();
    return *instance;
}

// Leaves the stream functions empty; which pair is set decides the payload form later on.
void SerializableTypeRegister::RegisterType(WireType type, uint8_t id, SerializeMethod serialize,
                                            DeserializeMethod deserialize) {
    Add(SerializableTypeInfo{id, std::move(type), std::move(serialize), std::move(deserialize), {}, {}});
}

void SerializableTypeRegister::RegisterType(WireType type, uint8_t id, SerializeStreamMethod serialize,
                                            DeserializeStreamMethod deserialize) {
    Add(SerializableTypeInfo{id, std::move(type), {}, {}, std::move(serialize), std::move(deserialize)});
}

// Makes every check before storing anything, so a refused registration leaves the register as it
// was. Id 0 is refused always, being null's.
void SerializableTypeRegister::Add(SerializableTypeInfo info) {
    bool taken = info.Id == IdNull || idDict_[info.Id] != nullptr;
    if (!taken) {
        if (info.Type.kind_ == Kind::Record || info.Type.kind_ == Kind::Object) {
            // Many records and objects share one kind, so they are compared by full type. For the
            // other kinds the kind is the type, and one slot each is enough: a second Vector3
            // fails even under a free id.
            for (size_t i = 0; i < typedCount_ && !taken; ++i) taken = typed_[i]->Type == info.Type;
        } else {
            taken = kindDict_[static_cast<size_t>(info.Type.kind_)] != nullptr;
        }
    }
    if (taken)
        throw TypeRegisterException("Type Already Registed :" + info.Type.Name() + "/" + std::to_string(info.Id));
    // The tables hold pointers to the stored entries. A deque keeps its elements in place when it
    // grows at the end, where a vector could move them and leave the pointers dangling.
    const SerializableTypeInfo& stored = infos_.emplace_back(std::move(info));
    // typed_ cannot overflow: every registration uses up one of the ids 1 to 255, and the built-in
    // types take ten of them.
    if (stored.Type.kind_ == Kind::Record || stored.Type.kind_ == Kind::Object)
        typed_[typedCount_++] = &stored;
    else
        kindDict_[static_cast<size_t>(stored.Type.kind_)] = &stored;
    idDict_[stored.Id] = &stored;
}

// Searches the registrations one by one and throws for an unknown type, so the result is never 0.
uint8_t SerializableTypeRegister::GetId(const WireType& type) const {
    for (const SerializableTypeInfo& info : infos_)
        if (info.Type == type) return info.Id;
    throw TypeRegisterException("Type " + type.Name() + " not register");
}

const SerializableTypeInfo* SerializableTypeRegister::Find(const Value& value) const {
    switch (value.kind()) {
    case Kind::Null: return nullptr;
    case Kind::Record: {
        const std::type_index type = value.RecordType();
        for (size_t i = 0; i < typedCount_; ++i)
            if (typed_[i]->Type.kind_ == Kind::Record && typed_[i]->Type.record_ == type) return typed_[i];
        return nullptr;
    }
    case Kind::Object: {
        const Engine::Object* o = value.ObjectRef();
        // The object may be gone although the value still names it; Serialize handles that case
        // before calling, other callers get null.
        if (!o) return nullptr;
        const Engine::TypeInfo* type = &o->GetType();
        // No test of the kind is needed: records have a null object_, and `type` is the address of
        // a real TypeInfo.
        for (size_t i = 0; i < typedCount_; ++i)
            if (typed_[i]->Type.object_ == type) return typed_[i];
        return nullptr;
    }
    // Null for a kind without a registration, such as Vector3 in a register holding only the
    // built-in types.
    default: return kindDict_[static_cast<size_t>(value.kind())];
    }
}

// --- writing ----------------------------------------------------------------------------------

void SerializableTypeRegister::Serialize(const Value& value, MemoryStream& stream) const {
    // A destroyed engine object travels as null, as a missing one does.
    if (value.IsNull() || (value.kind() == Kind::Object && !value.ObjectRef())) {
        stream.WriteByte(IdNull);
        return;
    }
    // Looked up before the id byte is written, so an unregistered value adds nothing itself.
    // Inside a collection the bytes before it are already out: an array whose second element fails
    // leaves its id, its count and its first element on the stream.
    const SerializableTypeInfo* info = Find(value);
    if (!info) throw TypeRegisterException("Type " + value.TypeName() + " not register");
    stream.WriteByte(info->Id);
    WritePayload(*info, value, stream);
}

void SerializableTypeRegister::WritePayload(const SerializableTypeInfo& info, const Value& value,
                                            MemoryStream& stream) const {
    switch (info.Id) {
    case IdBool: ProtocolParser::WriteBool(stream, value.AsBool()); return;
    case IdInt: ProtocolParser::WriteInt32(stream, value.AsInt()); return;
    case IdFloat: ProtocolParser::WriteFloat(stream, value.AsFloat()); return;
    case IdDouble: ProtocolParser::WriteDouble(stream, value.AsDouble()); return;
    case IdLong: ProtocolParser::WriteInt64(stream, value.AsLong()); return;
    case IdString: ProtocolParser::WriteString(stream, value.AsString()); return;
    case IdBytes: ProtocolParser::WriteBytes(stream, value.AsBytes()); return;
    // Both share one layout and differ only in the id. An array of true and null goes out as 30,
    // the count 2, id 1 with the bool, then 0.
    case IdArray:
    case IdList: {
        const ValueArray& items = value.AsArray();
        ProtocolParser::WriteInt32(stream, static_cast<int32_t>(items.size()));
        for (const Value& item : items) Serialize(item, stream);
        return;
    }
    case IdDict: {
        const ValueMap& dict = value.AsDict();
        ProtocolParser::WriteInt32(stream, static_cast<int32_t>(dict.size()));
        for (const auto& [key, item] : dict) {
            Serialize(key, stream);
            Serialize(item, stream);
        }
        return;
    }
    default: break;
    }
    // The stream form is used first if present. The byte form is wrapped as a byte-array field,
    // which the reader has to unwrap in the same way.
    if (info.SerializeStreamFunction) {
        info.SerializeStreamFunction(stream, value);
    } else if (info.SerializeFunction) {
        ProtocolParser::WriteBytes(stream, info.SerializeFunction(value));
    } else {
        throw TypeRegisterException("SerializeStreamFunction and SerializeFunction can't be null together");
    }
}

// --- reading ----------------------------------------------------------------------------------

Value SerializableTypeRegister::Deserialize(MemoryStream& stream) const {
    const int read = stream.ReadByte();
    // A negative read means the end of the stream. Keep 255 free of registrations: then a
    // truncated stream fails below with "Type Id 255 not register" instead of being read as some
    // type.
    const uint8_t id = read < 0 ? 255 : static_cast<uint8_t>(read);
    if (id == IdNull) return {};
    const SerializableTypeInfo* info = idDict_[id];
    if (!info) throw TypeRegisterException("Type Id " + std::to_string(id) + " not register");
    return ReadPayload(*info, stream);
}

Value SerializableTypeRegister::ReadPayload(const SerializableTypeInfo& info, MemoryStream& stream) const {
    switch (info.Id) {
    case IdBool: return ProtocolParser::ReadBool(stream);
    case IdInt: return ProtocolParser::ReadInt32(stream);
    case IdFloat: return ProtocolParser::ReadFloat(stream);
    case IdDouble: return ProtocolParser::ReadDouble(stream);
    case IdLong: return ProtocolParser::ReadInt64(stream);
    case IdString: {
        auto s = ProtocolParser::ReadString(stream);
        // An absent string comes back as the null value, not as an empty string.
        return s ? Value(std::move(*s)) : Value();
    }
    case IdBytes: return ProtocolParser::ReadBytes(stream);
    case IdArray:
    case IdList: {
        // Held while the elements are read. Plain values take no level, so an array at depth 64
        // can still hold ints but not another array.
        DepthGuard depth;
        // Every element takes at least its id byte.
        const size_t count = ProtocolParser::CheckCount(stream, ProtocolParser::ReadInt32(stream), 1);
        ValueArray items;
        items.reserve(std::min(count, ReserveLimit));
        for (size_t i = 0; i < count; ++i) items.push_back(Deserialize(stream));
        return info.Id == IdArray ? Value::Array(std::move(items)) : Value::List(std::move(items));
    }
    case IdDict: {
        DepthGuard depth;
        // An entry takes at least two bytes, one id for the key and one for the value.
        const size_t count = ProtocolParser::CheckCount(stream, ProtocolParser::ReadInt32(stream), 2);
        std::vector<ValueMap::Entry> entries;
        entries.reserve(std::min(count, ReserveLimit));
        // Maps a key to its position in `entries`; filled only when the count is above ScanLimit.
        // The choice rests on the announced count, so one method serves the whole loop.
        std::unordered_map<Value, size_t, ValueHash> index;
        for (size_t i = 0; i < count; ++i) {
            Value key = Deserialize(stream);
            if (key.IsNull()) throw ProtocolBufferException("A dictionary key is null");
            Value value = Deserialize(stream);
            // A key repeated on the wire keeps its first place and its last value.
            size_t at = entries.size();
            // With a=1, b=2, a=3 the third key finds position 0, and the result is a=3, b=2. An
            // unseen key leaves `at` at the end, which means append.
            if (count <= ScanLimit) {
                for (size_t j = 0; j < entries.size(); ++j)
                    if (entries[j].first == key) at = j;
            } else {
                // The key is copied, since it is still needed for `entries`. A new key is given
                // the current size and is appended below; a repeated one yields its earlier
                // position.
                auto [it, added] = index.try_emplace(key, entries.size());
                at = it->second;
            }
            if (at < entries.size())
                entries[at].second = std::move(value);
            else
                entries.emplace_back(std::move(key), std::move(value));
        }
        // FromDistinct is given keys that the loop has already made distinct.
        return ValueMap::FromDistinct(std::move(entries));
    }
    default: break;
    }
    // Registered readers may call Deserialize again, so they take a level as well. This holds for
    // flat types too: a Vector3 inside 64 nested arrays would be level 65 and fails, where an int
    // would pass.
    DepthGuard depth;
    if (info.DeserializeStreamFunction) return info.DeserializeStreamFunction(stream);
    if (info.DeserializeFunction) return info.DeserializeFunction(ProtocolParser::ReadBytes(stream));
    throw TypeRegisterException("DeserializeStreamFunction and DeserializeFunction can't be null together");
}

// Null passes, so callers have to allow for it. The value is consumed before its kind is tested,
// so after a cast error the stream stands behind it. Array and List count as different kinds here.
Value SerializableTypeRegister::DeserializeKind(MemoryStream& stream, Kind kind) const {
    Value v = Deserialize(stream);
    if (!v.IsNull() && v.kind() != kind)
        throw InvalidCastException("Value of type " + v.TypeName() + " is not " + Value::KindName(kind));
    return v;
}

}  // namespace Protocol
