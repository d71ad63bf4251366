/*
 * Pins down which texts JsonReader accepts, which token kind each number becomes and which message
 * an error carries. Texts are either pulled token by token with Read() or turned into trees by the
 * Parse functions of JToken, JObject and JArray. The reader looks past the value it is reading, so
 * an error just behind a value can surface in the Read() that would have returned it. Options have
 * to be set before the first Read(). The random number test uses a fixed seed and takes
 * std::from_chars as its reference.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

#include "foundation/json/Json.h"

using namespace Vantor::Data::Json;

namespace {
// Gives the message, or "<accepted>" if Parse returns, even when it returns no token. It takes a
// string_view so that a NUL inside the text does not shorten it.
std::string ParseError(std::string_view text) {
    try {
        JToken::Parse(text);
    } catch (const JsonException& e) {
        return e.what();
    }
    return "<accepted>";
}
} // namespace

// Three kinds of failure are kept apart. "Invalid character" means no token could be scanned;
// "Invalid token" means a complete token stands in the wrong place, punctuation being shown by its
// character code (']' is 93); the last message means the text ended too early. Thus {1:2} fails at
// the ':' right behind the digit, while in {1 :2} the blank completes the number, which is then
// refused as a name. If the text ends inside a word or number, U+FFFF is shown as the character.
TEST(JsonReader, RejectsWithTheGamesMessages) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"5 ", "Invalid token 'Number' in input string"},
        {"\"s\"", "Invalid token '34' in input string"},
        {"[1,]", "Invalid token '93' in input string"},
        {"{\"a\":1,}", "Invalid token '125' in input string"},
        {"{1 :2}", "Invalid token 'Number' in input string"},
        {"{\"a\" 1}", "Invalid token 'Number' in input string"},
        {"[1 2]", "Invalid token 'Number' in input string"},
        {"[true false]", "Invalid token 'False' in input string"},
        {"]", "Invalid token '93' in input string"},
        {"[\"\\a\"]", "Invalid character 'a' in input string"},
        {"[01]", "Invalid character '1' in input string"},
        {"{1:2}", "Invalid character ':' in input string"},
        {"[1x]", "Invalid character 'x' in input string"},
        {"{}x", "Invalid character 'x' in input string"},
        {"[tru", "Invalid character '\xEF\xBF\xBF' in input string"},
        {"[trux]", "Invalid character 'x' in input string"},
        {"[-", "Invalid character '\xEF\xBF\xBF' in input string"},
        {"[0", "Invalid character '\xEF\xBF\xBF' in input string"},
        {"[1.]", "Invalid character ']' in input string"},
        {"[/x]", "Invalid character 'x' in input string"},
        {"[\"\\u12G4\"]", "Invalid character 'G' in input string"},
        {"[\xC3\xA9]", "Invalid character '\xC3\xA9' in input string"},
        {"{\"a\":12", "Input doesn't evaluate to proper JSON text"},
        {"[\"abc", "Input doesn't evaluate to proper JSON text"},
        {"[1,", "Input doesn't evaluate to proper JSON text"},
        {"[/* open", "Input doesn't evaluate to proper JSON text"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseError(c.text), c.message) << c.text;
    // Control characters of the input are shown escaped, so a NUL does not cut the message short.
    EXPECT_EQ(ParseError(std::string("[\0]", 3)), "Invalid character '\\u0000' in input string");
    // The length 8 counts the control byte, which stands just before the closing brace.
    EXPECT_EQ(ParseError(std::string("{\"a\":1\x01}", 8)), "Invalid character '\\u0001' in input string");
    // Two plain letters and two escapes of six characters make 1 + 6 + 1 + 6 = 14. With a raw NUL
    // in the message strlen would stop at 1.
    EXPECT_EQ(std::strlen(JsonException(std::string("a\0b\x7f", 4)).what()), 14u);
}

TEST(JsonReader, AcceptsCommentsSingleQuotesAndRawControls) {
    auto o = JObject::Parse("// head\n{ /* a */ 'n' : 'say \"hi\"', // tail\n \"b\": \"line\nbreak\"}");
    ASSERT_TRUE(o);
    EXPECT_EQ((*o)["n"]->AsString(), "say \"hi\"");
    EXPECT_EQ((*o)["b"]->AsString(), "line\nbreak");
    EXPECT_EQ(JArray::Parse(R"(["\u00e9\ud83d\ude00\t\/\'"])")->First()->AsString(), "\xC3\xA9\xF0\x9F\x98\x80\t/'");
    // An exponent sign without digits is accepted and reads as the integer 0.
    EXPECT_EQ(JArray::Parse("[1e+ ]")->First()->AsInt(), 0);
}

TEST(JsonReader, EmptyTextsHoldNoValue) {
    // A lone 5 with nothing behind it also counts as no value, whereas "5 " is an error in the
    // message test above.
    for (const char* text : {"", "   ", "/* c */ // d", "5"}) {
        EXPECT_FALSE(JToken::Parse(text)) << text;
        // Where Parse gives null, OptParse gives an empty object, so its result can be used
        // without a check.
        EXPECT_EQ(JObject::OptParse(text)->Count(), 0);
    }
}

TEST(JsonReader, NumbersAreFloatFirst) {
    // Singles where they hold the value; doubles beyond the single's normal range and for integers
    // beyond 64 bits; a value below the double range is its signed zero.
    JsonReader r(R"([1, 1.0, 2.5e3, 1e39, 3000000000, -9223372036854775808, 10000000000000000000,
                     99999999999999999999, 3.14159265358979, 1e-50, 1e-40, 1e-999, 4.94065645841247E-324])");
    std::vector<JsonToken> kinds;
    // Takes the opening bracket, so the loop below collects only the numbers.
    ASSERT_TRUE(r.Read());
    while (r.Read() && r.Token() != JsonToken::ArrayEnd) kinds.push_back(r.Token());
    // 3000000000 exceeds 2147483647 and becomes Long. 10000000000000000000 is past the signed
    // 64-bit range but below 2^64, so it is still Long; twenty nines fit neither and become
    // Double. 1e-40 is too small for a normal single, hence Double, while 1e-999 is a Float zero.
    const std::vector<JsonToken> expected{JsonToken::Int,    JsonToken::Float,  JsonToken::Float, JsonToken::Double,
                                          JsonToken::Long,   JsonToken::Long,   JsonToken::Long,  JsonToken::Double,
                                          JsonToken::Float,  JsonToken::Double, JsonToken::Double, JsonToken::Float,
                                          JsonToken::Double};
    EXPECT_EQ(kinds, expected);

    auto a = JArray::Parse("[3.14159265358979, 1e39, 3000000000, 99999999999999999999, 1e-50, 4.94065645841247E-324]");
    EXPECT_EQ((*a)[0]->AsFloat(), 3.14159265358979f);
    EXPECT_EQ((*a)[1]->AsDouble(), 1e39);
    EXPECT_EQ((*a)[2]->AsLong(), 3000000000LL);
    // Twenty nines are one less than 1e20, far closer than the spacing of doubles there, so the
    // value reads as 1e20.
    EXPECT_EQ((*a)[3]->AsDouble(), 1e20);
    EXPECT_EQ((*a)[4]->AsDouble(), 1e-50);
    EXPECT_EQ((*a)[5]->AsDouble(), std::numeric_limits<double>::denorm_min());
}

