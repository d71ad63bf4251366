/*
 * Checks number parsing and formatting that must not depend on the C locale, because the texts use
 * "." everywhere. The throwing parsers and their Try forms accept the same input. Formatting
 * without a pattern gives the shortest text that restores the value.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cmath>

#include "foundation/util/NumberFormat.h"

using namespace Vantor::Foundation;

namespace {

TEST(NumberTextTest, ParsesTheSameUnderAFrenchLocale) {
    // A French C locale writes "0,8"; the game's texts still use ".".
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string behind the returned
    // pointer.
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "fr_FR.UTF-8")) GTEST_SKIP() << "no French locale on this machine";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.8);
    EXPECT_STREQ(probe, "0,8");  // the locale really is in force
    EXPECT_FLOAT_EQ(NumberText::ParseFloat("0.8"), 0.8f);
    EXPECT_DOUBLE_EQ(NumberText::ParseDouble(" -12.5e1 "), -125.0);
    EXPECT_EQ(NumberText::FormatFloat(0.8f), "0.8");
    // The locale belongs to the whole process, so leaving it French would affect tests that run
    // later.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberTextTest, AcceptsAndRejects) {
    EXPECT_EQ(NumberText::ParseInt(" +42 "), 42);
    EXPECT_EQ(NumberText::ParseInt("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(NumberText::ParseLong("9000000000"), 9000000000LL);
    EXPECT_TRUE(std::isinf(NumberText::ParseDouble("-Infinity")));
    EXPECT_TRUE(std::isnan(NumberText::ParseFloat("NaN")));
    // "2147483648" is one above the largest int; it is refused rather than wrapped to a negative
    // number.
    for (const char* bad : {"", " ", "0,8", "1.5", "12a", "+-1", "2147483648", "0x10", "inf"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(NumberText::ParseInt(bad), FormatException);
        EXPECT_FALSE(NumberText::TryParseInt(bad).has_value());
    }
    // Special values are matched by exact spelling: "NaN" parses above, but "nan" and "inf" do
    // not.
    for (const char* bad : {"", "0,8", "1.5f", "nan", "inf", "1e"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(NumberText::TryParseFloat(bad).has_value());
    }
}

TEST(NumberTextTest, Formats) {
    // Exponent form starts at 1e15 and below 0.0001, with a sign and at least two exponent digits.
    const std::vector<std::pair<double, std::string>> shortest = {
        {0, "0"}, {-3, "-3"}, {0.1, "0.1"}, {1234.5, "1234.5"}, {1e15, "1E+15"}, {1e-5, "1E-05"},
        {0.0001, "0.0001"}, {123456789012345.0, "123456789012345"}, {1.5e300, "1.5E+300"}};
    for (const auto& [value, text] : shortest) EXPECT_EQ(NumberText::FormatDouble(value), text);
    // Nine digits would be needed only if eight did not restore the float.
    EXPECT_EQ(NumberText::FormatFloat(1.0f / 3.0f), "0.33333334");

    // Halves go to the even neighbour (2.5 gives "2", -1234.5 gives "-1,234"), and a negative
    // value that rounds to zero loses its sign. In patterns "0" forces a digit while "#" drops an
    // unneeded one. The unknown format "X9" falls back to the shortest text.
    const std::vector<std::tuple<double, std::string, std::string>> formatted = {
        {3.14159, "F2", "3.14"}, {2.5, "F0", "2"}, {1234567.891, "N2", "1,234,567.89"}, {-1234.5, "N0", "-1,234"},
        {3.14159, "0.00", "3.14"}, {3.1, "0.00", "3.10"}, {3.1, "0.##", "3.1"}, {3.0, "0.##", "3"},
        {5, "00", "05"}, {0.5, "#.##", ".5"}, {-0.001, "F2", "0.00"}, {7.25, "X9", "7.25"}};
    for (const auto& [value, format, text] : formatted) {
        SCOPED_TRACE(format);
        EXPECT_EQ(NumberText::FormatDouble(value, format), text);
    }
}

}  // namespace
