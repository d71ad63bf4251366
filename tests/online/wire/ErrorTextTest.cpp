// The exact error texts of malformed data, and the bounds that keep a peer's counts from making
// the reader allocate what the body cannot hold.
#include "WireTestSupport.h"

#include "online/wire/ProtocolParser.h"
#include "online/wire/SerializableTypeRegister.h"
#include "online/wire/StreamExtensions.h"

using namespace WireTests;
using Protocol::MemoryStream;
using Protocol::SerializableTypeRegister;
using ProtocolBuffers::ProtocolParser;

namespace {

// Feeds damaged bytes to the parser and the type register and compares the exception type and the
// full message. Most inputs sit in one table, where each row pairs its bytes with the read to try
// and the Kind of exception expected; Thrown turns that Kind into the matching ErrorOf call. Two
// further tests cover what a row cannot show: the nesting limit, including a good read after a
// failed one, and types registered without functions.
enum class Kind { IO, ProtocolBuffer, TypeRegister };

struct ErrorCase {
    const char* name;
    const char* hex;
    // A function, so that direct parser calls and whole tagged reads fit the same table.
    std::function<void(MemoryStream&)> read;
    Kind kind;
    std::string message;
};

// ErrorOf takes the exception type as a template argument, fixed at compile time, so a Kind known
// only at run time needs this switch.
std::string Thrown(const ErrorCase& c, MemoryStream& s) {
    switch (c.kind) {
    case Kind::IO: return ErrorOf<ProtocolBuffers::IOException>([&] { c.read(s); });
    case Kind::ProtocolBuffer: return ErrorOf<ProtocolBuffers::ProtocolBufferException>([&] { c.read(s); });
    case Kind::TypeRegister: return ErrorOf<Protocol::TypeRegisterException>([&] { c.read(s); });
    }
    return "";
}

const SerializableTypeRegister& Types() { return SerializableTypeRegister::Default(); }

TEST(wireErrors, ExactTextsOfMalformedData) {
    const auto int32 = [](MemoryStream& s) { ProtocolParser::ReadInt32(s); };
    // Reads a type id byte and then the value it announces. At the end of the body the missing id
    // shows up as 255, hence the message for an empty body.
    const auto tagged = [](MemoryStream& s) { Types().Deserialize(s); };
    // The fifth byte of a 32-bit varint has room for four bits, so 10 would set bit 32; the tenth
    // of a 64-bit one has room for one bit, so 02 would set bit 64. For byte arrays, "Expected" is
    // what was still missing and "got" what was read: 5 announced and 3 present gives "Expected 2
    // got 3". A dictionary entry takes at least two bytes, a key and a value, so a count of 3 is
    // refused with 4 bytes left.
    const ErrorCase cases[] = {
        {"varint of an empty body", "", int32, Kind::IO, "Stream ended too early"},
        {"varint cut short", "80 80", int32, Kind::IO, "Stream ended too early"},
        {"boolean of an empty body", "", [](MemoryStream& s) { ProtocolParser::ReadBool(s); }, Kind::IO,
         "Stream ended too early"},
        {"float of 2 bytes", "00 00", [](MemoryStream& s) { ProtocolParser::ReadFloat(s); }, Kind::IO,
         "Stream ended too early"},
        {"double of 7 bytes", "00 00 00 00 00 00 00", [](MemoryStream& s) { ProtocolParser::ReadDouble(s); }, Kind::IO,
         "Stream ended too early"},
        {"string of 5 with 2 bytes", "05 41 42", [](MemoryStream& s) { ProtocolParser::ReadString(s); }, Kind::IO,
         "Stream ended too early"},
        {"string of 2^31-1 bytes", "FF FF FF FF 07 41", [](MemoryStream& s) { ProtocolParser::ReadString(s); }, Kind::IO,
         "Stream ended too early"},
        {"fifth byte too large", "80 80 80 80 10", [](MemoryStream& s) { ProtocolParser::ReadUInt32(s); },
         Kind::ProtocolBuffer, "Got larger VarInt than 32bit unsigned"},
        {"tenth byte too large", "80 80 80 80 80 80 80 80 80 02", [](MemoryStream& s) { ProtocolParser::ReadUInt64(s); },
         Kind::ProtocolBuffer, "Got larger VarInt than 64 bit unsigned"},
        {"boolean 02", "02", [](MemoryStream& s) { ProtocolParser::ReadBool(s); }, Kind::ProtocolBuffer,
         "Invalid boolean value"},
        {"varint of 11 bytes", "80 80 80 80 80 80 80 80 80 80 80",
         [](MemoryStream& s) { ProtocolParser::ReadVarIntBytes(s); }, Kind::ProtocolBuffer,
         "VarInt too long, more than 10 bytes"},
        {"byte array of 5 holding 3", "05 01 02 03", [](MemoryStream& s) { ProtocolParser::ReadBytes(s); },
         Kind::ProtocolBuffer, "Expected 2 got 3"},
        {"byte array of 4 GiB holding 1", "FF FF FF FF 0F 01", [](MemoryStream& s) { ProtocolParser::ReadBytes(s); },
         Kind::ProtocolBuffer, "Expected 4294967294 got 1"},
        {"tagged byte array short", "15 03 01", tagged, Kind::ProtocolBuffer, "Expected 2 got 1"},
        {"unknown id", "07", tagged, Kind::TypeRegister, "Type Id 7 not register"},
        {"empty body", "", tagged, Kind::TypeRegister, "Type Id 255 not register"},
        {"array claiming a million", "1E 80 89 7A", tagged, Kind::ProtocolBuffer, "Count 2000000 larger than the 0 bytes left"},
        {"list of negative count", "1F FF FF FF FF FF FF FF FF FF 01", tagged, Kind::ProtocolBuffer, "Negative count -1"},
        {"dictionary beyond its bytes", "20 03 02 01 02 01", tagged, Kind::ProtocolBuffer,
         "Count 3 larger than the 4 bytes left"},
        {"dictionary with a null key", "20 01 00 02 01", tagged, Kind::ProtocolBuffer, "A dictionary key is null"},
        {"stream over a caller's bytes", "01",
         [](MemoryStream& s) { ProtocolBuffers::StreamExtensions::GetBuffer(s); }, Kind::ProtocolBuffer,
         "Get Buffer From Stream Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stream for each case, so that a read which stopped halfway cannot shift the next
        // one.
        Input in(c.hex);
        EXPECT_EQ(Thrown(c, in.stream), c.message);
    }
}

TEST(wireErrors, NestingIsBoundedSoNoBodyCanExhaustTheStack) {
    // Each level is 1E 01, an array of one element, and the innermost element is a null: depth 2
    // gives 1E 01 1E 01 00. The counts are honest, so the depth limit is the check that trips and
    // not the count check.
    const auto nested = [](int depth) {
        Bytes b;
        for (int i = 0; i < depth; ++i) b.insert(b.end(), {0x1E, 0x01});
        b.push_back(0);
        return b;
    };
    // The boundary from both sides: 64 arrays around a null are read, and one more is refused.
    Input ok(nested(SerializableTypeRegister::MaxDepth));
    EXPECT_NO_THROW(Types().Deserialize(ok.stream));
    Input deep(nested(SerializableTypeRegister::MaxDepth + 1));
    EXPECT_EQ(ErrorOf<ProtocolBuffers::ProtocolBufferException>([&] { Types().Deserialize(deep.stream); }),
              "Values nested deeper than 64");
    // A body of nothing but nesting fails the same way, and the next read starts afresh.
    Input body(Bytes(1 << 20, 0x1E));
    // Each pair of bytes reads as an array of 0x1E = 30 elements, a count the remaining bytes can
    // hold, so the reader keeps descending until the depth limit stops it.
    EXPECT_THROW(Types().Deserialize(body.stream), ProtocolBuffers::ProtocolBufferException);
    // A depth count not restored when the exception unwound would make this permitted nesting
    // fail.
    Input again(nested(SerializableTypeRegister::MaxDepth));
    EXPECT_NO_THROW(Types().Deserialize(again.stream));
}

TEST(wireErrors, RegistrationsWithoutFunctionsFailWhenUsed) {
    // A register of its own, so that the incomplete type does not end up in the shared default
    // one.
    SerializableTypeRegister types;
    // Registering with two empty functions is accepted; the error comes at the first write or read
    // of the type.
    types.RegisterType(Protocol::WireType::Of(Protocol::Value::Kind::Vector2), 61, Protocol::SerializeStreamMethod(),
                       Protocol::DeserializeStreamMethod());
    EXPECT_EQ(ErrorOf<Protocol::TypeRegisterException>([&] {
                  MemoryStream s;
                  types.Serialize(Protocol::Value(Engine::Vector2()), s);
              }),
              "SerializeStreamFunction and SerializeFunction can't be null together");
    // 3D is 61, the id registered above, so the lookup succeeds and the missing function is what
    // fails.
    Input in("3D");
    EXPECT_EQ(ErrorOf<Protocol::TypeRegisterException>([&] { types.Deserialize(in.stream); }),
              "DeserializeStreamFunction and DeserializeFunction can't be null together");
}

}  // namespace
