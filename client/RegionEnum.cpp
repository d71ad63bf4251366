/*
 * Translates between region codes and their enum values through one table generated from the code
 * list, so both directions stay in step.
 */
#include "client/RegionEnum.h"

#include <array>
#include <cctype>

namespace GameClient {

namespace {
struct RegionEntry {
    std::string_view name;
    RegionEnum value;
};
constexpr std::array kRegions{
#define VANTOR_REGION_ENTRY(code, value) RegionEntry{#code, RegionEnum::code},
    VANTOR_REGION_CODES(VANTOR_REGION_ENTRY)
#undef VANTOR_REGION_ENTRY
};
}  // namespace

std::optional<RegionEnum> ParseRegion(std::string_view name) {
    // This name must match in exact case, while two-letter codes are accepted in either case.
    if (name == "UnKnown") return RegionEnum::UnKnown;
    // Has to come before name[0] and name[1] are read.
    if (name.size() != 2) return std::nullopt;
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const char b = static_cast<char>(std::toupper(static_cast<unsigned char>(name[1])));
    for (const auto& r : kRegions)
        if (r.name[0] == a && r.name[1] == b) return r.value;
    return std::nullopt;
}

std::string_view RegionName(RegionEnum region) {
    for (const auto& r : kRegions)
        if (r.value == region) return r.name;
    return "UnKnown";
}

}  // namespace GameClient
