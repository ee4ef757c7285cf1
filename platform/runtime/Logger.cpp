/*
 * Passes log calls through a filter to a handler and keeps the process-wide default logger. Logger
 * decides whether a message goes on, and the handler formats and writes it. The free functions in
 * Log use whichever logger is current when they are called.
 */
#include "platform/runtime/Logger.h"

#include <iostream>

namespace Platform {

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "error";
        case LogType::Assert: return "assert";
        case LogType::Warning: return "warning";
        case LogType::Log: return "info";
        case LogType::Exception: return "exception";
    }
    return "info";
}

// Replaces {0}, {1} and so on, and turns doubled braces into one: "{0} of {{1}}" with the argument
// "3" gives "3 of {1}". Inserted arguments are not scanned again, so braces in them survive.
std::string FormatMessage(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            std::size_t index = 0;
            // Needs at least one character between the braces, so "{}" is plain text.
            bool numeric = close != std::string_view::npos && close > i + 1;
            for (std::size_t j = i + 1; numeric && j < close; ++j) {
                if (format[j] < '0' || format[j] > '9')
                    numeric = false;
                else
                    index = index * 10 + static_cast<std::size_t>(format[j] - '0');
            }
            // Without a valid index the brace is copied as written: "{2}" with one argument stays
            // "{2}".
            if (numeric && index < args.size()) {
                out += args[index];
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

namespace {
// Severity rank: lower is more severe, as the filter compares.
int Severity(LogType type) {
    switch (type) {
        case LogType::Exception:
        case LogType::Error:
        case LogType::Assert: return 0;
        case LogType::Warning: return 1;
        case LogType::Log: return 2;
    }
    return 2;
}

std::string Tagged(std::string_view tag, std::string_view message) {
    std::string line(tag);
    line += ": ";
    line += message;
    return line;
}
}  // namespace

bool Logger::IsLogTypeAllowed(LogType type) const {
    // With the filter at Warning, errors, asserts and exceptions pass and Log is dropped. Asserts
    // rank with errors, so a filter at Error lets them through too.
    return _enabled && (type == LogType::Exception || Severity(type) <= Severity(_filter));
}

void Logger::Log(LogType type, std::string_view message, const EngineObject* context) {
    if (!IsLogTypeAllowed(type) || !_handler) return;
    const std::string text(message);
    // The message travels as an argument, not as the format, so braces in it are not taken for
    // placeholders.
    _handler->LogFormat(type, context, "{0}", std::span<const std::string>(&text, 1));
}

void Logger::Log(LogType type, std::string_view tag, std::string_view message, const EngineObject* context) {
    if (!IsLogTypeAllowed(type) || !_handler) return;
    const std::string text = Tagged(tag, message);
    _handler->LogFormat(type, context, "{0}", std::span<const std::string>(&text, 1));
}

void Logger::LogFormat(LogType type, const EngineObject* context, std::string_view format,
                       std::span<const std::string> args) {
    if (IsLogTypeAllowed(type) && _handler) _handler->LogFormat(type, context, format, args);
}

void Logger::LogException(const std::exception& exception, const EngineObject* context) {
    // Exceptions pass at every filter setting, so only the enabled switch is asked.
    if (_enabled && _handler) _handler->LogException(exception, context);
}

void StderrLogHandler::LogFormat(LogType type, const EngineObject*, std::string_view format,
                                 std::span<const std::string> args) {
    std::cerr << '[' << LogTypeName(type) << "] " << FormatMessage(format, args) << '\n';
}

void StderrLogHandler::LogException(const std::exception& exception, const EngineObject*) {
    std::cerr << "[exception] " << exception.what() << '\n';
}

namespace Log {
namespace {
struct Defaults {
    // Must stay above platformLogger, whose initializer takes its address: members are built in
    // this order and destroyed in reverse.
    StderrLogHandler handler;
    std::shared_ptr<ILogger> platformLogger = std::make_shared<Logger>(&handler);
    std::shared_ptr<ILogger> current = platformLogger;
};
Defaults& State() {
    // Built on first use, so logging already works during static initialization elsewhere.
    static Defaults defaults;
    return defaults;
}
}  // namespace

// Replacing the default can destroy this logger; a caller that keeps it longer needs
// DefaultLoggerShared.
ILogger& DefaultLogger() { return *State().current; }
std::shared_ptr<ILogger> DefaultLoggerShared() { return State().current; }
void SetDefaultLogger(std::shared_ptr<ILogger> logger) {
    // Null brings back the platform logger, which keeps `current` non-null for DefaultLogger to
    // dereference.
    State().current = logger ? std::move(logger) : State().platformLogger;
}

void Info(std::string_view message) { DefaultLogger().Log(LogType::Log, message); }
void Warning(std::string_view message) { DefaultLogger().Log(LogType::Warning, message); }
void Error(std::string_view message) { DefaultLogger().Log(LogType::Error, message); }
void Exception(const std::exception& exception) { DefaultLogger().LogException(exception); }
}  // namespace Log

}  // namespace Platform
