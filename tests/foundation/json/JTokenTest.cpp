/*
 * Pins how a single JSON token answers typed reads, compares, prints and copies. The accessors
 * come in three families: As throws on the wrong kind, Get returns an empty optional, and Opt
 * converts where it can and otherwise returns the given default. None tokens stand for absent
 * members and pass further lookups along, whereas scalar tokens throw on them. Errors name both
 * the operation and the token, so many tests compare whole messages.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/json/Json.h"

using namespace Vantor::Data::Json;

namespace {
// E is given by the caller and F is deduced. Only E is caught, so another exception type fails the
// test, and the marker text keeps a call that does not throw from matching an expected message.
template <class E, class F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "<no exception>";
}
} // namespace

TEST(JToken, NumberAnswersEveryNumericKindAndOnlyOptString) {
    auto o = JObject::New();
    o->Set("n", 7);
    auto n = (*o)["n"];
    EXPECT_EQ(n->AsInt(), 7);
    EXPECT_EQ(n->GetFloat(), 7.0f);
    EXPECT_EQ(n->OptString("x"), "7");
    EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { n->AsString(); }),
              "Try to do AsString() on Number token! (name=\"n\")");
    EXPECT_FALSE(n->GetString().has_value());
    EXPECT_TRUE(n->OptBool(true));
    EXPECT_EQ(std::get<int32_t>(n->AsValue()), 7);
}

TEST(JToken, StringOptFormsParseButAsAndGetDoNot) {
    auto digits = JToken::From("12");
    // Opt parses the text "12", while Get and As look only at the token's kind and refuse it.
    EXPECT_EQ(digits->OptInt(0), 12);
    EXPECT_FALSE(digits->GetInt().has_value());
    EXPECT_THROW(digits->AsInt(), JInvalidTypeException);
    EXPECT_EQ(JToken::From("abc")->OptInt(5), 5);
    EXPECT_EQ(JToken::From("  -42 ")->OptLong(0), -42);
    EXPECT_EQ(JToken::From("1,234.5")->OptDouble(0), 1234.5);
    EXPECT_EQ(JToken::From("2.5e1")->OptFloat(0), 25.0f);
    EXPECT_TRUE(JToken::From(" TRUE ")->OptBool(false));
    // The default is the opposite of the expected result, which proves that the text was parsed.
    // "yes" below is not recognised, so there the default comes back.
    EXPECT_FALSE(JToken::From("False")->OptBool(true));
    EXPECT_TRUE(JToken::From("yes")->OptBool(true));
    EXPECT_EQ(JToken::From("99999999999")->OptInt(3), 3); // beyond int: the default
    EXPECT_EQ(JToken::From(true)->OptString(""), "True");
}

// Floating values lose their fraction and are clamped to the target range, with NaN giving 0. A
// wide integer keeps its low 32 bits instead: 4294967297 is 2^32 + 1, so it reads as 1.
TEST(JToken, FloatToIntTruncatesAndSaturatesIntNarrowingKeepsLowBits) {
    struct Case {
        JRef<JToken> token;
        int32_t asInt;
    } cases[] = {
        {JToken::From(2.9f), 2},
        {JToken::From(-2.9f), -2},
        {JToken::From(1e20), INT32_MAX},
        {JToken::From(-1e20), INT32_MIN},
        {JToken::From(std::numeric_limits<double>::quiet_NaN()), 0},
        {JToken::From(int64_t(4294967297)), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.token->AsInt(), c.asInt) << c.token->ToString();
    EXPECT_EQ(JToken::From(1e30f)->AsLong(), INT64_MAX);
}

TEST(JToken, MissingMemberIsNamedNone) {
    auto o = JObject::New();
    auto a = (*o)["a"];
    EXPECT_TRUE(a->IsNone());
    EXPECT_EQ(a->Name(), "a");
    EXPECT_FALSE(a->IsValid());
    EXPECT_FALSE(a->IsNull());
    EXPECT_EQ(a->OptObject()->Count(), 0);
    EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { a->AsInt(); }),
              "Try to do AsInt() on None token! (name=\"a\")");
    // Get on a None token keeps the whole path as the name, while chained indexing names the
    // result after the last key.
    EXPECT_EQ(a->Get("x.y")->Name(), "x.y");
    // Looking up a missing key must not insert it.
    EXPECT_EQ(o->Count(), 0);
    EXPECT_EQ((*o)["a"]["b"]->Name(), "b");
}

TEST(JToken, NonContainerIndexersAndCountRaiseWithOperationName) {
    auto v = JToken::From(1);
    // The brackets name the key type, which tells a string lookup from an integer one in the
    // message.
    EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { (*v)["k"]; }),
              "Try to do Get[string]() on Number token! (name=\"\")");
    EXPECT_NE(MessageOf<JInvalidTypeException>([&] { v->Set("k", JToken::From(1)); }).find("Set[string]"),
              std::string::npos);
    EXPECT_NE(MessageOf<JInvalidTypeException>([&] { (*v)[0]; }).find("Get[int]"), std::string::npos);
    EXPECT_NE(MessageOf<JInvalidTypeException>([&] { v->Count(); }).find("Count()"), std::string::npos);
}

TEST(JToken, EqualityByClassAndValue) {
    EXPECT_TRUE(JToken::From(1) == JToken::From(1));
    // The stored width counts, so an int 1 and a 64-bit 1 differ even though they print alike.
    EXPECT_FALSE(JToken::From(1) == JToken::From(int64_t(1)));
    EXPECT_FALSE(JToken::From(1) == JToken::From(1.0f));
    auto nan = JToken::From(std::numeric_limits<float>::quiet_NaN());
    // NaN is unequal to itself, so even an exact copy does not match.
    EXPECT_FALSE(nan == nan->Copy());
    EXPECT_TRUE(JRef<JToken>(MakeJ<JNull>()) == JRef<JToken>(MakeJ<JNull>()));
    EXPECT_TRUE(JRef<JToken>(MakeJ<JNone>()) == JRef<JToken>(MakeJ<JNone>()));
    // An empty reference is not a null token; it equals only another empty reference.
    EXPECT_FALSE(JRef<JToken>(MakeJ<JNull>()) == JRef<JToken>());
    EXPECT_TRUE(JRef<JToken>() == JRef<JToken>());
    EXPECT_FALSE(JRef<JToken>(JObject::New()) == JRef<JToken>(JObject::New()));
    EXPECT_EQ(MakeJ<JNull>()->ToString(), "null");
    EXPECT_EQ(MakeJ<JNone>()->ToString(), "null");
}

// Floats print with up to 7 significant digits, so 123456789.0f gives 1.234568E+08. A string token
// prints its bare text here, without quotes or escapes.
TEST(JToken, ToStringUsesPlainNumberTexts) {
    struct Case {
        JRef<JToken> token;
        const char* text;
    } cases[] = {
        {JToken::From(3.14159265f), "3.141593"},
        {JToken::From(1.0f), "1"},
        {JToken::From(0.1), "0.1"},
        {JToken::From(1e20), "1E+20"},
        {JToken::From(0.00001f), "1E-05"},
        {JToken::From(0.0001), "0.0001"},
        {JToken::From(123456789.0f), "1.234568E+08"},
        {JToken::From(int64_t(-9000000000)), "-9000000000"},
        {JToken::From("plain \"text\""), "plain \"text\""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.token->ToString(), c.text);
}

TEST(JToken, CreateNestsSequencesAndRejectsOtherTypes) {
    std::vector<std::vector<int>> lists{{1, 2}, {3}};
    auto t = JToken::Create(lists);
    EXPECT_EQ(t->ToString(), "[[1,2],[3]]");
    EXPECT_TRUE(JToken::Create(nullptr)->IsNull());
    EXPECT_TRUE(JToken::Create(std::optional<int>())->IsNull());
    EXPECT_EQ(JToken::Create(std::optional<double>(0.5))->AsDouble(), 0.5);
    // There is no conversion for 16-bit integers, and they are not widened to int. A map is
    // refused too, although vectors nest.
    EXPECT_EQ(MessageOf<JInvalidTypeException>([] { JToken::Create(int16_t(3)); }),
              "Can not cast from System.Int16 to Vantor.Data.Json.JToken!");
    EXPECT_THROW(JToken::Create(std::map<std::string, int>{{"a", 1}}), JInvalidTypeException);
    EXPECT_TRUE(JToken::From(static_cast<const char*>(nullptr))->IsNull());
    // FromValue keeps the string kind with no text inside, while From turns the same null pointer
    // into a null token.
    auto absent = JValue::FromValue(static_cast<const char*>(nullptr));
    EXPECT_TRUE(absent->IsString());
    EXPECT_FALSE(absent->GetString().has_value());
}

TEST(JToken, ValueTokensHaveNoTopLevelText) {
    // ToFormatString goes through the writer, which takes only a container at the top level;
    // ToString on the same token works.
    EXPECT_EQ(MessageOf<JsonException>([] { JToken::From(1)->ToFormatString(); }), "Can't add a value here");
    EXPECT_THROW(MakeJ<JNull>()->ToFormatString(), JsonException);
}

TEST(JToken, CopyIsDeepAndUnnamed) {
    auto o = JObject::Parse(R"({"a":{"b":[1,2]}})");
    auto c = o->Copy();
    (*c)["a"]["b"]->AsArray()->Add(3);
    EXPECT_EQ(o->ToString(), R"({"a":{"b":[1,2]}})");
    EXPECT_EQ(c->ToString(), R"({"a":{"b":[1,2,3]}})");
    // The copied token loses its own name, but members inside a copied object keep theirs.
    EXPECT_EQ((*o)["a"]->Copy()->Name(), "");
    EXPECT_EQ(JRef<JToken>(MakeJ<JNone>("x"))->Copy()->Name(), "");
}

TEST(JToken, OptEnumConvertsWithoutCheck) {
    enum class Kind { A = 1, B = 2 };
    // 7 is no enumerator, yet it is cast as it is. The default is used only when the token gives
    // no number.
    EXPECT_EQ(JToken::From(7)->OptEnum(Kind::A), static_cast<Kind>(7));
    EXPECT_EQ(JToken::From("x")->OptEnum(Kind::B), Kind::B);
}
