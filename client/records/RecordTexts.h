#pragma once
// The texts the records build: ability descriptions and indexed messages, locale-free.
#include <string>
#include <vector>

namespace GameClient {

// A float with at most one decimal and no trailing zero ("0.#"), locale-free.
std::string FormatOneDecimal(float value);
// The description with "#1", "#2" ... replaced by the values in order, "#1" first.
std::string FillPlaceholders(std::string text, const std::vector<float>& values);
// The text with "{0}", "{1}" ... replaced by the arguments in order.
std::string FormatIndexed(std::string text, const std::vector<std::string>& args);

}  // namespace GameClient
