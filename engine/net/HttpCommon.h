#pragma once
// Small pieces both ends of an HTTP exchange need: header lists and status texts.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Header name/value pairs in the order sent or received; a name may repeat.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The value of the first header of that name, compared ignoring letter case; "" when absent.
std::string FindHeader(const HttpHeaders& headers, std::string_view name);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The standard reason phrase of a status code ("Not Found"), or "" for an unlisted code.
const char* HttpStatusText(long code);

}  // namespace Engine
