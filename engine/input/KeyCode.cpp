/*
 * Translates key names to codes and back. Irregular names come from one table that both directions
 * search, while letters, digits, function keys and gamepad buttons are worked out from their
 * offset in a run of consecutive codes. A decimal number is the last resort both ways, so a
 * positive code without a name survives the round trip: 200 becomes "200" and reads back as 200.
 */
#include "engine/input/KeyCode.h"

#include <charconv>
#include <utility>

namespace Engine {
namespace {

struct Named {
    const char* name;
    KeyCode key;
};

// One entry serves both directions. Keys whose codes run consecutively are left out, as the
// functions below compute them.
constexpr Named kNamed[] = {
    {"Backspace", KeyCode::Backspace},       {"Tab", KeyCode::Tab},
    {"LineFeed", KeyCode::LineFeed},         {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},             {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},             {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},       {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},       {"Home", KeyCode::Home},
    {"End", KeyCode::End},                   {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},         {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift},       {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl},   {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},           {"Menu", KeyCode::Menu},
    {"Pause", KeyCode::Pause},
};

}  // namespace

// Names are case-sensitive: "A" is a key, "a" is unknown.
KeyCode KeyCodeFromName(std::string_view name) {
    if (name.empty()) return KeyCode::None;
    for (const Named& n : kNamed)
        if (name == n.name) return n.key;
    // Capital names map onto the lowercase codes: 'C' is 2 past 'A', giving 97 + 2 = 99.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    // True only when something follows the prefix and all of it is a number, so "F1x" fails.
    auto numberAfter = [&](std::string_view prefix, int& out) {
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
        const auto rest = name.substr(prefix.size());
        auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), out);
        return ec == std::errc() && p == rest.data() + rest.size();
    };
    int n = 0;
    if (numberAfter("JoystickButton", n) && n >= 0 && n < kJoystickButtonCount) return JoystickButton(n);
    // "F12" gives 282 + 12 - 1 = 293. "F13" is out of range, falls through to the plain number
    // test and fails there too.
    if (numberAfter("F", n) && n >= 1 && n <= 12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    // A bare digit is a raw code: "5" is code 5, while the digit key is "Alpha5". Zero and
    // negative numbers give None.
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (ec == std::errc() && p == name.data() + name.size() && n > 0) return static_cast<KeyCode>(n);
    return KeyCode::None;
}

std::string KeyCodeName(KeyCode key) {
    for (const Named& n : kNamed)
        if (n.key == key) return n.name;
    const int k = static_cast<int>(key);
    // The reverse of the letter offset: 99 - 97 = 2, so 'A' + 2 is "C".
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('A' + (k - int(KeyCode::A))));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return "Alpha" + std::to_string(k - int(KeyCode::Alpha0));
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return "F" + std::to_string(k - int(KeyCode::F1) + 1);
    if (key >= KeyCode::JoystickButton0 && key <= KeyCode::JoystickButton19)
        return "JoystickButton" + std::to_string(k - int(KeyCode::JoystickButton0));
    // Tested before the number fallback, which would give "0".
    if (key == KeyCode::None) return "None";
    return std::to_string(k);
}

}  // namespace Engine
