/*
 * Sends messages through Logger objects whose handler keeps the finished lines in memory, then
 * compares the lines. That covers placeholder formatting, filtering by type, tags and swapping the
 * process-wide default logger. The loggers hold a plain pointer to the handler, so the handler is
 * declared first.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Logger.h"

using namespace Platform;

namespace {
struct Capture : ILogHandler {
    std::vector<std::string> lines;
    void LogFormat(LogType type, const EngineObject*, std::string_view format,
                   std::span<const std::string> args) override {
        // Puts the type name in front, so a test can check type and text in one comparison.
        lines.push_back(std::string(LogTypeName(type)) + " " + FormatMessage(format, args));
    }
    void LogException(const std::exception& e, const EngineObject*) override {
        lines.push_back(std::string("exception ") + e.what());
    }
};
}  // namespace

TEST(Logger, FormatsPlaceholdersAndBraces) {
    // With two arguments {2} has no value and stays as written, as do {x} and an unclosed brace.
    // Doubled braces come out single.
    const std::vector<std::string> args = {"a", "b"};
    struct Case {
        std::string_view format, expected;
    };
    const Case cases[] = {
        {"{0}-{1}", "a-b"}, {"{1}{0}{1}", "bab"}, {"{{0}}", "{0}"},
        {"{2}", "{2}"},     {"{x}", "{x}"},       {"open {", "open {"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMessage(c.format, args), c.expected) << c.format;
}

TEST(Logger, FiltersByTypeAndTagsMessages) {
    Capture capture;
    Logger logger(&capture);
    logger.Log("plain");
    logger.Log("Tag", "tagged");
    logger.LogWarning("Tag", "careful");
    // From here on info messages are dropped, while errors and exceptions still pass.
    logger.SetFilterLogType(LogType::Warning);
    logger.Log("dropped");
    logger.LogError("Tag", "bad");
    logger.LogException(std::runtime_error("thrown"));
    // Switching the log off stops even errors, which the filter lets through.
    logger.SetLogEnabled(false);
    logger.LogError("Tag", "silenced");
    const std::vector<std::string> expected = {"info plain", "info Tag: tagged", "warning Tag: careful",
                                               "error Tag: bad", "exception thrown"};
    EXPECT_EQ(capture.lines, expected);
}

TEST(Logger, TheDefaultLoggerCanBeReplacedAndRestored) {
    Capture capture;
    auto replacement = std::make_shared<Logger>(&capture);
    Log::SetDefaultLogger(replacement);
    Log::Warning("to the replacement");
    EXPECT_EQ(&Log::DefaultLogger(), replacement.get());
    // A logger may write through the one it replaces, as the SDK's does.
    Logger chained(&Log::DefaultLogger());
    // Passes through the replacement to the same capture, and appears there once with a single
    // "info" prefix.
    chained.Log("through");
    // Null brings the built-in logger back. This must happen before the capture goes out of scope,
    // as the default logger outlasts the test.
    Log::SetDefaultLogger(nullptr);
    EXPECT_NE(&Log::DefaultLogger(), replacement.get());
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"warning to the replacement", "info through"}));
}
