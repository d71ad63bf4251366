/*
 * Sends a log entry to the live captures first and then, if its level and the console switch
 * allow, to standard error. One mutex guards the capture list and is held for the whole write, so
 * lines from different threads don't mix. The level and the switch are atomics, so changing them
 * takes no lock.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace Engine {
namespace {

// Built on first use, so static initialisers in other files can already log.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> v;
    return v;
}
std::atomic<int> g_minimum{static_cast<int>(LogLevel::Info)};
std::atomic<bool> g_console{true};

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Debug::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(SinkMutex());
    // Captures see everything, so tests can check debug lines whatever the console shows.
    for (LogCapture* c : Captures()) c->Add(level, text);
    if (static_cast<int>(level) < g_minimum.load() || !g_console.load()) return;
    // A string_view need not end in a zero, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

void Debug::SetMinimumLevel(LogLevel level) { g_minimum = static_cast<int>(level); }
LogLevel Debug::MinimumLevel() { return static_cast<LogLevel>(g_minimum.load()); }
void Debug::SetConsoleEnabled(bool enabled) { g_console = enabled; }

LogCapture::LogCapture() {
    std::lock_guard lock(SinkMutex());
    Captures().push_back(this);
}

// Waits for a write in progress, so Write never holds a pointer to a dead capture.
LogCapture::~LogCapture() {
    std::lock_guard lock(SinkMutex());
    auto& v = Captures();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(text)});
}

// Returns a copy, which the caller can walk while other threads keep logging.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        // Relies on LogLevel rising with severity: asking for Warning also matches Error.
        return e.level >= level && e.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace Engine
