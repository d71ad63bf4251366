/*
 * Writes a sequence of values as a tag byte, a count and then each item in its own tagged form,
 * and reads it back after checking the tag.
 */
#include "online/wire/FieldCodec.h"

#include <algorithm>

namespace Protocol::Fields {

using ProtocolBuffers::ProtocolParser;

void WriteItems(MemoryStream& stream, uint8_t id, const ValueArray& items, const SerializableTypeRegister& types) {
    stream.WriteByte(id);
    ProtocolParser::WriteInt32(stream, static_cast<int32_t>(items.size()));
    for (const Value& item : items) types.Serialize(item, stream);
}

bool ReadItems(MemoryStream& stream, uint8_t id, ValueArray& out, const SerializableTypeRegister& types) {
    // Cleared before the tag is read, so a null field leaves an empty list.
    out.clear();
    const size_t start = stream.Position();
    const int read = stream.ReadByte();
    if (read == 0) return false;
    if (read != id) {
        // Read the value whole for the error to name what it is.
        stream.SetPosition(start);
        Value other = types.Deserialize(stream);
        throw InvalidCastException("Value of type " + other.TypeName() + " is not " +
                                   (id == ArrayId ? "object[]" : "List<object>"));
    }
    const size_t count = ProtocolParser::CheckCount(stream, ProtocolParser::ReadInt32(stream), 1);
    // The count comes from the stream, so it reserves at most 256 slots; 1000 items are still all
    // read, the vector growing as they arrive.
    out.reserve(std::min<size_t>(count, 256));
    for (size_t i = 0; i < count; ++i) out.push_back(types.Deserialize(stream));
    return true;
}

}  // namespace Protocol::Fields