TEST(JsonReader, NumbersBeyondTheDoubleRangeAreErrorsNeverZero) {
    const std::string huge = "[2" + std::string(308, '0') + "]";  // 2e308, written out
    // 1.79769313486232E+308 is the largest double rounded up to 15 digits; it lies just above the
    // range and has to fail.
    for (const std::string text : {std::string("[1e999]"), std::string("[-1e999]"), std::string("[1.79769313486232E+308]"),
                                   huge, std::string("{\"a\":[2e308]}")}) {
        // rfind with position 0 looks only at the start, so this tests that the message begins
        // with "Number ".
        EXPECT_EQ(ParseError(text).rfind("Number ", 0), 0u) << text << ": " << ParseError(text);
        JsonReader r(text);
        // The error must come from the reader itself, not only from building a tree.
        EXPECT_THROW(
            while (r.Read()) {}, JsonException)
            << text;
    }
    EXPECT_EQ(ParseError("[-1e999]"), "Number -1e999 is beyond the range of a double");
}

TEST(JsonReader, UnsignedIntegerBeyondTreeRangeIsAJsonError) {
    JsonReader r("[18446744073709551615]");
    // The first Read() takes the bracket, the second the number.
    r.Read();
    r.Read();
    EXPECT_EQ(r.Token(), JsonToken::Long);
    // The token kind is Long for signed and unsigned values alike; this flag tells that the value
    // has to be taken from ULongValue().
    EXPECT_TRUE(r.IsUnsignedLong());
    EXPECT_EQ(r.ULongValue(), UINT64_MAX);
    // The reader can deliver the value, but a tree cannot hold it and refuses it instead of
    // wrapping to a negative number.
    EXPECT_THROW(JToken::Parse("[18446744073709551615]"), JsonException);
}

