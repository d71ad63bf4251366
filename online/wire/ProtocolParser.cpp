/*
 * Turns single values into bytes of a MemoryStream and back, moving the stream's position past
 * what each one takes. Integers leave through WriteUInt64 and come back through ReadVarint, while
 * strings and byte arrays carry a varint length that is checked against the bytes left before the
 * content is viewed or copied. A read that throws does not rewind, so the position stays where
 * reading stopped. BitConverterNoAlloc does the fixed-width work on a caller's array and moves the
 * caller's index instead of a stream position.
 */
#include "online/wire/ProtocolParser.h"

#include <bit>
#include <cstring>

namespace ProtocolBuffers {

namespace {

[[noreturn]] void EndedEarly() { throw IOException("Stream ended too early"); }

// ReadByte reports the end as -1, which has to be caught here: with all its bits set it would
// otherwise pass for a varint byte with more to follow.
int NextByte(Protocol::MemoryStream& s) {
    const int b = s.ReadByte();
    if (b < 0) EndedEarly();
    return b;
}

// N is deduced from the array, so count and buffer cannot disagree. On a short read the remaining
// bytes are already consumed when this throws.
template <size_t N>
void ReadExactly(Protocol::MemoryStream& s, uint8_t (&into)[N]) {
    if (s.Read(into, N) != N) EndedEarly();
}

// Built from shifts, so neither the host's byte order nor the alignment of `p` matters. Each byte
// is widened to unsigned first, because shifting a promoted int by 24 could reach its sign bit.
uint32_t LoadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t LoadLE64(const uint8_t* p) { return uint64_t(LoadLE32(p)) | uint64_t(LoadLE32(p + 4)) << 32; }
void StoreLE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
void StoreLE64(uint8_t* p, uint64_t v) {
    StoreLE32(p, uint32_t(v));
    StoreLE32(p + 4, uint32_t(v >> 32));
}

// Groups of 7 bits, least significant first; the last byte allowed may only hold the bits outside
// `lastMask`.
template <class T, int MaxBytes, int LastMask>
T ReadVarint(Protocol::MemoryStream& s, const char* tooLarge) {
    // The bytes AC 02 give 0x2C, then 2 << 7 = 256 on top of it, 300 in all.
    T value = 0;
    for (int n = 0; n < MaxBytes; ++n) {
        const int b = NextByte(s);
        // Both masks in use include 0x80, so a last allowed byte that asks for another one is
        // refused here as well.
        if (n == MaxBytes - 1 && (b & LastMask) != 0) throw ProtocolBufferException(tooLarge);
        if ((b & 0x80) == 0) return value | T(b) << (7 * n);
        value |= T(b & 0x7F) << (7 * n);
    }
    throw ProtocolBufferException(tooLarge);
}

}  // namespace

// Four bytes carry 28 bits, so the fifth may add only 4 more: 0xF0 refuses the rest.
uint32_t ProtocolParser::ReadUInt32(Stream& s) {
    return ReadVarint<uint32_t, 5, 0xF0>(s, "Got larger VarInt than 32bit unsigned");
}

void ProtocolParser::WriteUInt64(Stream& s, uint64_t v) {
    uint8_t bytes[10];
    size_t n = 0;
    while (v >= 0x80) {
        // The cast keeps the low 7 bits and the continuation flag. 300 gives AC, then 02 after the
        // shift; a full 64-bit value needs ten bytes, the size of the buffer.
        bytes[n++] = uint8_t(v | 0x80);
        v >>= 7;
    }
    bytes[n++] = uint8_t(v);
    s.Write(bytes, n);
}

// Nine bytes carry 63 bits, which leaves a single bit for the tenth, hence 0xFE.
uint64_t ProtocolParser::ReadUInt64(Stream& s) {
    return ReadVarint<uint64_t, 10, 0xFE>(s, "Got larger VarInt than 64 bit unsigned");
}

// Zigzag keeps small negatives short: 0, -1, 1, -2 become 0, 1, 2, 3. The right shift gives all
// ones for a negative and zero otherwise, and the left shift is done unsigned so that it cannot
// overflow.
void ProtocolParser::WriteZInt32(Stream& s, int32_t v) {
    WriteUInt32(s, (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31));
}
int32_t ProtocolParser::ReadZInt32(Stream& s) {
    const uint32_t u = ReadUInt32(s);
    // The low bit holds the sign: 5 gives 2 xor all ones, which is -3.
    return static_cast<int32_t>((u >> 1) ^ (0u - (u & 1)));
}
void ProtocolParser::WriteZInt64(Stream& s, int64_t v) {
    WriteUInt64(s, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}
int64_t ProtocolParser::ReadZInt64(Stream& s) {
    const uint64_t u = ReadUInt64(s);
    return static_cast<int64_t>((u >> 1) ^ (0ull - (u & 1)));
}

// Takes one raw byte, not a varint, and refuses anything but 0 and 1.
bool ProtocolParser::ReadBool(Stream& s) {
    switch (NextByte(s)) {
    case 0: return false;
    case 1: return true;
    default: throw ProtocolBufferException("Invalid boolean value");
    }
}

// The bit pattern is stored unchanged, low byte first: 1.0f is 0x3F800000 and goes out as 00 00 80
// 3F.
void ProtocolParser::WriteFloat(Stream& s, float v) {
    uint8_t bytes[4];
    StoreLE32(bytes, std::bit_cast<uint32_t>(v));
    s.Write(bytes, 4);
}
float ProtocolParser::ReadFloat(Stream& s) {
    uint8_t bytes[4];
    ReadExactly(s, bytes);
    return std::bit_cast<float>(LoadLE32(bytes));
}
void ProtocolParser::WriteDouble(Stream& s, double v) {
    uint8_t bytes[8];
    StoreLE64(bytes, std::bit_cast<uint64_t>(v));
    s.Write(bytes, 8);
}
double ProtocolParser::ReadDouble(Stream& s) {
    uint8_t bytes[8];
    ReadExactly(s, bytes);
    return std::bit_cast<double>(LoadLE64(bytes));
}

void ProtocolParser::WriteString(Stream& s, std::string_view v) {
    WriteUInt32(s, static_cast<uint32_t>(v.size()));
    s.Write(reinterpret_cast<const uint8_t*>(v.data()), v.size());
}

std::optional<std::string_view> ProtocolParser::ReadStringView(Stream& s) {
    // Read as signed because null is written as -1; a count of 0 is an empty string, which stays
    // distinct from null.
    const int32_t count = ReadInt32(s);
    if (count < 0) return std::nullopt;
    // A count beyond the body is a short body, found before anything is made for it.
    if (static_cast<size_t>(count) > s.Remaining()) EndedEarly();
    auto bytes = s.ReadSpan(static_cast<size_t>(count));
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Copies the view, so the result outlives the stream's bytes.
std::optional<std::string> ProtocolParser::ReadString(Stream& s) {
    auto view = ReadStringView(s);
    if (!view) return std::nullopt;
    return std::string(*view);
}

void ProtocolParser::WriteBytes(Stream& s, std::span<const uint8_t> v) {
    WriteUInt32(s, static_cast<uint32_t>(v.size()));
    s.Write(v);
}

std::span<const uint8_t> ProtocolParser::ReadBytesView(Stream& s) {
    // The count is unsigned and there is no null form: the ten-byte -1 of a null string is refused
    // by ReadUInt32. With a count of 10 and 4 bytes left, the error says "Expected 6 got 4", the
    // first number being the shortfall.
    const uint32_t count = ReadUInt32(s);
    const size_t left = s.Remaining();
    if (count > left)
        throw ProtocolBufferException("Expected " + std::to_string(count - left) + " got " + std::to_string(left));
    return s.ReadSpan(count);
}

std::vector<uint8_t> ProtocolParser::ReadBytes(Stream& s) {
    auto view = ReadBytesView(s);
    return {view.begin(), view.end()};
}

// The bytes are kept with their continuation flags, so they can be written out again as the same
// varint.
std::vector<uint8_t> ProtocolParser::ReadVarIntBytes(Stream& s) {
    uint8_t buffer[10];
    for (size_t n = 0; n < 10; ++n) {
        const int b = NextByte(s);
        buffer[n] = uint8_t(b);
        if ((b & 0x80) == 0) return {buffer, buffer + n + 1};
    }
    throw ProtocolBufferException("VarInt too long, more than 10 bytes");
}

void ProtocolParser::ReadSkipVarInt(Stream& s) {
    while (NextByte(s) & 0x80) {
    }
}

// `minBytes` must not be 0, as it is the divisor. Dividing avoids a product that could overflow:
// with 7 bytes left and 2 per item, 3 items pass and 4 are refused.
size_t ProtocolParser::CheckCount(Stream& s, int32_t count, size_t minBytes) {
    if (count < 0) throw ProtocolBufferException("Negative count " + std::to_string(count));
    const size_t left = s.Remaining();
    if (static_cast<size_t>(count) > left / minBytes)
        throw ProtocolBufferException("Count " + std::to_string(count) + " larger than the " + std::to_string(left) +
                                      " bytes left");
    return static_cast<size_t>(count);
}

namespace BitConverterNoAlloc {

namespace {
// Compares by subtraction, since `index + width` could wrap around. In a 10-byte array, index 8
// with width 4 leaves 2 bytes and throws.
uint8_t* At(std::span<uint8_t> bytes, size_t index, size_t width) {
    if (index > bytes.size() || bytes.size() - index < width) throw std::out_of_range("Index was outside the bounds of the array.");
    return bytes.data() + index;
}
const uint8_t* At(std::span<const uint8_t> bytes, size_t index, size_t width) {
    if (index > bytes.size() || bytes.size() - index < width) throw std::out_of_range("Index was outside the bounds of the array.");
    return bytes.data() + index;
}
}  // namespace

// The index moves only after At has accepted the range, so a throw leaves both array and index as
// they were. The other functions here keep the same order.
void Include(int32_t value, std::span<uint8_t> bytes, size_t& index) {
    StoreLE32(At(bytes, index, 4), static_cast<uint32_t>(value));
    index += 4;
}
void Include(float value, std::span<uint8_t> bytes, size_t& index) {
    StoreLE32(At(bytes, index, 4), std::bit_cast<uint32_t>(value));
    index += 4;
}
void Include(double value, std::span<uint8_t> bytes, size_t& index) {
    StoreLE64(At(bytes, index, 8), std::bit_cast<uint64_t>(value));
    index += 8;
}
int32_t ToInt32(std::span<const uint8_t> bytes, size_t& index) {
    const int32_t v = static_cast<int32_t>(LoadLE32(At(bytes, index, 4)));
    index += 4;
    return v;
}
float ToSingle(std::span<const uint8_t> bytes, size_t& index) {
    const float v = std::bit_cast<float>(LoadLE32(At(bytes, index, 4)));
    index += 4;
    return v;
}
double ToDouble(std::span<const uint8_t> bytes, size_t& index) {
    const double v = std::bit_cast<double>(LoadLE64(At(bytes, index, 8)));
    index += 8;
    return v;
}

}  // namespace BitConverterNoAlloc

}  // namespace ProtocolBuffers
