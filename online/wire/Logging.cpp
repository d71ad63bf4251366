/*
 * Filters log entries by level, turns them into text and passes them to the engine's log. A
 * DefaultLog maps its level to a LogType, asks its logger whether that type is allowed, and only
 * then builds the message; the engine sink maps the type once more to an engine level. Every log
 * from the factory shares one sink. The string helpers at the end only wrap text in rich-text tags
 * and are independent of the logging path.
 */
#include "online/wire/Logging.h"

#include "engine/core/Log.h"

#include <array>
#include <sstream>

namespace Logging {

namespace {

class EngineSink final : public ILogger {
public:
    bool IsLogTypeAllowed(LogType type) const override {
        return Engine::Debug::MinimumLevel() <= LevelOf(type);
    }
    void Log(LogType type, std::string_view message) override { Engine::Debug::Write(LevelOf(type), message); }

private:
    // The engine has no kind of its own for exception entries: they are errors there.
    static Engine::LogLevel LevelOf(LogType type) {
        switch (type) {
        case LogType::Log: return Engine::LogLevel::Info;
        case LogType::Warning: return Engine::LogLevel::Warning;
        case LogType::Error:
        case LogType::Exception: return Engine::LogLevel::Error;
        }
        return Engine::LogLevel::Info;
    }
};

}  // namespace

ILogger& EngineLogger() {
    // Built on the first call and kept until the process ends, so the pointers handed to logs stay
    // valid.
    static EngineSink sink;
    return sink;
}

LogType LogTypeOf(LogLevel level) {
    switch (level) {
    case LogLevel::Trace:
    case LogLevel::Debug:
    case LogLevel::Info: return LogType::Log;
    case LogLevel::Warn: return LogType::Warning;
    case LogLevel::Error: return LogType::Error;
    // The engine sink turns Exception into its Error level, so Critical and Error entries end at
    // the same engine level.
    case LogLevel::Critical: return LogType::Exception;
    }
    return LogType::Log;
}

std::string LogArg::Text(const std::locale& culture) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else {
                // Values other than strings go through a stream, so the locale decides the decimal
                // mark and digit grouping.
                std::ostringstream out;
                out.imbue(culture);
                out << v;
                return out.str();
            }
        },
        value_);
}

// Replaces {index}, {index,width} and {index:format} by the arguments' text; a placeholder that
// cannot be resolved is copied unchanged instead of failing.
std::string FormatText(const std::locale& culture, std::string_view format, std::span<const LogArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // A doubled brace stands for one literal brace, so "{{0}}" gives "{0}" and uses no
        // argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        const size_t close = format.find('}', i);
        // A brace that is never closed ends the scan, and the rest is copied as it stands.
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        const std::string_view inside = format.substr(i + 1, close - i - 1);
        size_t index = 0, p = 0;
        // Stops once the index exceeds the argument count, so long digit runs cannot overflow.
        // With two arguments, "{12345}" stops at 12, the leftover digits make it malformed, and it
        // is copied as text.
        while (p < inside.size() && inside[p] >= '0' && inside[p] <= '9' && index < args.size() + 1)
            index = index * 10 + static_cast<size_t>(inside[p++] - '0');
        const bool hasIndex = p > 0;
        long width = 0;
        if (p < inside.size() && inside[p] == ',') {
            ++p;
            bool negative = p < inside.size() && inside[p] == '-';
            if (negative) ++p;
            while (p < inside.size() && inside[p] >= '0' && inside[p] <= '9' && width < 10000)
                width = width * 10 + (inside[p++] - '0');
            if (negative) width = -width;
        }
        // Text after a colon is accepted but has no effect: "{0:F2}" prints the same as "{0}".
        const bool wellFormed = hasIndex && (p == inside.size() || inside[p] == ':');
        if (!wellFormed || index >= args.size()) {
            out.append(format.substr(i, close - i + 1));
        } else {
            std::string text = args[index].Text(culture);
            const size_t pad = static_cast<size_t>(width < 0 ? -width : width);
            // A positive width pads on the left and a negative one on the right: 42 in "{0,5}"
            // gets three spaces before it, in "{0,-5}" three after. Longer text is never cut.
            if (text.size() < pad) {
                if (width > 0)
                    text.insert(0, pad - text.size(), ' ');
                else
                    text.append(pad - text.size(), ' ');
            }
            out += text;
        }
        i = close + 1;
    }
    return out;
}

// Without a logger every level counts as disabled, and the write methods rely on this before they
// use the pointer.
bool DefaultLog::IsEnabled(LogLevel level) const { return logger && logger->IsLogTypeAllowed(LogTypeOf(level)); }

std::string DefaultLog::Format(std::string_view target, const std::exception* exception) {
    std::string text(target);
    if (exception) {
        text += ' ';
        text += exception->what();
    }
    return text;
}

void DefaultLog::Write(LogLevel level, std::string_view obj, const std::exception* exception) {
    if (!IsEnabled(level)) return;
    logger->Log(LogTypeOf(level), Format(obj, exception));
}

void DefaultLog::WriteFormat(LogLevel level, const std::locale* formatProvider, std::string_view format,
                             std::span<const LogArg> args) {
    // The level is checked before formatting, so a filtered entry costs no text building.
    if (!formatProvider || format.empty() || !IsEnabled(level)) return;
    logger->Log(LogTypeOf(level), FormatText(*formatProvider, format, args));
}

// The context name is ignored; each call returns a new log over the shared sink.
std::shared_ptr<ILog> LogFactory::ForContext(std::string_view) { return std::make_shared<DefaultLog>(&EngineLogger()); }

}  // namespace Logging

namespace StringLoggingExtensions {

std::string_view ColorName(LogColors color) {
    // Indexed by the enum's numeric value, so the order must match LogColors.
    static constexpr std::array<std::string_view, 21> names{
        "aqua",    "black", "blue",  "brown", "cyan",   "darkblue", "fuchsia", "green",  "grey", "lightblue", "lime",
        "magenta", "maroon", "navy", "olive", "purple", "red",      "silver",  "teal",   "white", "yellow"};
    const auto i = static_cast<size_t>(color);
    // A value outside the table gives an empty name, and Colored then writes "<color=>".
    return i < names.size() ? names[i] : std::string_view();
}

std::string Colored(std::string_view message, LogColors logColor) { return Colored(message, ColorName(logColor)); }

std::string Colored(std::string_view message, std::string_view colorCode) {
    return "<color=" + std::string(colorCode) + ">" + std::string(message) + "</color>";
}

std::string Bold(std::string_view message) { return "<b>" + std::string(message) + "</b>"; }
std::string Italics(std::string_view message) { return "<i>" + std::string(message) + "</i>"; }
std::string Sized(std::string_view message, int size) {
    return "<size=" + std::to_string(size) + ">" + std::string(message) + "</size>";
}

}  // namespace StringLoggingExtensions