TEST(JsonReader, PullsTokensAndFollowingTopLevelValues) {
    std::istringstream in(R"({"a":[true,null,"s"]} [] )");
    JsonReader r(in);
    // Read() goes on into the second top-level value. After the last one it returns false, and
    // keeps doing so when called again.
    std::vector<JsonToken> seen;
    while (r.Read()) seen.push_back(r.Token());
    const std::vector<JsonToken> expected{JsonToken::ObjectStart, JsonToken::PropertyName, JsonToken::ArrayStart,
                                          JsonToken::Boolean,     JsonToken::Null,         JsonToken::String,
                                          JsonToken::ArrayEnd,    JsonToken::ObjectEnd,    JsonToken::ArrayStart,
                                          JsonToken::ArrayEnd};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(r.EndOfInput());
    EXPECT_FALSE(r.Read());
}

TEST(JsonReader, ErrorRightAfterAValueComesWithThatValue) {
    JsonReader r("[1,2x]");
    EXPECT_TRUE(r.Read());
    EXPECT_TRUE(r.Read());
    EXPECT_EQ(r.IntValue(), 1);
    // This call would return 2, but the x directly behind the digit is met first, so the 2 is not
    // delivered.
    EXPECT_THROW(r.Read(), JsonException);
}

TEST(JsonReader, TopLevelTailAndRepeatedNames) {
    // A repeated name keeps its first place and takes the last value, so a comes before b with 3.
    // Parse takes one top-level value and leaves the second object out.
    auto o = JObject::Parse(R"({"a":1,"b":2,"a":3} {"ignored":1})");
    EXPECT_EQ(o->ToString(), R"({"a":3,"b":2})");
    // A well-formed tail is no error, unlike the stray x of "{}x" in the message test.
    EXPECT_EQ(JObject::Parse("{} 12")->Count(), 0);
}

TEST(JsonReader, NestingIsCapped) {
    // The limit is inclusive: MaxDepth nested arrays pass and one more throws.
    const int ok = JsonReader::MaxDepth;
    std::string deep(ok, '[');
    deep += std::string(ok, ']');
    EXPECT_TRUE(JToken::Parse(deep));
    std::string tooDeep(ok + 1, '[');
    tooDeep += std::string(ok + 1, ']');
    EXPECT_THROW(JToken::Parse(tooDeep), JsonException);
    // The brackets are never closed, yet the nesting must end in a JsonException however long the
    // text is.
    EXPECT_THROW(JToken::Parse(std::string(100000, '[')), JsonException);
}

TEST(JsonReader, OptionsCanTurnOffLeniency) {
    JsonReader r("['a']");
    r.SetAllowSingleQuotedStrings(false);
    EXPECT_THROW(r.Read(), JsonException); // the look-ahead meets the quote
    JsonReader c("[/**/1]");
    c.SetAllowComments(false);
    EXPECT_THROW(c.Read(), JsonException);
}

