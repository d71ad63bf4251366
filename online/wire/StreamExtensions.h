/*
 * Forwards overloaded Write calls and typed read functions to ProtocolParser. On the way out the
 * argument's static type picks the encoding, while on the way in the caller names the type, so
 * reads must follow the writes in type and order. WriteObject and ReadObject go through a
 * SerializableTypeRegister instead, and the remaining helpers expose the stream's bytes.
 */
#pragma once
// Short stream-level names for the field primitives and tagged values, as record and command code
// writes them.
#include "online/wire/MemoryStream.h"
#include "online/wire/ProtocolParser.h"
#include "online/wire/SerializableTypeRegister.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ProtocolBuffers::StreamExtensions {

using Protocol::MemoryStream;

inline void Write(MemoryStream& s, std::string_view v) { ProtocolParser::WriteString(s, v); }
// Needed for string literals: without it, a const char* would pick the bool overload, because
// pointer to bool is a standard conversion and beats the user-defined one to string_view.
inline void Write(MemoryStream& s, const char* v) { ProtocolParser::WriteString(s, v); }
inline void Write(MemoryStream& s, const std::string& v) { ProtocolParser::WriteString(s, v); }
// An int64_t or size_t argument does not compile, being equally convertible to int32_t, bool,
// float and double; cast it first.
inline void Write(MemoryStream& s, int32_t v) { ProtocolParser::WriteInt32(s, v); }
inline void Write(MemoryStream& s, bool v) { s.WriteByte(v ? 1 : 0); }
inline void Write(MemoryStream& s, float v) { ProtocolParser::WriteFloat(s, v); }
inline void Write(MemoryStream& s, double v) { ProtocolParser::WriteDouble(s, v); }
inline void Write(MemoryStream& s, const std::vector<uint8_t>& v) { ProtocolParser::WriteBytes(s, v); }

inline std::optional<std::string> ReadString(MemoryStream& s) { return ProtocolParser::ReadString(s); }
inline int32_t ReadInt(MemoryStream& s) { return ProtocolParser::ReadInt32(s); }
inline bool ReadBool(MemoryStream& s) { return ProtocolParser::ReadBool(s); }
inline float ReadFloat(MemoryStream& s) { return ProtocolParser::ReadFloat(s); }
inline double ReadDouble(MemoryStream& s) { return ProtocolParser::ReadDouble(s); }
inline std::vector<uint8_t> ReadBytes(MemoryStream& s) { return ProtocolParser::ReadBytes(s); }

inline void WriteObject(MemoryStream& s, const Protocol::Value& v,
                        const Protocol::SerializableTypeRegister& types = Protocol::SerializableTypeRegister::Default()) {
    types.Serialize(v, s);
}
inline Protocol::Value ReadObject(MemoryStream& s,
                                  const Protocol::SerializableTypeRegister& types = Protocol::SerializableTypeRegister::Default()) {
    return types.Deserialize(s);
}

// Empty again, for reuse.
inline void Clean(MemoryStream& s) { s.Clear(); }
// A new array of the bytes from the position to the end.
inline std::vector<uint8_t> GetRemainBytes(MemoryStream& s) {
    // The clamp keeps subspan within its precondition: position 12 in a stream of 10 bytes gives
    // an empty vector.
    auto rest = s.View().subspan(std::min(s.Position(), s.Length()));
    return {rest.begin(), rest.end()};
}
inline bool TryGetBuffer(MemoryStream& s, std::span<uint8_t>& buffer) { return s.TryGetBuffer(buffer); }
// The stream's own buffer; a stream over a caller's bytes has none to give.
inline std::span<uint8_t> GetBuffer(MemoryStream& s) {
    std::span<uint8_t> buffer;
    // Throwing here spares callers a check for a missing buffer.
    if (!s.TryGetBuffer(buffer)) throw ProtocolBufferException("Get Buffer From Stream Error");
    return buffer;
}

}  // namespace ProtocolBuffers::StreamExtensions
