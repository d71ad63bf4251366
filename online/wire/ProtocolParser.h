#pragma once
// The field primitives of every lobby and room message: base-128 varints, length-prefixed UTF-8
// strings and byte arrays, little-endian floats and doubles, one-byte booleans. A read that runs
// out of bytes fails with "Stream ended too early"; malformed data fails with a
// `ProtocolBufferException`. A count read from the wire is checked against the bytes left in the
// stream before anything is allocated for it.
#include "online/wire/MemoryStream.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ProtocolBuffers {

// Malformed data.
class ProtocolBufferException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A read past the end of the stream.
class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProtocolParser {
public:
    using Stream = Protocol::MemoryStream;

    static void WriteUInt32(Stream& s, uint32_t v) { WriteUInt64(s, v); }
    static uint32_t ReadUInt32(Stream& s);
    static void WriteUInt64(Stream& s, uint64_t v);
    static uint64_t ReadUInt64(Stream& s);
    // Sign-extended to 64 bits, so every negative value takes 10 bytes.
    static void WriteInt32(Stream& s, int32_t v) { WriteUInt64(s, static_cast<uint64_t>(static_cast<int64_t>(v))); }
    // The low 32 bits of a 64-bit varint: a larger value is truncated, never refused.
    static int32_t ReadInt32(Stream& s) { return static_cast<int32_t>(static_cast<uint32_t>(ReadUInt64(s))); }
    static void WriteInt64(Stream& s, int64_t v) { WriteUInt64(s, static_cast<uint64_t>(v)); }
    static int64_t ReadInt64(Stream& s) { return static_cast<int64_t>(ReadUInt64(s)); }
    static void WriteZInt32(Stream& s, int32_t v);
    static int32_t ReadZInt32(Stream& s);
    static void WriteZInt64(Stream& s, int64_t v);
    static int64_t ReadZInt64(Stream& s);

    static void WriteBool(Stream& s, bool v) { s.WriteByte(v ? 1 : 0); }
    static bool ReadBool(Stream& s);
    static void WriteFloat(Stream& s, float v);
    static float ReadFloat(Stream& s);
    static void WriteDouble(Stream& s, double v);
    static double ReadDouble(Stream& s);

    static void WriteString(Stream& s, std::string_view v);
    // Null is the count -1 and no bytes.
    static void WriteNullString(Stream& s) { WriteInt32(s, -1); }
    static void WriteOptionalString(Stream& s, const std::optional<std::string>& v) {
        if (v) WriteString(s, *v);
        else WriteNullString(s);
    }
    // Any negative count reads as null.
    static std::optional<std::string> ReadString(Stream& s);
    // The same, as a view of the stream's bytes (valid while they are).
    static std::optional<std::string_view> ReadStringView(Stream& s);

    static void WriteBytes(Stream& s, std::span<const uint8_t> v);
    static std::vector<uint8_t> ReadBytes(Stream& s);
    // The same, as a view of the stream's bytes.
    static std::span<const uint8_t> ReadBytesView(Stream& s);

    // The raw bytes of one varint (at most 10), and one varint skipped.
    static std::vector<uint8_t> ReadVarIntBytes(Stream& s);
    static void ReadSkipVarInt(Stream& s);

    // A count of items each at least `minBytes` long, refused when the rest of the stream could
    // not hold that many.
    static size_t CheckCount(Stream& s, int32_t count, size_t minBytes);
};

// Fixed-width little-endian values stored into and read from the caller's array at a moving index.
namespace BitConverterNoAlloc {
void Include(int32_t value, std::span<uint8_t> bytes, size_t& index);
void Include(float value, std::span<uint8_t> bytes, size_t& index);
void Include(double value, std::span<uint8_t> bytes, size_t& index);
int32_t ToInt32(std::span<const uint8_t> bytes, size_t& index);
float ToSingle(std::span<const uint8_t> bytes, size_t& index);
double ToDouble(std::span<const uint8_t> bytes, size_t& index);
}  // namespace BitConverterNoAlloc

}  // namespace ProtocolBuffers
