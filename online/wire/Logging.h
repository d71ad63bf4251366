#pragma once
// The six-level logger of the network sessions. The sessions write through `ILog`, so they do not
// depend on where the lines go; the one implementation writes to a sink with four kinds (message,
// warning, error, exception), by default the engine's log, which takes lines from any thread.
// Trace, Debug and Info are plain messages, Warn warnings, Error errors, Critical exception entries.
// Logging never fails its caller.
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <locale>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>

namespace Logging {

enum class LogType { Log, Warning, Error, Exception };

// Where the lines go.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual bool IsLogTypeAllowed(LogType type) const = 0;
    virtual void Log(LogType type, std::string_view message) = 0;
};

// The engine's log: its level filter decides what is let through.
ILogger& EngineLogger();

enum class LogLevel { Trace, Debug, Info, Warn, Error, Critical };
LogType LogTypeOf(LogLevel level);

// One argument of a formatted line.
class LogArg {
public:
    LogArg(std::nullptr_t) {}
    LogArg(bool v) : value_(std::string(v ? "True" : "False")) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) LogArg(I v) {
        if constexpr (std::is_signed_v<I>)
            value_ = static_cast<int64_t>(v);
        else
            value_ = static_cast<uint64_t>(v);
    }
    LogArg(float v) : value_(static_cast<double>(v)) {}
    LogArg(double v) : value_(v) {}
    LogArg(const char* v) : value_(std::string(v ? v : "")) {}
    LogArg(std::string_view v) : value_(std::string(v)) {}
    LogArg(const std::string& v) : value_(v) {}
    // The text under the given culture (numbers take its punctuation).
    std::string Text(const std::locale& culture) const;

private:
    std::variant<std::monostate, int64_t, uint64_t, double, std::string> value_;
};

// "{0}"-style formatting: `{n}` is argument n ("{{" and "}}" are braces); an alignment or format
// after the index (`{0,5}`, `{0:F2}`) pads to the width and otherwise leaves the text as it is. A
// placeholder without its argument is kept as written.
std::string FormatText(const std::locale& culture, std::string_view format, std::span<const LogArg> args);

class ILog {
public:
    virtual ~ILog() = default;
    virtual bool IsEnabled(LogLevel level) const = 0;
    // The object's text (empty for none), then, with an exception, one space and its text.
    virtual void Write(LogLevel level, std::string_view obj, const std::exception* exception) = 0;
    // Nothing for a null provider or an empty format.
    virtual void WriteFormat(LogLevel level, const std::locale* formatProvider, std::string_view format,
                             std::span<const LogArg> args) = 0;

#define VANTOR_LOG_LEVEL(Name)                                                                              \
    bool Is##Name##Enabled() const { return IsEnabled(LogLevel::Name); }                                   \
    void Name(std::string_view obj) {                                                                      \
        if (IsEnabled(LogLevel::Name)) Write(LogLevel::Name, obj, nullptr);                                 \
    }                                                                                                      \
    void Name(std::string_view obj, const std::exception& exception) {                                     \
        if (IsEnabled(LogLevel::Name)) Write(LogLevel::Name, obj, &exception);                              \
    }                                                                                                      \
    void Name##Format(const std::locale* formatProvider, std::string_view format,                           \
                      std::initializer_list<LogArg> args) {                                                \
        WriteFormat(LogLevel::Name, formatProvider, format, std::span<const LogArg>(args.begin(), args.size())); \
    }                                                                                                      \
    void Name##Format(std::string_view format, std::initializer_list<LogArg> args) {                        \
        if (!IsEnabled(LogLevel::Name)) return;                                                            \
        const std::locale current;                                                                         \
        WriteFormat(LogLevel::Name, &current, format, std::span<const LogArg>(args.begin(), args.size()));  \
    }
    VANTOR_LOG_LEVEL(Trace)
    VANTOR_LOG_LEVEL(Debug)
    VANTOR_LOG_LEVEL(Info)
    VANTOR_LOG_LEVEL(Warn)
    VANTOR_LOG_LEVEL(Error)
    VANTOR_LOG_LEVEL(Critical)
#undef VANTOR_LOG_LEVEL
};

class DefaultLog final : public ILog {
public:
    // A null sink writes nothing.
    explicit DefaultLog(ILogger* logger) : logger(logger) {}
    ILogger* logger;

    bool IsEnabled(LogLevel level) const override;
    void Write(LogLevel level, std::string_view obj, const std::exception* exception) override;
    void WriteFormat(LogLevel level, const std::locale* formatProvider, std::string_view format,
                     std::span<const LogArg> args) override;

    static std::string Format(std::string_view target, const std::exception* exception);
};

// A logger per class or name; the context does not change the output.
class LogFactory {
public:
    static std::shared_ptr<ILog> ForContext(std::string_view name);
    static std::shared_ptr<ILog> ForContext(const std::type_info& type) { return ForContext(type.name()); }
    template <class T>
    static std::shared_ptr<ILog> ForContext() {
        return ForContext(typeid(T));
    }
};

}  // namespace Logging

enum class LogColors {
    aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, lightblue, lime,
    magenta, maroon, navy, olive, purple, red, silver, teal, white, yellow
};

// The rich-text tags that the engine's log shows as colour, bold, italics and size.
namespace StringLoggingExtensions {
std::string_view ColorName(LogColors color);
std::string Colored(std::string_view message, LogColors logColor);
std::string Colored(std::string_view message, std::string_view colorCode);
std::string Bold(std::string_view message);
std::string Italics(std::string_view message);
std::string Sized(std::string_view message, int size);
}  // namespace StringLoggingExtensions
