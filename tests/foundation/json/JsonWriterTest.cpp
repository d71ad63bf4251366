/*
 * Checks the text JsonWriter produces: number forms, escapes, layouts, the messages for calls out
 * of order, and round trips through the parser. The writer tracks what may come next, so single
 * values are written inside an array by InArray, while WriterError runs a sequence of calls up to
 * its first exception. Trees reach text in two ways, by ToString() and by Write() into a
 * JsonWriter, and both must give the same result. A writer fills its own buffer or a string or
 * stream handed to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/json/Json.h"

using namespace Vantor::Data::Json;

namespace {
// A bare value is refused at the root, so it is wrapped in an array and the brackets are cut off:
// "[1.0]" gives "1.0". Exceptions pass through to the caller, which the test for NaN and infinity
// relies on.
template <class V>
std::string InArray(V v) {
    JsonWriter w;
    w.WriteArrayStart();
    w.Write(v);
    w.WriteArrayEnd();
    std::string s = w.ToString();
    return s.substr(1, s.size() - 2);
}
// Gives "<written>" only if every call was accepted. The parameter is a plain function pointer, so
// the lambdas passed in cannot capture.
std::string WriterError(void (*f)(JsonWriter&)) {
    JsonWriter w;
    try {
        f(w);
    } catch (const JsonException& e) {
        return e.what();
    }
    return "<written>";
}
} // namespace

TEST(JsonWriter, NumberForms) {
    // Whole values keep ".0"; without it the reader would take them for integers.
    EXPECT_EQ(InArray(1.0f), "1.0");
    EXPECT_EQ(InArray(0.5), "0.5");
    EXPECT_EQ(InArray(1e20), "1E+20");
    EXPECT_EQ(InArray(100.0), "100.0");
    // The single is written with its own short digits, not with those of the same value widened to
    // a double, 0.100000001490116.
    EXPECT_EQ(InArray(0.1f), "0.1");
    // The exponent has a capital E, a sign and at least two digits.
    EXPECT_EQ(InArray(1e-5), "1E-05");
    EXPECT_EQ(InArray(3.14159265358979), "3.14159265358979");
    EXPECT_EQ(InArray(-0.25f), "-0.25");
    EXPECT_EQ(InArray(int64_t(-9000000000)), "-9000000000");
    EXPECT_EQ(InArray(UINT64_MAX), "18446744073709551615");
}

TEST(JsonWriter, RefusesNaNAndInfinity) {
    // JSON has no form for these values, so they raise instead of giving text that no parser could
    // read. INFINITY is a float and HUGE_VAL a double, which covers both overloads.
    EXPECT_THROW(InArray(std::nanf("")), JsonException);
    EXPECT_THROW(InArray(INFINITY), JsonException);
    EXPECT_THROW(InArray(-HUGE_VAL), JsonException);
}

TEST(JsonWriter, EscapesEveryUtf16UnitOutsideAscii) {
    EXPECT_EQ(InArray(std::string_view("\xC3\xA9\t/\x7F\"\\\b\f\r\n\x01")),
              R"("\u00E9\t/\u007F\"\\\b\f\r\n\u0001")");
    // One character beyond U+FFFF is two UTF-16 units, hence two escapes.
    EXPECT_EQ(InArray(std::string_view("\xF0\x9F\x98\x80")), R"("\uD83D\uDE00")");
    EXPECT_EQ(InArray(std::string_view("\xE4\xB8\xAD")), R"("\u4E2D")");
    // A byte that cannot belong to UTF-8 is written as the replacement character U+FFFD, and the
    // text before it is kept.
    EXPECT_EQ(InArray(std::string_view("a\xFF")), R"("a\uFFFD")");
    // The cast selects the overload for C strings; a null pointer there becomes the JSON null.
    EXPECT_EQ(InArray(static_cast<const char*>(nullptr)), "null");
    // A lone surrogate read from an escape writes back as the same escape.
    EXPECT_EQ(JArray::Parse(R"(["\ud800x"])")->ToString(), R"(["\uD800x"])");
}

// In each sequence the last call is the one that breaks a rule; the calls before it must pass. A
// property name, for instance, must be followed by a value before the object can be closed.
TEST(JsonWriter, ValidationMessages) {
    EXPECT_EQ(WriterError([](JsonWriter& w) { w.Write(1); }), "Can't add a value here");
    EXPECT_EQ(WriterError([](JsonWriter& w) {
                  w.WriteObjectStart();
                  w.WritePropertyName("a");
                  w.WriteObjectEnd();
              }),
              "Can't close an object here");
    EXPECT_EQ(WriterError([](JsonWriter& w) {
                  w.WriteObjectStart();
                  w.WriteObjectEnd();
                  w.WriteObjectStart();
              }),
              "A complete JSON symbol has already been written");
    EXPECT_EQ(WriterError([](JsonWriter& w) {
                  w.WriteArrayStart();
                  w.WriteObjectEnd();
              }),
              "Can't close an object here");
    EXPECT_EQ(WriterError([](JsonWriter& w) {
                  w.WriteObjectStart();
                  w.WriteArrayEnd();
              }),
              "Can't close an array here");
    EXPECT_EQ(WriterError([](JsonWriter& w) {
                  w.WriteObjectStart();
                  w.WriteArrayStart();
              }),
              "Expected a property");
    EXPECT_EQ(WriterError([](JsonWriter& w) {
                  w.WriteArrayStart();
                  w.WritePropertyName("a");
              }),
              "Can't add a property here");
}

TEST(JsonWriter, CompactAndPrettyLayouts) {
    auto o = JObject::Parse(R"({"a":1,"b":[1,2]})");
    EXPECT_EQ(o->ToString(), R"({"a":1,"b":[1,2]})");
    EXPECT_EQ(o->ToFormatString(), "{\n\t\"a\": 1,\n\t\"b\": [\n\t\t1,\n\t\t2\n\t]\n}");
    EXPECT_EQ(JArray::Parse(R"([{"a":1}])")->ToFormatString(), "[\n\t{\n\t\t\"a\": 1\n\t}\n]");
    // In the pretty layout an empty object still gets its line break; the compact one is just {}.
    EXPECT_EQ(JObject::New()->ToFormatString(), "{\n}");
    EXPECT_EQ(JObject::New()->ToString(), "{}");
}

TEST(JsonWriter, ResetAndOutsideSinks) {
    JsonWriter w;
    w.WriteArrayStart();
    w.WriteArrayEnd();
    // Without this the next call would raise "A complete JSON symbol has already been written", as
    // the array is already closed.
    w.Reset();
    w.WriteObjectStart();
    w.WriteObjectEnd();
    EXPECT_EQ(w.ToString(), "{}");

    std::string buffer = "x";
    {
        // Text is appended behind what the buffer already holds. ToString() stays empty because
        // the text lies in the caller's string, which is examined after the block has ended the
        // writer.
        JsonWriter b(buffer);
        JArray::Parse("[1]")->Write(b);
        EXPECT_EQ(b.ToString(), "");
    }
    EXPECT_EQ(buffer, "x[1]");
    std::ostringstream out;
    {
        JsonWriter s(out);
        JObject::Parse(R"({"k":"v"})")->Write(s);
    }
    EXPECT_EQ(out.str(), R"({"k":"v"})");

    JsonWriter unchecked;
    // With validation off, several root values are accepted; the comma between them is still
    // written.
    unchecked.SetValidate(false);
    unchecked.Write(1);
    unchecked.Write(2);
    EXPECT_EQ(unchecked.ToString(), "1,2");
}

TEST(JsonWriter, RoundTripKeepsValues) {
    const char* text = R"({"f":0.1,"d":1E+300,"i":-5,"l":9000000000,"s":"\u00E9","b":false,"n":null,"a":[[],{}]})";
    auto o = JObject::Parse(text);
    EXPECT_EQ(o->ToString(), text);
    EXPECT_EQ(JObject::Parse(o->ToString())->ToString(), text);
}

// What the writer writes reads back as itself or as the nearest value the reader's types hold:
// never 0, never an error, never past the double range.
TEST(JsonWriter, ExtremeDoublesSurviveARoundTrip) {
    using L = std::numeric_limits<double>;
    // Covers both ends of the double range, subnormals such as 1e-310 and, with 3.4028236e38, a
    // value just above the largest single.
    const double values[] = {L::max(),     -L::max(),  std::nextafter(L::max(), 0.0), 1.797693134862315e308,
                             L::min(),     -L::min(),  L::denorm_min(), -L::denorm_min(), 1e-310, 2.5e-320,
                             1e-40,        1e-50,      3.4028236e38,   1e300};
    for (double v : values) {
        auto a = JArray::New();
        a->Add(JToken::From(v));
        const std::string text = a->ToString();
        JRef<JArray> back;
        ASSERT_NO_THROW(back = JArray::Parse(text)) << text;
        const double read = (*back)[0]->AsDouble();
        EXPECT_TRUE(std::isfinite(read)) << text;
        EXPECT_NE(read, 0.0) << text;
        EXPECT_EQ(std::signbit(read), std::signbit(v)) << text;
        // 15 digits: within half a unit of the 15th digit (the largest ones: within one, rounded down).
        EXPECT_LE(std::fabs(read - v), std::fabs(v) * 1e-14 + L::denorm_min()) << text;
        EXPECT_EQ(back->ToString(), text) << "a second round trip changes nothing";
    }
    // Rounding the maximum to 15 digits would give 1.79769313486232E+308, which the reader refuses
    // as beyond the range; the writer rounds down instead.
    EXPECT_EQ(JArray::Parse("[1.7976931348623157e308]")->ToString(), "[1.79769313486231E+308]");
}

// A tree's text comes from one walk of its own; it must be what the writer makes of the same tree.
TEST(JsonWriter, TreeTextIsTheWritersText) {
    auto inner = JObject::New();
    for (int i = 0; i < 12; ++i) inner->Set("member number " + std::to_string(i) + " of many", i * 1000003);
    auto tree = JArray::New();
    tree->Add(JToken::From(INT32_MIN));
    // This is -(2^53 + 1), which a double cannot hold, so a detour through double would change the
    // last digit.
    tree->Add(JToken::From(int64_t(-9007199254740993LL)));
    tree->Add(JToken::From(3.0f));
    tree->Add(JToken::From(1e-7f));
    tree->Add(JToken::From(0.1));
    tree->Add(JToken::From(1e300));
    tree->Add(JToken::From(true));
    tree->Add(JToken::From(nullptr));
    tree->Add(JString::Absent());
    tree->Add(JToken::From(std::string("plain text that runs past sixteen bytes")));
    tree->Add(JToken::From(std::string("q\"b\\s/\b\f\n\r\t\x01\x7F caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xFF end")));
    // Eight plain bytes stand before the quote here and seven before the control character in the
    // next string, so the escape falls on either side of an eight-byte step.
    tree->Add(JToken::From(std::string("12345678\"")));
    tree->Add(JToken::From(std::string("1234567\x1F")));
    tree->Add(JObject::New());
    tree->Add(JArray::New());
    tree->Add(inner);
    auto holder = JObject::New();
    holder->Set("missing", (*inner)["no such member"]);
    holder->Set("", tree);
    for (const JRef<JToken>& t : {JRef<JToken>(tree), JRef<JToken>(holder), JRef<JToken>(inner)}) {
        JsonWriter w;
        t->Write(w);
        EXPECT_EQ(t->ToString(), w.ToString());
    }
    // The valid 1 comes first, so the NaN is met when part of the text has already been made.
    auto bad = JArray::New();
    bad->Add(JToken::From(1));
    bad->Add(JToken::From(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_THROW(bad->ToString(), JsonException);
}

// Tree texts share a per-thread buffer: threads write side by side, and a text made by a
// destructor at thread exit, after that buffer went, still comes out whole.
TEST(JsonWriter, TreeTextOnThreadsAndAtThreadExit) {
    struct AtExit {
        std::string* out;
        ~AtExit() { *out = JArray::Parse(R"([1,"late",{"k":2.5}])")->ToString(); }
    };
    // Both vectors get their full size before the threads start. Each thread writes only its own
    // slot, so no lock is needed and no reallocation can move the strings.
    std::vector<std::string> texts(4), late(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &texts, &late] {
            // Has to come before the thread's first tree text. Thread-local objects are destroyed
            // in reverse order of construction, so one that ToString() creates later is already
            // gone when ~AtExit runs.
            thread_local AtExit atExit{nullptr};
            atExit.out = &late[t];
            auto big = JArray::New();
            // Since i stays below 100000, items differ between threads, and text from another
            // thread's buffer would show.
            for (int i = 0; i < 20000; ++i) big->Add(JToken::From("item " + std::to_string(t * 100000 + i)));
            texts[t] = big->ToString();
        });
    // join() returns only after the thread-local destructors have run, so late may not be read
    // before this.
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(JArray::Parse(texts[t])->Count(), 20000);
        EXPECT_EQ((*JArray::Parse(texts[t]))[19999]->AsString(), "item " + std::to_string(t * 100000 + 19999));
        EXPECT_EQ(late[t], R"([1,"late",{"k":2.5}])");
    }
}
