#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>
#include <string>

#include "foundation/json/JsonNumberText.h"

using namespace Vantor::Data::Json;

namespace {
template <class F, class Fast, class Exact>
void Compare(F v, Fast fast, Exact exact) {
    char a[64], b[64];
    const std::string x(a, fast(a, v)), y(b, exact(b, v));
    ASSERT_EQ(x, y) << std::hexfloat << v;
}
} // namespace

// The fast texts agree with the exact rounding route on random bit patterns and on the values
// around powers of ten and midpoints where rounding shortcuts go wrong.
TEST(NumberText, FastTextsMatchExactRounding) {
    std::mt19937_64 rng(12345);
    for (int i = 0; i < 300000; ++i) {
        const float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        if (std::isfinite(f)) Compare(f, FloatText, FloatTextExact);
        const double d = std::bit_cast<double>(rng());
        if (std::isfinite(d)) Compare(d, DoubleText, DoubleTextExact);
        // Short decimals as read from text, the common case.
        const double dec = static_cast<double>(static_cast<int64_t>(rng() % 2000000000) - 1000000000) /
                           std::pow(10.0, static_cast<int>(rng() % 12));
        Compare(static_cast<float>(dec), FloatText, FloatTextExact);
        Compare(dec, DoubleText, DoubleTextExact);
    }
    for (int e = -45; e <= 38; ++e) {
        float p = std::pow(10.0f, static_cast<float>(e));
        for (int k = 0; k < 40; ++k) {
            Compare(p, FloatText, FloatTextExact);
            Compare(-p, FloatText, FloatTextExact);
            p = std::nextafter(p, 0.0f);
        }
    }
    for (double d : {0.0, -0.0, 1.0, 0.1, 1e20, 1e-5, 1e-4, 123456789012345678.0, 5e-324, 1.7976931348623157e308,
                     9999999.5, 0.00001234565})
        Compare(d, DoubleText, DoubleTextExact);
    for (float f : {0.0f, -0.0f, 1.0f, 0.1f, 1e-5f, 9999999.0f, 99999995.0f, 1.4e-45f, 3.4028235e38f, 8589934592.0f})
        Compare(f, FloatText, FloatTextExact);
}
