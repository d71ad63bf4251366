/*
 * Merges change sets into dictionaries and converts property dictionaries to and from a form in
 * which each value is its own serialized byte array. Writing packs the values first and then sends
 * the result as one dictionary value; reading takes the steps in reverse. The type register
 * encodes and decodes every single value, so both ends need the same types registered.
 */
#include "online/wire/DictionaryExtensions.h"

#include "online/wire/SerializableTypeRegister.h"

namespace ProtocolBuffers::DictionaryExtensions {

void AddOrUpdate(Protocol::ValueMap& dic, const Protocol::Value& key, Protocol::Value value) {
    dic.Set(key, std::move(value));
}

void AddOrUpdateOrRemove(Protocol::ValueMap& dic, const Protocol::Value& key, Protocol::Value value) {
    if (value.IsNull())
        dic.Remove(key);
    else
        dic.Set(key, std::move(value));
}

// Merging {a=null, c=3} into {a=1, b=2} leaves {b=2, c=3}.
void AddOrUpdateOrRemove(Protocol::ValueMap& origin, const Protocol::ValueMap& changed) {
    for (const auto& [key, value] : changed) AddOrUpdateOrRemove(origin, key, value);
}

// An empty dictionary gives "{}".
std::string ToStringFull(const Protocol::ValueMap& dict) {
    std::string out = "{";
    for (const auto& [key, value] : dict) out += key.ToString() + "=" + value.ToString() + ",";
    return out + "}";
}

Protocol::ValueMap PropToBytesDict(const Protocol::ValueMap& originDict, const Protocol::SerializableTypeRegister& types) {
    std::vector<Protocol::ValueMap::Entry> entries;
    entries.reserve(originDict.size());
    // One stream serves all entries: it is cleared before each value, and the bytes are copied
    // into the entry before the next round overwrites them.
    Protocol::MemoryStream scratch;
    for (const auto& [key, value] : originDict) {
        scratch.Clear();
        types.Serialize(value, scratch);
        auto bytes = scratch.View();
        entries.emplace_back(key, Protocol::Value(Protocol::Bytes(bytes.begin(), bytes.end())));
    }
    // The keys come from another dictionary, so no two of them are equal, as this call requires.
    return Protocol::ValueMap::FromDistinct(std::move(entries));
}

Protocol::ValueMap BytesDictToProp(const Protocol::ValueMap& bytesDict, bool allowNull,
                                   const Protocol::SerializableTypeRegister& types) {
    std::vector<Protocol::ValueMap::Entry> entries;
    entries.reserve(bytesDict.size());
    for (const auto& [key, packed] : bytesDict) {
        const Protocol::Bytes& bytes = packed.AsBytes();
        // Bytes after the one value are ignored.
        Protocol::MemoryStream in(bytes.data(), bytes.size());
        Protocol::Value value = types.Deserialize(in);
        // Without allowNull, packed {a=null, b=1} comes back as {b=1}; with it, both keys stay.
        if (value.IsNull() && !allowNull) continue;
        entries.emplace_back(key, std::move(value));
    }
    return Protocol::ValueMap::FromDistinct(std::move(entries));
}

void WriteBytesDict(Protocol::MemoryStream& stream, const Protocol::ValueMap& props,
                    const Protocol::SerializableTypeRegister& types) {
    types.Serialize(Protocol::Value(PropToBytesDict(props, types)), stream);
}

Protocol::ValueMap ReadBytesDict(Protocol::MemoryStream& stream, bool allowNull,
                                 const Protocol::SerializableTypeRegister& types) {
    Protocol::Value packed = types.DeserializeKind(stream, Protocol::Value::Kind::Dict);
    // Null is tested first, so AsDict is asked only of a real dictionary.
    return packed.IsNull() ? Protocol::ValueMap() : BytesDictToProp(packed.AsDict(), allowNull, types);
}

Protocol::ValueMap ReadDict(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) {
    Protocol::Value dict = types.DeserializeKind(stream, Protocol::Value::Kind::Dict);
    return dict.IsNull() ? Protocol::ValueMap() : dict.AsDict();
}

}  // namespace ProtocolBuffers::DictionaryExtensions

namespace Protocol {

// A kind not listed here gives false, so one newly added to Value does not count as built in until
// it is named.
bool IsInternalType(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Bool:
    case Value::Kind::Int:
    case Value::Kind::Float:
    case Value::Kind::Double:
    case Value::Kind::Long:
    case Value::Kind::String:
    case Value::Kind::Bytes:
    case Value::Kind::Array:
    case Value::Kind::List:
    case Value::Kind::Dict: return true;
    default: return false;
    }
}

}  // namespace Protocol
