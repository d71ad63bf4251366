#include "foundation/json/JsonNumberText.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <limits>
#include <type_traits>

namespace Vantor::Data::Json {

namespace {
std::size_t NonFinite(char* out, double v) {
    const char* t = std::isnan(v) ? "NaN" : v > 0 ? "Infinity" : "-Infinity";
    const std::size_t n = std::strlen(t);
    std::memcpy(out, t, n);
    return n;
}

template <class F>
std::size_t Exact(char* out, F v, int digits) {
    if (!std::isfinite(v)) return NonFinite(out, v);
    auto r = std::to_chars(out, out + 48, v, std::chars_format::general, digits);
    for (char* c = out; c != r.ptr; ++c)
        if (*c == 'e') *c = 'E';
    return static_cast<std::size_t>(r.ptr - out);
}

// Digits (no trailing zeros) with the decimal exponent of the first one, in fixed or scientific form.
char* Layout(char* o, const char* digits, int n, int E, int P) {
    if (E < -4 || E >= P) {
        *o++ = digits[0];
        if (n > 1) {
            *o++ = '.';
            std::memcpy(o, digits + 1, static_cast<std::size_t>(n - 1));
            o += n - 1;
        }
        *o++ = 'E';
        *o++ = E < 0 ? '-' : '+';
        const int a = E < 0 ? -E : E;
        if (a >= 100) *o++ = static_cast<char>('0' + a / 100);
        *o++ = static_cast<char>('0' + a / 10 % 10);
        *o++ = static_cast<char>('0' + a % 10);
    } else if (E < 0) {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -E - 1; ++i) *o++ = '0';
        std::memcpy(o, digits, static_cast<std::size_t>(n));
        o += n;
    } else {
        for (int i = 0; i <= E; ++i) *o++ = i < n ? digits[i] : '0';
        if (n > E + 1) {
            *o++ = '.';
            std::memcpy(o, digits + E + 1, static_cast<std::size_t>(n - E - 1));
            o += n - E - 1;
        }
    }
    return o;
}

// Rounding the shortest round-trip digits to P digits gives the same result as rounding the exact
// value, except when those digits are exactly a midpoint (P+1 digits ending in 5): a midpoint
// between the exact value and the shortest digits would itself be a shorter or closer round-trip
// candidate. With P digits or fewer the shortest digits are the rounded value as long as the
// binary spacing is finer than the decimal one (always so for normal doubles at 15 digits).
template <class F>
std::size_t Fast(char* out, F v, int P) {
    if (!std::isfinite(v)) return NonFinite(out, v);
    char sb[64];
    auto r = std::to_chars(sb, sb + sizeof sb, v);
    const char* p = sb;
    const char* end = r.ptr;
    char* o = out;
    if (*p == '-') {
        *o++ = '-';
        ++p;
    }
    char digits[32];
    int n = 0;
    int pointAt = -1; // digits before the decimal point, counting leading zeros
    int exp10 = 0;
    int seen = 0;
    int leadingZeros = 0;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            pointAt = seen;
            continue;
        }
        ++seen;
        if (n == 0 && *p == '0') {
            ++leadingZeros;
            continue;
        }
        digits[n++] = *p;
    }
    if (p != end) { // e
        int e = 0;
        std::from_chars(p + 1 + (p[1] == '+'), end, e);
        exp10 = e;
    }
    if (n == 0) { // zero
        *o++ = '0';
        return static_cast<std::size_t>(o - out);
    }
    while (n > 1 && digits[n - 1] == '0') --n; // integer forms end in zeros
    // Decimal exponent of the first significant digit.
    int E = (pointAt >= 0 ? pointAt : seen) - 1 - leadingZeros + exp10;
    if (n > P) {
        if (n == P + 1 && digits[P] == '5') return Exact(out, v, P);
        n = P;
        if (digits[P] >= '5') {
            int i = P - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i < 0) {
                digits[0] = '1';
                n = 1;
                ++E;
            } else {
                ++digits[i];
            }
        }
        while (n > 1 && digits[n - 1] == '0') --n;
    } else {
        // ulp = 2^u, decimal spacing = 10^m; 2^u < 10^m exactly when u < m * log2(10).
        int u;
        if constexpr (std::is_same_v<F, float>) {
            const int e = static_cast<int>((std::bit_cast<uint32_t>(v) >> 23) & 0xFF);
            u = e == 0 ? -149 : e - 150;
        } else {
            const int e = static_cast<int>((std::bit_cast<uint64_t>(v) >> 52) & 0x7FF);
            u = e == 0 ? -1074 : e - 1075;
        }
        // A shortest text of a power of ten may stand for a value just below it, a decade lower.
        const int vE = (n == 1 && digits[0] == '1') ? E - 1 : E;
        const int m = vE - (P - 1);
        if (!(static_cast<double>(u) < m * 3.32192809488736234787)) return Exact(out, v, P);
    }
    o = Layout(o, digits, n, E, P);
    return static_cast<std::size_t>(o - out);
}
constexpr double kExact10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Seven digits of a single straight from double arithmetic: the single is exact as a double and the
// power of ten is exact up to 1e22, so the scaled value carries one rounding of at most 2^-53
// relative; only values within a hair of a rounding midpoint take the exact route.
std::size_t FastSingle(char* out, float v) {
    if (!std::isfinite(v)) return NonFinite(out, v);
    if (v == 0) return Fast(out, v, 7);
    const double a = std::fabs(static_cast<double>(v));
    const int bin = static_cast<int>((std::bit_cast<uint32_t>(v) >> 23) & 0xFF) - 127;
    int E = (bin * 78913) >> 18; // floor(bin * log10(2)) for the single's exponent range
    const int k0 = 6 - E;
    if (E < -15 || E > 27 || k0 < -21 || k0 > 21) return Fast(out, v, 7);
    auto scale = [&](int e) {
        const int k = 6 - e;
        return k >= 0 ? a * kExact10[k] : a / kExact10[-k];
    };
    double scaled = scale(E);
    if (scaled >= 1e7) scaled = scale(++E);
    else if (scaled < 1e6) scaled = scale(--E);
    if (scaled < 1e6 || scaled >= 1e7) return Fast(out, v, 7);
    const double fl = static_cast<double>(static_cast<uint32_t>(scaled)); // positive: truncation is floor
    const double frac = scaled - fl;
    if (std::fabs(frac - 0.5) < 1e-6) return Exact(out, v, 7);
    uint32_t m = static_cast<uint32_t>(fl) + (frac > 0.5 ? 1u : 0u);
    if (m >= 10000000u) {
        m /= 10;
        ++E;
    }
    char digits[8];
    for (int i = 6; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + m % 10);
        m /= 10;
    }
    int n = 7;
    while (n > 1 && digits[n - 1] == '0') --n;
    char* o = out;
    if (v < 0) *o++ = '-';
    return static_cast<std::size_t>(Layout(o, digits, n, E, 7) - out);
}

