#pragma once
// The updater's log lines, marked so that they can be told apart in the engine's log.
#include <exception>
#include <string_view>

namespace Vantor::Update {

class UpdaterLog {
public:
    static constexpr std::string_view Prefix = "[UPDATER_LOG] ";
    static void Log(std::string_view text);
    static void LogError(std::string_view text);
    static void LogException(const std::exception& e);
};

}  // namespace Vantor::Update
