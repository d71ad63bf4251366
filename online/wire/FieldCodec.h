#pragma once
// Field helpers shared by the command encodings: tagged arrays and lists read straight into the
// command's own list (no intermediate value), and typed tagged fields.
#include "online/wire/MemoryStream.h"
#include "online/wire/ProtocolParser.h"
#include "online/wire/SerializableTypeRegister.h"
#include "online/wire/WireValue.h"

#include <memory>
#include <vector>

namespace Protocol::Fields {

inline constexpr uint8_t ArrayId = 30;
inline constexpr uint8_t ListId = 31;
inline constexpr uint8_t DictId = 32;

// A tagged array (id 30) or list (id 31) of the items.
void WriteItems(MemoryStream& stream, uint8_t id, const ValueArray& items, const SerializableTypeRegister& types);
// A tagged array or list (as `id` says) read into `out`; false for null. Any other value is a
// cast error.
bool ReadItems(MemoryStream& stream, uint8_t id, ValueArray& out, const SerializableTypeRegister& types);

// A tagged list of records of one type; every element must be such a record.
template <class T>
void WriteRecordList(MemoryStream& stream, const std::vector<std::shared_ptr<T>>& items,
                     Value (*toValue)(std::shared_ptr<T>), const SerializableTypeRegister& types) {
    stream.WriteByte(ListId);
    ProtocolBuffers::ProtocolParser::WriteInt32(stream, static_cast<int32_t>(items.size()));
    for (const auto& item : items) types.Serialize(toValue(item), stream);
}
template <class T>
std::vector<std::shared_ptr<T>> ReadRecordList(MemoryStream& stream, const char* typeName,
                                               const SerializableTypeRegister& types) {
    ValueArray items;
    std::vector<std::shared_ptr<T>> out;
    if (!ReadItems(stream, ListId, items, types)) return out;
    out.reserve(items.size());
    for (const Value& item : items) {
        auto record = item.AsRecord<T>();
        if (!record) throw InvalidCastException("Value of type " + item.TypeName() + " is not " + typeName);
        out.push_back(std::move(record));
    }
    return out;
}

}  // namespace Protocol::Fields