// The largest doubles round up at 15 digits past the double range, where a reader finds no value:
// those are written rounded toward zero instead, the nearest 15-digit text that stays in range.
// (Singles cannot: FLT_MAX rounds down at 7 digits.)
std::size_t InDoubleRange(char* out, double v, std::size_t n) {
    if (!(std::fabs(v) >= 1.797693134862315e308) || std::isinf(v)) return n;
    double back;
    if (std::from_chars(out, out + n, back).ec != std::errc::result_out_of_range) return n;
    char sci[64];
    auto r = std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific, 20);
    char digits[16];
    int k = 0;
    for (const char* c = sci; c != r.ptr && *c != 'e' && k < 15; ++c)
        if (*c != '.') digits[k++] = *c;
    while (k > 1 && digits[k - 1] == '0') --k;
    char* o = out;
    if (v < 0) *o++ = '-';
    return static_cast<std::size_t>(Layout(o, digits, k, 308, 15) - out);
}
} // namespace

std::size_t FloatText(char* out, float v) { return FastSingle(out, v); }
std::size_t DoubleText(char* out, double v) { return InDoubleRange(out, v, Fast(out, v, 15)); }
std::size_t FloatTextExact(char* out, float v) { return Exact(out, v, 7); }
std::size_t DoubleTextExact(char* out, double v) { return InDoubleRange(out, v, Exact(out, v, 15)); }

} // namespace Vantor::Data::Json
