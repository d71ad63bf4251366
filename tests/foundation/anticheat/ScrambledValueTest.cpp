/*
 * Checks three wrappers that hold a number or flag in a changed form yet behave like the plain
 * type. The tests build a wrapper from a plain value, read it back through Value() or a
 * conversion, and look at the raw form with StoredField(). FromStoredField() goes the other way
 * and builds a wrapper from a chosen raw form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

#include "foundation/anticheat/cbool.h"
#include "foundation/anticheat/cfloat.h"
#include "foundation/anticheat/cint.h"

using namespace Vantor::Security::AnitiCheatValue;

namespace {

TEST(CintTest, RoundTripsAndNeverStoresThePlainValue) {
    const std::int32_t samples[] = {0, 1, -1, 42, 1000, cint::Mask, std::numeric_limits<std::int32_t>::max(),
                                    std::numeric_limits<std::int32_t>::min()};
    for (std::int32_t v : samples) {
        cint c = v;
        EXPECT_EQ(static_cast<std::int32_t>(c), v);
        EXPECT_EQ(c.Value(), v);
        EXPECT_NE(c.StoredField(), v);
        EXPECT_EQ(c.ToString(), std::to_string(v));
        EXPECT_EQ(c.GetHashCode(), v);
    }
    // A default cint has to store the masked form of 0, because zero bits alone would read as
    // Mask.
    EXPECT_EQ(cint().Value(), 0);
    EXPECT_EQ(cint::FromStoredField(0).Value(), cint::Mask);  // a zero-filled field unmasks to the mask
}

TEST(CintTest, ArithmeticGoesThroughThePlainValueAndWraps) {
    cint amount = 10;
    amount += 5;
    amount -= 3;
    EXPECT_EQ(amount, 12);
    EXPECT_EQ(amount * 2 + 1, 25);
    EXPECT_TRUE(amount > 11 && amount < 13);
    // The postfix form returns the old 12 and leaves 13; the prefix form then brings it back to
    // 12, which the checks below rely on.
    EXPECT_EQ((amount++).Value(), 12);
    EXPECT_EQ((--amount).Value(), 12);
    cint top = std::numeric_limits<std::int32_t>::max();
    // Overflow of a plain signed int is undefined in C++, so the wrapper must do the wrapping
    // itself.
    EXPECT_EQ((++top).Value(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ((--top).Value(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(std::string("x") + amount, "x12");

    EXPECT_TRUE(amount.Equals(12));
    EXPECT_TRUE(amount.Equals(std::any(cint(12))));
    EXPECT_FALSE(amount.Equals(std::any(12)));  // a plain int is another type
    EXPECT_FALSE(amount.Equals(std::any()));
    // Hash and equality follow the plain value, so the two wrappers of 1 merge and two entries
    // remain.
    std::unordered_set<cint> set{cint(1), cint(1), cint(2)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(CfloatTest, ComparesAsPlainFloats) {
    for (float v : {0.0f, 0.8f, -3.25f, 1e30f, std::numeric_limits<float>::denorm_min()}) {
        cfloat c = v;
        EXPECT_EQ(c.Value(), v);
        EXPECT_NE(c.StoredField(), std::bit_cast<std::int32_t>(v));
    }
    // The two zeros differ in their bits but are equal as floats, and NaN equals nothing, itself
    // included. Comparing stored fields would get both cases wrong.
    EXPECT_TRUE(cfloat(0.0f) == cfloat(-0.0f));
    EXPECT_TRUE(cfloat(0.0f).Equals(cfloat(-0.0f)));
    cfloat nan = std::nanf("");
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan.Equals(nan));
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(cfloat(1.5f).Equals(std::any(1.5f)));
    EXPECT_EQ(cfloat(1.5f).GetHashCode(), std::bit_cast<std::int32_t>(1.5f));

    cfloat speed = 1.5f;
    EXPECT_EQ((++speed).Value(), 2.5f);
    speed -= 0.5f;
    EXPECT_EQ(speed.Value(), 2.0f);
    EXPECT_EQ(cfloat(0.8f).ToString(), "0.8");
    EXPECT_EQ(cfloat(2.0f / 3.0f).ToString("F2"), "0.67");
}

TEST(CboolTest, OnlyTheTrueCodeReadsTrue) {
    cbool yes = true;
    cbool no = false;
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    EXPECT_NE(yes.StoredField(), 1);
    EXPECT_NE(no.StoredField(), 0);
    EXPECT_EQ(yes.ToString(), "True");
    EXPECT_EQ(yes.GetHashCode(), 1);
    EXPECT_EQ(no.GetHashCode(), 0);
    // Any raw number but TrueCode reads as false, even its direct neighbour or a plain 1, so a
    // damaged field can't turn into true.
    for (std::int32_t field : {0, 1, -1, cbool::TrueCode + 1}) {
        cbool odd = cbool::FromStoredField(field);
        EXPECT_FALSE(odd.Value());
        EXPECT_EQ(odd.ToString(), "False");
    }
    EXPECT_TRUE(yes == true);
    EXPECT_FALSE(yes.Equals(std::any(true)));
    // Four bytes leave no room for anything beside the stored field.
    EXPECT_EQ(sizeof(cint), 4u);
    EXPECT_EQ(sizeof(cfloat), 4u);
    EXPECT_EQ(sizeof(cbool), 4u);
}

}  // namespace
