// The session logger: levels to log kinds, the filter, formatted lines and the rich-text tags.
#include "engine/core/Log.h"
#include "online/wire/Logging.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using Logging::DefaultLog;
using Logging::LogType;

namespace {

// Drives DefaultLog through a recording sink, which keeps each message with its kind so that whole
// sequences compare with ==, then without a sink, then into the engine's log, watched by a
// LogCapture. The placeholder cases call FormatText directly and need no logger. The engine test
// turns the console off before it logs and on again afterwards; the rich-text helpers are checked
// as plain string functions.
struct Line {
    LogType type;
    std::string text;
    bool operator==(const Line&) const = default;
};

// Log records whatever reaches it and does not look at blocked, so an empty list after a blocked
// call shows that the logger itself asked IsLogTypeAllowed.
class RecordingSink final : public Logging::ILogger {
public:
    bool IsLogTypeAllowed(LogType type) const override { return type != blocked; }
    void Log(LogType type, std::string_view message) override { lines.push_back({type, std::string(message)}); }
    // -1 matches none of the kinds logged here, so a new sink lets them all through until a test
    // sets blocked.
    LogType blocked = static_cast<LogType>(-1);
    std::vector<Line> lines;
};

TEST(wireLogging, LevelsWriteTheirKindsAndObjectsWithExceptions) {
    RecordingSink sink;
    DefaultLog log(&sink);
    const std::runtime_error boom("boom");
    log.Trace("t");
    log.Debug("d");
    log.Info("i");
    log.Warn("w");
    // The exception's text follows the message after one space, and the space stays when the
    // message is empty.
    log.Error("", boom);
    log.Critical("c", boom);
    EXPECT_EQ(sink.lines, (std::vector<Line>{{LogType::Log, "t"},
                                             {LogType::Log, "d"},
                                             {LogType::Log, "i"},
                                             {LogType::Warning, "w"},
                                             {LogType::Error, " boom"},
                                             {LogType::Exception, "c boom"}}));
    // A level the sink does not let through, and a logger without a sink, write nothing.
    sink.lines.clear();
    sink.blocked = LogType::Warning;
    EXPECT_FALSE(log.IsWarnEnabled());
    EXPECT_TRUE(log.IsErrorEnabled());
    log.Warn("w");
    log.WarnFormat("x{0}", {1});
    EXPECT_TRUE(sink.lines.empty());
    DefaultLog none(nullptr);
    EXPECT_FALSE(none.IsInfoEnabled());
    // With no sink there is nothing to compare: the check is that these calls return.
    none.Error("e");
    none.ErrorFormat("x{0}", {1});
}

TEST(wireLogging, FormattedLines) {
    RecordingSink sink;
    DefaultLog log(&sink);
    // A null locale drops the line, and so does an empty format; the form without a locale, below,
    // writes.
    log.InfoFormat(nullptr, "x{0}", {5});
    log.InfoFormat("", {5});
    EXPECT_TRUE(sink.lines.empty());
    log.InfoFormat("x{0}", {5});
    const std::locale classic = std::locale::classic();
    log.DebugFormat(&classic, "{1} and {0}", {"a", 2.5});
    EXPECT_EQ(sink.lines, (std::vector<Line>{{LogType::Log, "x5"}, {LogType::Log, "2.5 and a"}}));

    const struct {
        const char* format;
        std::string text;
    } cases[] = {
        {"{{0}} {0}", "{0} 7"}, {"[{0,3}]", "[  7]"}, {"[{0,-3}]", "[7  ]"}, {"{0:F2}", "7"},
        {"{1}", "{1}"},         {"{x}", "{x}"},       {"open {0", "open {0"}, {"{0}{0}", "77"},
    };
    // Each case formats the single argument 7. A positive width pads on the left, a negative one
    // on the right. A placeholder that cannot be resolved, such as {1} with one argument, stays in
    // the text as written and does not throw.
    for (const auto& c : cases) {
        const Logging::LogArg args[] = {7};
        EXPECT_EQ(Logging::FormatText(classic, c.format, args), c.text) << c.format;
    }
    const Logging::LogArg flags[] = {true, nullptr, "s"};
    EXPECT_EQ(Logging::FormatText(classic, "{0}|{1}|{2}", flags), "True||s");
}

TEST(wireLogging, EngineSinkAndRichTextTags) {
    Engine::Debug::SetConsoleEnabled(false);
    {
        Engine::LogCapture capture;
        auto log = Logging::LogFactory::ForContext<DefaultLog>();
        log->Info("plain");
        log->Warn("careful");
        log->Critical("broken");
        const auto entries = capture.Entries();
        // Fatal on a wrong count, because the lines below index entries 0 to 2.
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].level, Engine::LogLevel::Info);
        EXPECT_EQ(entries[1].level, Engine::LogLevel::Warning);
        EXPECT_EQ(entries[2].level, Engine::LogLevel::Error);
        EXPECT_EQ(entries[2].text, "broken");
    }
    Engine::Debug::SetConsoleEnabled(true);

    using namespace StringLoggingExtensions;
    EXPECT_EQ(Colored("Ping", LogColors::green), "<color=green>Ping</color>");
    EXPECT_EQ(Colored("Ping", LogColors::yellow), "<color=yellow>Ping</color>");
    EXPECT_EQ(Colored("Ping", "#ff0000"), "<color=#ff0000>Ping</color>");
    EXPECT_EQ(Bold("b"), "<b>b</b>");
    EXPECT_EQ(Italics("i"), "<i>i</i>");
    EXPECT_EQ(Sized("s", 20), "<size=20>s</size>");
}

}  // namespace
