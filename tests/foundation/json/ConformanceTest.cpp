// Every file of the JSON conformance suites through the reader. The file names carry RFC 8259 (or
// JSON_checker) verdicts; where the game's reader rules differ, the table below says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "foundation/json/Json.h"

using namespace Vantor::Data::Json;
namespace fs = std::filesystem;

namespace {

enum class Outcome { Accepted, Rejected };

// Binary mode keeps line ends and odd bytes exactly as stored, which matters because the suites
// test single bytes and the round trips compare whole texts.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text serves both as the value to compare and as the explanation in a failure message.
struct Result {
    Outcome outcome;
    std::string text; // the tree written back, or the error message
};

// Only the library's own errors may escape; anything else fails the test.
Result ReadThrough(const std::string& input) {
    try {
        auto t = JToken::Parse(input);
        // An empty reference means the parser found no token at all, as for empty input. It counts
        // as rejected although nothing was thrown.
        if (!t) return {Outcome::Rejected, "no value"};
        return {Outcome::Accepted, t->ToString()};
    } catch (const JsonException& e) {
        return {Outcome::Rejected, e.what()};
    }
}

// Directory iteration has no guaranteed order, so the paths are sorted to keep failure output the
// same from run to run. A folder that does not exist raises a filesystem error, which fails the
// calling test.
std::vector<fs::path> Files(const char* folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(fs::path(VANTOR_TEST_DATA) / "json" / folder)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// These reasons are shared by the rows of the table below and are printed when a listed file does
// not behave as the table says.
const char* const kScalarTop = "the top-level value must be an object or an array";
const char* const kTail = "text after the top-level value only has to start with a valid token";
const char* const kExpSign = "an exponent sign without digits is accepted and the number reads as 0";
const char* const kComments = "comments are accepted";
const char* const kSingle = "single-quoted strings are accepted";
const char* const kRaw = "control characters stand for themselves inside strings";

// Files whose outcome differs from their name's verdict, with the reason.
const std::map<std::string, std::pair<Outcome, const char*>> kDifferences = {
    {"n_array_comma_after_close.json", {Outcome::Accepted, kTail}},
    {"n_array_extra_close.json", {Outcome::Accepted, kTail}},
    {"n_structure_array_with_extra_array_close.json", {Outcome::Accepted, kTail}},
    {"n_structure_double_array.json", {Outcome::Accepted, kTail}},
    {"n_structure_object_followed_by_closing_object.json", {Outcome::Accepted, kTail}},
    {"n_structure_object_with_trailing_garbage.json", {Outcome::Accepted, kTail}},
    {"n_number_0.3e+.json", {Outcome::Accepted, kExpSign}},
    {"n_number_0_capital_E+.json", {Outcome::Accepted, kExpSign}},
    {"n_number_0e+.json", {Outcome::Accepted, kExpSign}},
    {"n_number_1.0e+.json", {Outcome::Accepted, kExpSign}},
    {"n_number_1.0e-.json", {Outcome::Accepted, kExpSign}},
    {"n_object_trailing_comment.json", {Outcome::Accepted, kComments}},
    {"n_object_trailing_comment_slash_open.json", {Outcome::Accepted, kComments}},
    {"n_structure_object_with_comment.json", {Outcome::Accepted, kComments}},
    {"n_object_single_quote.json", {Outcome::Accepted, kSingle}},
    {"n_string_single_quote.json", {Outcome::Accepted, kSingle}},
    {"n_string_unescaped_ctrl_char.json", {Outcome::Accepted, kRaw}},
    {"n_string_unescaped_newline.json", {Outcome::Accepted, kRaw}},
    {"n_string_unescaped_tab.json", {Outcome::Accepted, kRaw}},
    {"n_structure_whitespace_formfeed.json", {Outcome::Accepted, "characters 9 to 13 are all white space"}},
    {"y_string_space.json", {Outcome::Rejected, kScalarTop}},
    {"y_structure_lonely_false.json", {Outcome::Rejected, kScalarTop}},
    {"y_structure_lonely_int.json", {Outcome::Rejected, kScalarTop}},
    {"y_structure_lonely_negative_real.json", {Outcome::Rejected, kScalarTop}},
    {"y_structure_lonely_null.json", {Outcome::Rejected, kScalarTop}},
    {"y_structure_lonely_string.json", {Outcome::Rejected, kScalarTop}},
    {"y_structure_lonely_true.json", {Outcome::Rejected, kScalarTop}},
    {"y_structure_string_empty.json", {Outcome::Rejected, kScalarTop}},
    // JSON_checker
    {"fail01_EXCLUDE.json", {Outcome::Rejected, kScalarTop}},
    {"fail07.json", {Outcome::Accepted, kTail}},
    {"fail08.json", {Outcome::Accepted, kTail}},
    {"fail10.json", {Outcome::Accepted, kTail}},
    {"fail18_EXCLUDE.json", {Outcome::Accepted, "20 levels are well inside the nesting cap"}},
    {"fail24.json", {Outcome::Accepted, kSingle}},
    {"fail25.json", {Outcome::Accepted, kRaw}},
    {"fail27.json", {Outcome::Accepted, kRaw}},
    {"fail30.json", {Outcome::Accepted, kExpSign}},
};

// Runs each file of a folder and picks the expected outcome in a fixed order: the table of
// differences first, then the verdict in the file name. For example "n_number_0e+.json" would be a
// reject by its prefix, but its table entry makes it an accept. The two name tests are plain
// function pointers, so the lambdas passed in cannot capture anything.
void CheckVerdicts(const char* folder, bool (*accepts)(const std::string&), bool (*rejects)(const std::string&)) {
    int checked = 0;
    for (const auto& p : Files(folder)) {
        const std::string name = p.filename().string();
        // Runs before the verdict is looked up, so files without one are still parsed and a
        // foreign exception from them still fails the test.
        const Result r = ReadThrough(ReadFile(p));
        auto diff = kDifferences.find(name);
        // Stays empty when neither the table nor the name gives a verdict; such a file is neither
        // compared nor counted.
        std::optional<Outcome> expected;
        if (diff != kDifferences.end()) expected = diff->second.first;
        else if (accepts(name)) expected = Outcome::Accepted;
        else if (rejects(name)) expected = Outcome::Rejected;
        if (expected) {
            EXPECT_EQ(r.outcome, *expected) << folder << "/" << name << ": " << r.text
                                            << (diff != kDifferences.end() ? std::string(" (") + diff->second.second + ")"
                                                                           : std::string());
            ++checked;
        }
    }
    // Without this an empty folder, or one whose names match neither test, would pass with nothing
    // compared.
    EXPECT_GT(checked, 0);
}

} // namespace

TEST(JsonConformance, JsonTestSuiteParsing) {
    // i_ files have no verdict: running them through Run checks that they neither crash nor raise a
    // foreign error type.
    CheckVerdicts(
        "test_parsing", [](const std::string& n) { return n[0] == 'y'; }, [](const std::string& n) { return n[0] == 'n'; });
}

// rfind with position 0 can only match at the start of the name, so this is a prefix test that
// does not search the rest of the string.
TEST(JsonConformance, JsonCheckerSuite) {
    CheckVerdicts(
        "jsonchecker", [](const std::string& n) { return n.rfind("pass", 0) == 0; },
        [](const std::string& n) { return n.rfind("fail", 0) == 0; });
}

// Pins the exact tree text for inputs on which JSON readers commonly differ, so that a change in
// number, key or surrogate handling shows up here.
TEST(JsonConformance, TransformCasesPinTheGamesReading) {
    // Needs an entry for each file in the folder. "error" stands for any rejection. A repeated key
    // leaves one member, while keys that look alike but use different code points stay apart,
    // since no Unicode normalization is done. Lone surrogates survive and are written back as
    // escapes.
    const std::map<std::string, std::string> expected = {
        {"number_-9223372036854775808.json", "[-9223372036854775808]"},
        {"number_-9223372036854775809.json", "[-9.22337203685478E+18]"}, // beyond 64 bits: the nearest double
        {"number_1.0.json", "[1.0]"},
        {"number_1.000000000000000005.json", "[1.0]"}, // single precision
        {"number_1000000000000000.json", "[1000000000000000]"},
        {"number_10000000000000000999.json", "error"}, // unsigned 64-bit: no tree token for it
        {"number_1e-999.json", "[0.0]"},
        {"number_1e6.json", "[1000000.0]"},
        {"number_9223372036854775807.json", "[9223372036854775807]"},
        {"number_9223372036854775808.json", "error"}, // unsigned 64-bit: no tree token for it
        {"object_key_nfc_nfd.json", R"({"\u00E9":"NFC","e\u0301":"NFD"})"},
        {"object_key_nfd_nfc.json", R"({"e\u0301":"NFD","\u00E9":"NFC"})"},
        {"object_same_key_different_values.json", R"({"a":2})"},
        {"object_same_key_same_value.json", R"({"a":1})"},
        {"object_same_key_unclear_values.json", R"({"a":0})"},
        {"string_1_escaped_invalid_codepoint.json", R"(["\uD800"])"},
        {"string_1_invalid_codepoint.json", R"(["\uD800"])"},
        {"string_2_escaped_invalid_codepoints.json", R"(["\uD800\uD800"])"},
        {"string_2_invalid_codepoints.json", R"(["\uD800\uD800"])"},
        {"string_3_escaped_invalid_codepoints.json", R"(["\uD800\uD800\uD800"])"},
        {"string_3_invalid_codepoints.json", R"(["\uD800\uD800\uD800"])"},
        {"string_with_escaped_NULL.json", R"(["A\u0000B"])"},
    };
    for (const auto& p : Files("test_transform")) {
        const std::string name = p.filename().string();
        const Result r = ReadThrough(ReadFile(p));
        auto it = expected.find(name);
        // Has to be an ASSERT: it leaves the test when a file has no entry, whereas an EXPECT
        // would go on and dereference the end iterator in the next statement.
        ASSERT_NE(it, expected.end()) << name;
        // The error wording is not part of the comparison, but it is printed on failure so that
        // the cause of a rejection can be seen.
        EXPECT_EQ(r.outcome == Outcome::Accepted ? r.text : "error", it->second) << name << ": " << r.text;
    }
}

TEST(JsonConformance, RoundTripsComeBackByteForByte) {
    // Doubles are written with 15 digits; the largest one rounded toward zero, staying in range.
    const std::map<std::string, std::string> changed = {
        {"roundtrip24.json", "[4.94065645841247E-324]"},
        {"roundtrip25.json", "[2.2250738585072E-308]"},
        {"roundtrip26.json", "[2.2250738585072E-308]"},
        {"roundtrip27.json", "[1.79769313486231E+308]"},
    };
    // Trailing line ends are stripped from the input because the writer puts none after the
    // top-level value. The outcome is not checked separately: for a rejected file the text is the
    // error message, which does not match the expected JSON.
    for (const auto& p : Files("roundtrip")) {
        const std::string name = p.filename().string();
        std::string input = ReadFile(p);
        while (!input.empty() && (input.back() == '\n' || input.back() == '\r')) input.pop_back();
        const Result r = ReadThrough(input);
        auto it = changed.find(name);
        EXPECT_EQ(r.text, it == changed.end() ? input : it->second) << name;
    }
}

// Parse builds trees in one pass; the pull reader with FromReader must give the same trees and errors.
TEST(JsonConformance, DirectTreeAndPullReaderAgree) {
    // Returns a string in the same form as ReadThrough: the written tree, the error message, or
    // "no value". That last text must stay identical in both places, or files without a token
    // would be reported as a difference.
    auto viaPull = [](const std::string& input) -> std::string {
        try {
            auto reader = JsonReader::Over(input);
            // Moves the reader onto the first token, from which FromReader then builds the tree.
            if (!reader.Read()) return "no value";
            auto t = JToken::FromReader(reader);
            return t ? t->ToString() : "no value";
        } catch (const JsonException& e) {
            // Returning the message makes the comparison cover the wording of errors too, so both
            // paths must fail for the same stated reason.
            return e.what();
        }
    };
    // Verdicts play no part here, so files without one are compared as well.
    for (const char* folder : {"test_parsing", "jsonchecker", "test_transform", "roundtrip"})
        for (const auto& p : Files(folder)) {
            const std::string input = ReadFile(p);
            EXPECT_EQ(ReadThrough(input).text, viaPull(input)) << p.filename();
        }
    // Short inputs that break at different points: inside a number, at the end of the text within
    // nested containers, after the top-level value, at a missing colon and after a trailing comma.
    // Only agreement is checked, not whether the text is accepted.
    for (const char* text : {"[1,2x]", "{\"a\":[1,{\"b\":", "[[[]]]]", "{} x", "{\"a\" 1}", "{\"a\":1,}", "[1,]"})
        EXPECT_EQ(ReadThrough(text).text, viaPull(text)) << text;
}
