// Field primitives both ways: every case is written to its bytes and read back from them.
#include "WireTestSupport.h"

#include "online/wire/ProtocolParser.h"
#include "online/wire/StreamExtensions.h"

#include <cmath>
#include <limits>

using namespace WireTests;
using ProtocolBuffers::ProtocolParser;

namespace {

// Checks the primitive encoders and decoders against fixed hex, so a change made alike to both
// halves still fails. Written gives the bytes a lambda writes as hex text; Input turns hex into a
// stream that moves on with each read, so reads must follow the order of the bytes. The last test
// covers the short names in StreamExtensions and the fixed-width converter, which works on a byte
// array and an offset held by the caller.
struct Int32Case {
    int32_t value;
    const char* hex;
};

// A varint byte carries seven bits, lowest group first, with its high bit set while more follow:
// 300 is 2 * 128 + 44, so AC (2C with the high bit) and then 02. A negative value is widened to 64
// bits first, which is why -1 takes ten bytes and not five.
TEST(wirePrimitives, SignedIntegersAreSignExtendedVarints) {
    const Int32Case cases[] = {
        {0, "00"},
        {127, "7F"},
        {128, "80 01"},
        {300, "AC 02"},
        {2147483647, "FF FF FF FF 07"},
        {-1, "FF FF FF FF FF FF FF FF FF 01"},
        {-4, "FC FF FF FF FF FF FF FF FF 01"},
        {std::numeric_limits<int32_t>::min(), "80 80 80 80 F8 FF FF FF FF 01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Written([&](auto& s) { ProtocolParser::WriteInt32(s, c.value); }), c.hex);
        Input in(c.hex);
        EXPECT_EQ(ProtocolParser::ReadInt32(in.stream), c.value);
        // A reader that stopped after five bytes of -1 would still return -1, but the next field
        // would then start in the middle of this one.
        EXPECT_EQ(in.stream.Remaining(), 0u);
        // The 64-bit form has the same bytes for every value of the 32-bit range.
        EXPECT_EQ(Written([&](auto& s) { ProtocolParser::WriteInt64(s, c.value); }), c.hex);
    }
}

TEST(wirePrimitives, VarintReadsTruncateOrRefuseAsTheFormatSays) {
    // A 32-bit read keeps the low 32 bits of the 64-bit value: 2^32 reads as 0.
    Input big("80 80 80 80 10");
    EXPECT_EQ(ProtocolParser::ReadInt32(big.stream), 0);
    // The unsigned 32-bit read takes a fifth byte whose four high bits are clear, and no other.
    Input top("80 80 80 80 0F");
    // The fifth byte supplies bits 28 to 31, so 0F gives F0000000. In the next input 10 would be
    // bit 32: the bytes that ReadInt32 above turns into 0 throw here.
    EXPECT_EQ(ProtocolParser::ReadUInt32(top.stream), 0xF0000000u);
    Input over("80 80 80 80 10");
    EXPECT_THROW(ProtocolParser::ReadUInt32(over.stream), ProtocolBuffers::ProtocolBufferException);
    // 64-bit values beyond the 32-bit range, and the largest.
    EXPECT_EQ(Written([](auto& s) { ProtocolParser::WriteInt64(s, int64_t(1) << 40); }), "80 80 80 80 80 20");
    Input all("FF FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ(ProtocolParser::ReadUInt64(all.stream), std::numeric_limits<uint64_t>::max());
    // Zigzag forms.
    EXPECT_EQ(Written([](auto& s) {
                  // Zigzag maps 0, -1, 1, -2 to 0, 1, 2, 3, so small negatives stay short. The
                  // 32-bit minimum becomes 4294967295 and takes five bytes, where WriteInt32 needs
                  // ten.
                  ProtocolParser::WriteZInt32(s, -1);
                  ProtocolParser::WriteZInt32(s, 1);
                  ProtocolParser::WriteZInt32(s, std::numeric_limits<int32_t>::min());
                  ProtocolParser::WriteZInt64(s, -2);
              }),
              "01 02 FF FF FF FF 0F 03");
    Input z("01 02 FF FF FF FF 0F 03");
    EXPECT_EQ(ProtocolParser::ReadZInt32(z.stream), -1);
    EXPECT_EQ(ProtocolParser::ReadZInt32(z.stream), 1);
    EXPECT_EQ(ProtocolParser::ReadZInt32(z.stream), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ProtocolParser::ReadZInt64(z.stream), -2);
    // The raw bytes of one varint, and one skipped.
    Input raw("AC 02 7F");
    // The bytes come back with their continuation bits, still encoded. The skip then takes 7F, and
    // the empty remainder shows that both calls stopped at the right byte.
    EXPECT_EQ(ToHex(ProtocolParser::ReadVarIntBytes(raw.stream)), "AC 02");
    ProtocolParser::ReadSkipVarInt(raw.stream);
    EXPECT_EQ(raw.stream.Remaining(), 0u);
}

TEST(wirePrimitives, StringsBooleansFloatsAndByteArrays) {
    // Null is the 10-byte count -1; the empty string is 00; é is two UTF-8 bytes.
    EXPECT_EQ(Written([](auto& s) { ProtocolParser::WriteNullString(s); }), "FF FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ(Written([](auto& s) { ProtocolParser::WriteOptionalString(s, std::nullopt); }),
              "FF FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ(Written([](auto& s) { ProtocolParser::WriteString(s, ""); }), "00");
    // The count is in bytes, not characters: one character, count 2.
    EXPECT_EQ(Written([](auto& s) { ProtocolParser::WriteString(s, "\xC3\xA9"); }), "02 C3 A9");
    // The counts are -1, -2 and the 32-bit minimum. A reader that tested for -1 alone would fail
    // on the other two.
    for (const char* hex : {"FF FF FF FF FF FF FF FF FF 01", "FE FF FF FF FF FF FF FF FF 01", "80 80 80 80 F8 FF FF FF FF 01"}) {
        Input in(hex);
        EXPECT_EQ(ProtocolParser::ReadString(in.stream), std::nullopt) << hex;
    }
    Input e("02 C3 A9 00");
    EXPECT_EQ(ProtocolParser::ReadString(e.stream), "\xC3\xA9");
    // Count 0 gives a string that is present and empty, distinct from the nullopt above.
    EXPECT_EQ(ProtocolParser::ReadString(e.stream), "");

    EXPECT_EQ(Written([](auto& s) {
                  ProtocolParser::WriteBool(s, true);
                  ProtocolParser::WriteBool(s, false);
              }),
              "01 00");
    Input b("01 00");
    EXPECT_TRUE(ProtocolParser::ReadBool(b.stream));
    EXPECT_FALSE(ProtocolParser::ReadBool(b.stream));

    EXPECT_EQ(Written([](auto& s) { ProtocolParser::WriteFloat(s, 1.0f); }), "00 00 80 3F");
    EXPECT_EQ(Written([](auto& s) { ProtocolParser::WriteDouble(s, 1.0); }), "00 00 00 00 00 00 F0 3F");
    // Fixed-width values are little-endian: 1.0f is 3F800000, sent lowest byte first. The last
    // four bytes are 7FC00000, a NaN, which needs isnan below because it does not compare equal
    // even to itself.
    Input f("00 00 80 3F 00 00 00 00 00 00 F0 3F 00 00 C0 7F");
    EXPECT_EQ(ProtocolParser::ReadFloat(f.stream), 1.0f);
    EXPECT_EQ(ProtocolParser::ReadDouble(f.stream), 1.0);
    EXPECT_TRUE(std::isnan(ProtocolParser::ReadFloat(f.stream)));

    EXPECT_EQ(Written([](auto& s) { ProtocolParser::WriteBytes(s, Bytes{1, 2, 3}); }), "03 01 02 03");
    EXPECT_EQ(Written([](auto& s) { ProtocolParser::WriteBytes(s, Bytes{}); }), "00");
    Input a("03 01 02 03 00");
    EXPECT_EQ(ProtocolParser::ReadBytes(a.stream), (Bytes{1, 2, 3}));
    EXPECT_TRUE(ProtocolParser::ReadBytes(a.stream).empty());
}

TEST(wirePrimitives, LongStringsRoundTrip) {
    // Beyond the 1024 bytes a scratch buffer would start with, and a shorter one after it.
    const std::string longText(3000, 'x');
    Protocol::MemoryStream s;
    ProtocolParser::WriteString(s, longText);
    // Shorter than the first and with other characters, so bytes left over from the long string in
    // a reused buffer would show up here.
    ProtocolParser::WriteString(s, "\xC3\xA9t\xC3\xA9");
    // 3000 is 23 * 128 + 56, so the count takes two bytes: 38 with the high bit set, B8, and then
    // 17.
    EXPECT_EQ(ToHex(s.View().first(2)), "B8 17");
    // Writing leaves the position at the end; without this the reads would start there.
    s.SetPosition(0);
    EXPECT_EQ(ProtocolParser::ReadString(s), longText);
    EXPECT_EQ(ProtocolParser::ReadString(s), "\xC3\xA9t\xC3\xA9");
}

TEST(wirePrimitives, StreamNamesAndFixedWidthValuesInAnArray) {
    namespace X = ProtocolBuffers::StreamExtensions;
    // A text literal is a string, not a boolean.
    EXPECT_EQ(Written([](auto& s) {
                  // A literal turns into bool by a built-in conversion, which C++ prefers to the
                  // user-defined one to std::string. With only those two overloads to choose from,
                  // "Pi" would be written as 01.
                  X::Write(s, "Pi");
                  X::Write(s, 300);
                  X::Write(s, true);
              }),
              "02 50 69 AC 02 01");
    Input in("02 50 69 AC 02 01 07 08");
    EXPECT_EQ(X::ReadString(in.stream), "Pi");
    EXPECT_EQ(X::ReadInt(in.stream), 300);
    EXPECT_TRUE(X::ReadBool(in.stream));
    // Takes what is left as it stands: 07 is data here, not a count.
    EXPECT_EQ(X::GetRemainBytes(in.stream), (Bytes{7, 8}));
    Protocol::MemoryStream reused;
    X::Write(reused, 1.5);
    // Length and position must both go back to 0, or the next write would start at offset 8,
    // behind the old double.
    X::Clean(reused);
    EXPECT_EQ(reused.Length(), 0u);
    EXPECT_EQ(reused.Position(), 0u);

    Bytes bytes(16);
    size_t at = 0;
    // The offset moves on by the width of each value, to 4, 8 and then 16. The int takes its plain
    // four bytes here, not the ten of its varint form.
    ProtocolBuffers::BitConverterNoAlloc::Include(int32_t{-2}, bytes, at);
    ProtocolBuffers::BitConverterNoAlloc::Include(1.0f, bytes, at);
    ProtocolBuffers::BitConverterNoAlloc::Include(1.0, bytes, at);
    EXPECT_EQ(at, 16u);
    EXPECT_EQ(ToHex(bytes), "FE FF FF FF 00 00 80 3F 00 00 00 00 00 00 F0 3F");
    at = 0;
    EXPECT_EQ(ProtocolBuffers::BitConverterNoAlloc::ToInt32(bytes, at), -2);
    EXPECT_EQ(ProtocolBuffers::BitConverterNoAlloc::ToSingle(bytes, at), 1.0f);
    EXPECT_EQ(ProtocolBuffers::BitConverterNoAlloc::ToDouble(bytes, at), 1.0);
    // Three bytes remain from offset 13, too few for a 4-byte int or an 8-byte double, so both
    // directions throw and do not run past the end.
    at = 13;
    EXPECT_THROW(ProtocolBuffers::BitConverterNoAlloc::Include(1, bytes, at), std::out_of_range);
    EXPECT_THROW(ProtocolBuffers::BitConverterNoAlloc::ToDouble(bytes, at), std::out_of_range);
}

}  // namespace
