// Tagged values and the type register: golden bytes both ways, lookup by exact type, registration
// once, and what a received dictionary keeps.
#include "WireTestSupport.h"

#include "online/wire/ProtocolParser.h"
#include "online/wire/SerializableTypeRegister.h"

#include <chrono>

using namespace WireTests;
using Protocol::SerializableTypeRegister;
using Protocol::Value;
using Protocol::ValueMap;
using Protocol::WireType;

namespace {

// Checks tagged values, each a type id byte followed by that type's payload, and the register that
// finds the reader and writer for an id. Elements of arrays, lists and dictionaries carry tags of
// their own, so nested values take the same path as outer ones. Tagged and Untagged accept a
// register: the golden and dictionary tests use the shared default, while the registration tests
// build their own, so the ids they take stay out of the other tests.
enum class Colour { Red = 1, Blue = 3 };

std::string Tagged(const Value& v, const SerializableTypeRegister& types = SerializableTypeRegister::Default()) {
    return Written([&](auto& s) { types.Serialize(v, s); });
}

// A payload read too short fails here even when the value looks right. If Deserialize throws, the
// exception passes straight to the caller, which the ErrorOf cases below depend on.
Value Untagged(std::string_view hex, const SerializableTypeRegister& types = SerializableTypeRegister::Default()) {
    Input in(hex);
    Value v = types.Deserialize(in.stream);
    EXPECT_EQ(in.stream.Remaining(), 0u) << hex;
    return v;
}

struct TaggedCase {
    const char* name;
    Value value;
    const char* hex;
};

TEST(wireTaggedValues, GoldenBytesBothWays) {
    // The C++ type picks the tag, so 5 as int64_t goes out under 05 and 300 as int under 02. A
    // nested case reads in steps: 1E 02 02 01 00 is an array, two elements, the int 1, then null,
    // which is a tag with no payload.
    const TaggedCase cases[] = {
        {"null", Value(), "00"},
        {"true", Value(true), "01 01"},
        {"int 300", Value(300), "02 AC 02"},
        {"int -1", Value(-1), "02 FF FF FF FF FF FF FF FF FF 01"},
        {"float 1", Value(1.0f), "03 00 00 80 3F"},
        {"double 1", Value(1.0), "04 00 00 00 00 00 00 F0 3F"},
        {"long 5", Value(int64_t{5}), "05 05"},
        {"long 2^40", Value(int64_t{1} << 40), "05 80 80 80 80 80 20"},
        {"string Pi", Value("Pi"), "14 02 50 69"},
        {"empty string", Value(""), "14 00"},
        {"empty byte array", Value(Protocol::Bytes{}), "15 00"},
        {"array of 1 and null", Value::Array({1, Value()}), "1E 02 02 01 00"},
        {"empty list", Value::List({}), "1F 00"},
        {"list in array", Value::Array({Value::List({true})}), "1E 01 1F 01 01 01"},
        {"dictionary a=1", Value(ValueMap{{"a", 1}}), "20 01 14 01 61 02 01"},
        {"vector3 1 2 3", Value(Engine::Vector3(1, 2, 3)), "3C 00 00 80 3F 00 00 00 40 00 00 40 40"},
        {"vector2 1 2", Value(Engine::Vector2(1, 2)), "3D 00 00 80 3F 00 00 00 40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tagged(c.value), c.hex);
        EXPECT_EQ(Untagged(c.hex), c.value);
    }
    // An enumeration travels as its number, id 2, and reads back as that number.
    EXPECT_EQ(Tagged(Value(Colour::Blue)), "02 03");
    EXPECT_EQ(Untagged("02 03"), Value(3));
    // The quaternion, in x y z w order.
    Engine::Quaternion q;
    // Different numbers in x and w, so a writer that put w first would produce other bytes.
    q.x = 1;
    q.y = 0;
    q.z = 0;
    q.w = 2;
    EXPECT_EQ(Tagged(Value(q)), "3E 00 00 80 3F 00 00 00 00 00 00 00 00 00 00 00 40");
    EXPECT_EQ(Untagged("3E 00 00 80 3F 00 00 00 00 00 00 00 00 00 00 00 40"), Value(q));
    // A string of negative count inside a tagged value reads as the null value.
    EXPECT_TRUE(Untagged("14 FF FF FF FF FF FF FF FF FF 01").IsNull());
}

TEST(wireTaggedValues, DictionariesKeepOrderAndTheLastOfARepeatedKey) {
    const Value ordered(ValueMap{{"b", 1}, {"a", 2}});
    // b stays ahead of a: entries go out as they were inserted, not sorted by key.
    EXPECT_EQ(Tagged(ordered), "20 02 14 01 62 02 01 14 01 61 02 02");
    // "a" twice: its first place, its last value.
    const Value twice = Untagged("20 03 14 01 61 02 01 14 01 62 02 02 14 01 61 02 03");
    EXPECT_EQ(twice, Value(ValueMap{{"a", 3}, {"b", 2}}));

    // The same rule for a dictionary large enough to be indexed, read in time proportional to it.
    Protocol::MemoryStream s;
    // Keys 0 to 19999, each with itself as value, and then one entry more that repeats key 5. The
    // count written is therefore n + 1, while the map read back must hold n.
    const int n = 20000;
    // Built by hand because a ValueMap would not carry the repeated key. 32 is the dictionary's
    // id, 20 in hex, and the 2 before each key and value is the int tag.
    s.WriteByte(32);
    ProtocolBuffers::ProtocolParser::WriteInt32(s, n + 1);
    for (int i = 0; i < n; ++i) {
        s.WriteByte(2);
        ProtocolBuffers::ProtocolParser::WriteInt32(s, i);
        s.WriteByte(2);
        ProtocolBuffers::ProtocolParser::WriteInt32(s, i);
    }
    // Key 5 again, now with the string "x". It has to replace the value at place 5.
    s.Write(Hex("02 05 14 01 78"));
    s.SetPosition(0);
    const Value big = SerializableTypeRegister::Default().Deserialize(s);
    const ValueMap& map = big.AsDict();
    // Fatal on a wrong size, since the checks below index up to n - 1.
    ASSERT_EQ(map.size(), static_cast<size_t>(n));
    EXPECT_EQ(map.begin()[5], (ValueMap::Entry{5, "x"}));
    // The last int pair is still at the end, so the repeated key was not appended behind it.
    EXPECT_EQ(map.begin()[n - 1], (ValueMap::Entry{n - 1, n - 1}));
}

struct Token {
    int id = 0;
};
// Adds no members, so a lookup that fell back to the base type could write it as a Token and
// nothing in the bytes would show it.
struct SpecialToken : Token {};

// The two functions handle the payload alone; the register writes and reads the id byte around
// them. The reader must take exactly what the writer wrote, because this form puts no length on
// the wire.
void RegisterToken(SerializableTypeRegister& types, uint8_t id) {
    types.RegisterType(
        WireType::Record<Token>("Token"), id,
        [](Protocol::MemoryStream& s, const Value& v) { ProtocolBuffers::ProtocolParser::WriteInt32(s, v.AsRecord<Token>()->id); },
        [](Protocol::MemoryStream& s) -> Value {
            auto t = std::make_shared<Token>();
            t->id = ProtocolBuffers::ProtocolParser::ReadInt32(s);
            return Value::Record(t, "Token");
        });
}

TEST(wireTaggedValues, RegistrationIsOnceAndLookupIsByExactType) {
    SerializableTypeRegister types;
    RegisterToken(types, 100);
    auto token = std::make_shared<Token>();
    token->id = 7;
    // 64 is the id, 100 in hex, and 07 is the payload.
    EXPECT_EQ(Tagged(Value::Record(token, "Token"), types), "64 07");
    EXPECT_EQ(Untagged("64 07", types).AsRecord<Token>()->id, 7);
    EXPECT_EQ(types.GetId(WireType::Record<Token>("Token")), 100);

    // A second type under a taken id fails, and the first registration stays.
    const std::string again = ErrorOf<Protocol::TypeRegisterException>([&] {
        types.RegisterType(
            WireType::Record<SpecialToken>("SpecialToken"), 100, [](Protocol::MemoryStream&, const Value&) {},
            [](Protocol::MemoryStream&) { return Value(); });
    });
    EXPECT_EQ(again, "Type Already Registed :SpecialToken/100");
    // Token's own reader still answers for id 100. The refused one would have returned a null
    // value and left the 09 unread.
    EXPECT_EQ(Untagged("64 09", types).AsRecord<Token>()->id, 9);
    // The same type under another id fails as well; so do the built-in kinds and id 0.
    EXPECT_EQ(ErrorOf<Protocol::TypeRegisterException>([&] { RegisterToken(types, 101); }),
              "Type Already Registed :Token/101");
    // Id 102 is free, so it is the built-in type that is refused. The empty methods do no harm, as
    // neither is meant to be called.
    EXPECT_THROW(types.RegisterType(WireType::Of(Value::Kind::Int), 102, Protocol::SerializeMethod(),
                                    Protocol::DeserializeMethod()),
                 Protocol::TypeRegisterException);
    // Vector3 is not built in, as the fresh register below shows, so this case turns on the id: 0
    // is the tag of null on the wire.
    EXPECT_THROW(types.RegisterType(WireType::Of(Value::Kind::Vector3), 0, Protocol::SerializeMethod(),
                                    Protocol::DeserializeMethod()),
                 Protocol::TypeRegisterException);

    // A type derived from a registered one is not registered.
    EXPECT_EQ(ErrorOf<Protocol::TypeRegisterException>(
                  [&] { Tagged(Value::Record(std::make_shared<SpecialToken>(), "SpecialToken"), types); }),
              "Type SpecialToken not register");
    // A fresh register knows only the built-in types.
    SerializableTypeRegister builtIn;
    EXPECT_EQ(ErrorOf<Protocol::TypeRegisterException>([&] { Tagged(Value(Engine::Vector3()), builtIn); }),
              "Type Vector3 not register");
    // The writer can name the type, but the reader knows only the id, 3C in hex. It cannot skip
    // the value either, since nothing in the bytes tells how long an unknown payload is.
    EXPECT_EQ(ErrorOf<Protocol::TypeRegisterException>([&] { Untagged("3C 00 00 80 3F 00 00 00 40 00 00 40 40", builtIn); }),
              "Type Id 60 not register");
}

TEST(wireTaggedValues, ByteArrayFormWrapsThePayloadInALength) {
    SerializableTypeRegister types;
    // These functions see only a byte array: the register puts the count in front when writing and
    // takes it off when reading. The token's id serves as the length, so id 2 gives 02 AA AA
    // behind 96, which is 150 in hex, and three bytes read back give id 3 whatever they hold.
    types.RegisterType(
        WireType::Record<Token>("Token"), 150,
        [](const Value& v) { return Protocol::Bytes(static_cast<size_t>(v.AsRecord<Token>()->id), 0xAA); },
        [](const Protocol::Bytes& b) {
            auto t = std::make_shared<Token>();
            t->id = static_cast<int>(b.size());
            return Value::Record(t, "Token");
        });
    auto token = std::make_shared<Token>();
    token->id = 2;
    EXPECT_EQ(Tagged(Value::Record(token, "Token"), types), "96 02 AA AA");
    EXPECT_EQ(Untagged("96 03 01 02 03", types).AsRecord<Token>()->id, 3);
}

}  // namespace
