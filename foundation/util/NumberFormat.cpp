/*
 * Reads and writes number texts through std::from_chars and std::to_chars, which ignore the
 * locale. The Parse functions share TryParse with the optional-returning ones and turn an empty
 * result into a FormatException. For writing, Shortest gives the plain form and is also the
 * fallback of the pattern version of FormatDouble, which otherwise builds on Fixed and, for N
 * formats, Grouped.
 */
#include "foundation/util/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Vantor::Foundation::NumberText {

namespace {

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

template <class T>
std::optional<T> TryParse(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars accepts a minus itself, so without this check "+-5" would be read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        std::string_view body = text.front() == '-' ? text.substr(1) : text;
        bool negative = text.front() == '-';
        if (body == "Infinity" || body == "∞") return negative ? -HUGE_VAL : HUGE_VAL;
        if (body == "NaN" && !negative) return static_cast<T>(NAN);
        // from_chars would take "inf" and "nan" spelled its own way; only digits go through it.
        for (char c : body) {
            if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return std::nullopt;
        }
    }
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12abc" read as an int stops at "a" and gives no value. A
    // number out of range for T is reported in ec and is refused too.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
T Parse(std::string_view text, const char* what) {
    if (auto value = TryParse<T>(text)) return *value;
    throw FormatException("\"" + std::string(text) + "\" is not " + what);
}

template <class T>
std::string Shortest(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buffer[64];
    // The scientific form delivers the shortest digits and the exponent separately, leaving the
    // layout to the code below: 1234.5 arrives as "1.2345e+03" and becomes digits "12345" with
    // exponent 3.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string sci(buffer, end);  // d[.ddd]e±XX
    size_t e = sci.find('e');
    int exponent = std::stoi(sci.substr(e + 1));
    std::string mantissa = sci.substr(0, e);
    bool negative = mantissa.front() == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits += c;
    }
    std::string out = negative ? "-" : "";
    // Exponents from -4 to 14 are written out in full, the others in E form: 0.0001 stays
    // "0.0001", while 0.00001 becomes "1E-05".
    if (exponent >= 15 || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        std::string exp = std::to_string(std::abs(exponent));
        if (exp.size() < 2) exp = "0" + exp;
        return out + "E" + (exponent < 0 ? "-" : "+") + exp;
    }
    if (exponent < 0) {
        return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    // The number of whole digits. For 1234.5 it is 4, which splits "12345" into "1234.5"; 1200 has
    // only the digits "12" and is filled up with two zeros.
    size_t point = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= point) return out + digits + std::string(point - digits.size(), '0');
    return out + digits.substr(0, point) + "." + digits.substr(point);
}

std::string Fixed(double value, int decimals) {
    // The largest double has 309 whole digits, so with 99 decimals, sign and point it takes 410
    // characters and fits. A custom pattern can ask for more decimals than the buffer holds, and
    // then the shortest text is returned.
    char buffer[512];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return Shortest(value);
    std::string text(buffer, end);
    // "-0.00" reads as zero; show it as zero.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

// Sets a comma wherever a multiple of three whole digits is still to come: "-1234567.89" becomes
// "-1,234,567.89". The sign is skipped so that it doesn't count as a digit.
std::string Grouped(const std::string& fixed) {
    size_t start = fixed.front() == '-' ? 1 : 0;
    size_t point = fixed.find('.');
    if (point == std::string::npos) point = fixed.size();
    std::string out = fixed.substr(0, start);
    for (size_t i = start; i < point; ++i) {
        out += fixed[i];
        size_t left = point - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out + fixed.substr(point);
}

}  // namespace

std::int32_t ParseInt(std::string_view text) { return Parse<std::int32_t>(text, "an int"); }
std::int64_t ParseLong(std::string_view text) { return Parse<std::int64_t>(text, "a long"); }
float ParseFloat(std::string_view text) { return Parse<float>(text, "a float"); }
double ParseDouble(std::string_view text) { return Parse<double>(text, "a double"); }
std::optional<std::int32_t> TryParseInt(std::string_view text) { return TryParse<std::int32_t>(text); }
std::optional<std::int64_t> TryParseLong(std::string_view text) { return TryParse<std::int64_t>(text); }
std::optional<float> TryParseFloat(std::string_view text) { return TryParse<float>(text); }
std::optional<double> TryParseDouble(std::string_view text) { return TryParse<double>(text); }

std::string FormatFloat(float value) { return Shortest(value); }
std::string FormatDouble(double value) { return Shortest(value); }

std::string FormatDouble(double value, std::string_view format) {
    // Non-finite values leave first, because the steps below expect a text made of digits.
    if (std::isnan(value) || std::isinf(value)) return Shortest(value);
    if (!format.empty() && (format[0] == 'F' || format[0] == 'f' || format[0] == 'N' || format[0] == 'n')) {
        // Used when no count follows the letter: "N" turns 1234.5 into "1,234.50".
        int decimals = 2;
        if (format.size() > 1) {
            auto parsed = TryParseInt(format.substr(1));
            if (!parsed || *parsed < 0 || *parsed > 99) return Shortest(value);
            decimals = *parsed;
        }
        std::string fixed = Fixed(value, decimals);
        return (format[0] == 'N' || format[0] == 'n') ? Grouped(fixed) : fixed;
    }
    // Both searches agree when the pattern has one point or none, so a second point sends it to
    // the shortest text.
    if (!format.empty() && format.find_first_not_of("0#.") == std::string_view::npos &&
        format.find('.') == format.rfind('.')) {
        size_t point = format.find('.');
        std::string_view whole = format.substr(0, point);
        std::string_view fraction = point == std::string_view::npos ? std::string_view() : format.substr(point + 1);
        // Rounds to one decimal per fraction character, "0" and "#" alike; surplus zeros are cut
        // afterwards.
        std::string text = Fixed(value, static_cast<int>(fraction.size()));
        // Optional "#" decimals drop their trailing zeros.
        size_t required = fraction.find_last_of('0') == std::string_view::npos ? 0 : fraction.find_last_of('0') + 1;
        size_t dot = text.find('.');
        if (dot != std::string::npos) {
            while (text.size() - dot - 1 > required && text.back() == '0') text.pop_back();
            // Once every decimal is gone the point goes too: 3 under "0.##" passes from "3.00"
            // through "3." to "3".
            if (text.back() == '.') text.pop_back();
        }
        // Leading zeros: as many whole digits as the pattern has "0"s.
        size_t minWhole = static_cast<size_t>(std::count(whole.begin(), whole.end(), '0'));
        bool negative = text.front() == '-';
        std::string body = negative ? text.substr(1) : text;
        size_t wholeDigits = body.find('.') == std::string::npos ? body.size() : body.find('.');
        // Without a "0" before the point the lone zero is dropped: 0.5 under "#.##" gives ".5".
        // The value 0 leaves nothing at all, which is why an empty body gets its "0" back below.
        if (wholeDigits == 1 && body[0] == '0' && minWhole == 0) {
            body.erase(0, 1);
            wholeDigits = 0;
        }
        // The sign was set aside earlier, so the zeros land behind it: -5 under "000" gives
        // "-005".
        if (wholeDigits < minWhole) body.insert(0, minWhole - wholeDigits, '0');
        if (body.empty()) body.push_back('0');
        return (negative ? "-" : "") + body;
    }
    return Shortest(value);
}

}  // namespace Vantor::Foundation::NumberText
