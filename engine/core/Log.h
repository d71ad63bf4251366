#pragma once
// The game's log: levels, safe from any thread, capturable by tests. Rich-text colour tags
// ("<color=red>...</color>") are passed through untouched, as the game writes them.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text) { Write(LogLevel::Info, text); }
    static void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void LogError(std::string_view text) { Write(LogLevel::Error, text); }
    static void LogVerbose(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Write(LogLevel level, std::string_view text);

    // Entries below this level are dropped before they reach any sink (default: Info).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Standard error output on or off (tests and benchmarks turn it off).
    static void SetConsoleEnabled(bool enabled);
};

// Collects every entry written while it lives (on any thread). Nested captures all receive them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // True when some entry at `level` or above contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel level = LogLevel::Debug) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    friend class Debug;
    void Add(LogLevel level, std::string_view text);
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

const char* LogLevelName(LogLevel level);

}  // namespace Engine
