/*
 * Tells how far one server call got in transport, so an error code inside a delivered reply still
 * comes with Success.
 */
#pragma once
// The transport outcome of one game-server call.
#include <string_view>

namespace GameClient {

enum class WebCallBackType { Success = 0, NoConnect = 1, TimeOut = 2 };

constexpr std::string_view ToString(WebCallBackType type) {
    switch (type) {
        case WebCallBackType::Success:
            return "Success";
        case WebCallBackType::NoConnect:
            return "NoConnect";
        case WebCallBackType::TimeOut:
            return "TimeOut";
    }
    // Reached only by a value cast from outside 0 to 2.
    return "Unknown";
}

}  // namespace GameClient