// Numbers take a shortcut past the general parser; it must give the correctly rounded single.
TEST(JsonReader, NumberShortcutAgreesWithExactParsing) {
    std::mt19937_64 rng(99);
    std::string text = "[";
    std::vector<std::string> numbers;
    for (int i = 0; i < 200000; ++i) {
        std::string n;
        if (rng() % 2) n += '-';
        const int intDigits = static_cast<int>(rng() % 6);
        const int fracDigits = 1 + static_cast<int>(rng() % 18);
        // The first digit is 1 to 9, since a leading zero such as 01 is refused. The loop below
        // adds the remaining digits, starting at 1 because this one is already there.
        n += intDigits == 0 ? "0" : std::to_string(1 + rng() % 9);
        for (int k = 1; k < intDigits; ++k) n += static_cast<char>('0' + rng() % 10);
        n += '.';
        for (int k = 0; k < fracDigits; ++k) n += static_cast<char>('0' + rng() % 10);
        // Exponents run from -25 to 24. With at most five integer digits the values stay below
        // 1e29, well inside the range of a single.
        if (rng() % 4 == 0) n += "e" + std::to_string(static_cast<int>(rng() % 50) - 25);
        numbers.push_back(n);
        text += n + ",";
    }
    // Exact halfway cases between two singles and integers at the 32-bit edges.
    for (const char* n : {"16777217.0", "1.00000006", "0.10000000149011612", "3.4028235e38", "1.1754944e-38"}) {
        numbers.push_back(n);
        text += std::string(n) + ",";
    }
    // Turns the last comma into the closing bracket; a trailing comma would be an error.
    text.back() = ']';
    JsonReader r(text);
    ASSERT_TRUE(r.Read());
    for (const auto& n : numbers) {
        ASSERT_TRUE(r.Read());
        float expected = 0;
        // from_chars into a float gives the correctly rounded single directly. Parsing as a double
        // and narrowing could round twice.
        std::from_chars(n.data(), n.data() + n.size(), expected);
        ASSERT_EQ(r.Token(), JsonToken::Float) << n;
        ASSERT_EQ(r.FloatValue(), expected) << n;
    }
    auto ints = JArray::Parse("[2147483647,-2147483648,2147483648,-2147483649,999999999999999999,-0]");
    EXPECT_TRUE((*ints)[0]->Is(JType::Number));
    EXPECT_EQ((*ints)[1]->AsInt(), INT32_MIN);
    EXPECT_EQ((*ints)[2]->AsLong(), 2147483648LL);
    EXPECT_EQ((*ints)[3]->AsLong(), -2147483649LL);
    EXPECT_EQ((*ints)[4]->AsLong(), 999999999999999999LL);
    EXPECT_TRUE((*ints)[0] == JToken::From(INT32_MAX));
    // The cast gives From exactly int64_t; a literal with LL need not have that type on every
    // platform.
    EXPECT_TRUE((*ints)[2] == JToken::From(int64_t(2147483648LL)));
    // Without a fraction or exponent, -0 is an integer, and so plain 0.
    EXPECT_TRUE((*ints)[5] == JToken::From(0));
}

// Member names in place and in the pool, plain and escaped, at the very end of the text, and
// repeated in objects small and large: the first place keeps the last value.
TEST(JsonReader, MemberNamesOfEveryLengthAndRepeats) {
    EXPECT_EQ(JObject::Parse(R"({"ab":1})")->ToString(), R"({"ab":1})");
    // The last two names have 15 and 16 characters, as their words say, and the first holds an
    // escape that must be written again.
    EXPECT_EQ(JObject::Parse(R"({"a\"b":1,"fifteen_letters":2,"sixteen_letters_":3})")->ToString(),
              R"({"a\"b":1,"fifteen_letters":2,"sixteen_letters_":3})");
    std::string large = "{";
    for (int i = 0; i < 20; ++i) large += "\"name that is long " + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Repeats one of the twenty long names and adds k twice, so 20 + 1 = 21 members remain.
    large += R"("name that is long 3":"again","k":1,"k":2})";
    auto o = JObject::Parse(large);
    ASSERT_EQ(o->Count(), 21);
    EXPECT_EQ(o->Keys()[3], "name that is long 3");
    EXPECT_EQ((*o)["name that is long 3"]->AsString(), "again");
    EXPECT_EQ((*o)["name that is long 19"]->AsInt(), 19);
    EXPECT_EQ((*o)["k"]->AsInt(), 2);
    // The value that took over the place also carries the member's name.
    EXPECT_EQ((*o)["name that is long 3"]->Name(), "name that is long 3");
    EXPECT_EQ(JObject::Parse(o->ToString())->ToString(), o->ToString());
}
