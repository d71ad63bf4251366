#pragma once
// Number texts that never depend on the device's locale (a French device still reads "0.8").
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Vantor::Foundation {

// A text that is not a number of the asked type.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace NumberText {

// Surrounding blanks and a leading "+" are allowed; anything else throws FormatException
// (OverflowException texts, out of range, throw it too).
std::int32_t ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

std::optional<std::int32_t> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

// Shortest text that reads back as the same value: "0.8", "-3", "1E+15", "1E-05", "NaN",
// "Infinity", "-Infinity"; "." is the decimal point.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// Formats "F<n>" (n decimals), "N<n>" (n decimals with "," between thousands), custom patterns
// of "0" and "#" digits with an optional "." ("0.00", "#.##", "00"); anything else gives the
// shortest text as above.
std::string FormatDouble(double value, std::string_view format);

}  // namespace NumberText
}  // namespace Vantor::Foundation
