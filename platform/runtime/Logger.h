#pragma once

#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

class EngineObject;

enum class LogType : std::uint8_t { Error, Assert, Warning, Log, Exception };

std::string_view LogTypeName(LogType type);

// Where log lines end up. `context` is the object the line is about, or null.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(LogType type, const EngineObject* context, std::string_view format,
                           std::span<const std::string> args) = 0;
    virtual void LogException(const std::exception& exception, const EngineObject* context) = 0;
};

// Substitutes "{0}", "{1}" ... of `format` by `args`; "{{" and "}}" are braces.
// A placeholder without an argument stays as written.
std::string FormatMessage(std::string_view format, std::span<const std::string> args);

// The logger interface the game and the publisher SDK log through. A tag is
// written before the message as "tag: message".
class ILogger : public ILogHandler {
public:
    virtual ILogHandler* logHandler() const = 0;
    virtual void SetLogHandler(ILogHandler* handler) = 0;
    virtual bool logEnabled() const = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    // Lines less severe than this are dropped (Error is the most severe).
    virtual LogType filterLogType() const = 0;
    virtual void SetFilterLogType(LogType type) = 0;
    virtual bool IsLogTypeAllowed(LogType type) const = 0;

    virtual void Log(std::string_view message) = 0;
    virtual void Log(std::string_view tag, std::string_view message) = 0;
    virtual void Log(std::string_view tag, std::string_view message, const EngineObject* context) = 0;
    virtual void Log(LogType type, std::string_view message) = 0;
    virtual void Log(LogType type, std::string_view message, const EngineObject* context) = 0;
    virtual void Log(LogType type, std::string_view tag, std::string_view message) = 0;
    virtual void Log(LogType type, std::string_view tag, std::string_view message, const EngineObject* context) = 0;
    virtual void LogWarning(std::string_view tag, std::string_view message) = 0;
    virtual void LogWarning(std::string_view tag, std::string_view message, const EngineObject* context) = 0;
    virtual void LogError(std::string_view tag, std::string_view message) = 0;
    virtual void LogError(std::string_view tag, std::string_view message, const EngineObject* context) = 0;
    virtual void LogFormat(LogType type, std::string_view format, std::span<const std::string> args) = 0;
    using ILogHandler::LogFormat;
    virtual void LogException(const std::exception& exception) = 0;
    using ILogHandler::LogException;
};

// The platform's plain logger: filters by type, then hands the line to its
// handler.
class Logger : public ILogger {
public:
    explicit Logger(ILogHandler* handler) : _handler(handler) {}

    ILogHandler* logHandler() const override { return _handler; }
    void SetLogHandler(ILogHandler* handler) override { _handler = handler; }
    bool logEnabled() const override { return _enabled; }
    void SetLogEnabled(bool enabled) override { _enabled = enabled; }
    LogType filterLogType() const override { return _filter; }
    void SetFilterLogType(LogType type) override { _filter = type; }
    bool IsLogTypeAllowed(LogType type) const override;

    void Log(std::string_view message) override { Log(LogType::Log, message, nullptr); }
    void Log(std::string_view tag, std::string_view message) override { Log(LogType::Log, tag, message, nullptr); }
    void Log(std::string_view tag, std::string_view message, const EngineObject* context) override {
        Log(LogType::Log, tag, message, context);
    }
    void Log(LogType type, std::string_view message) override { Log(type, message, nullptr); }
    void Log(LogType type, std::string_view message, const EngineObject* context) override;
    void Log(LogType type, std::string_view tag, std::string_view message) override {
        Log(type, tag, message, nullptr);
    }
    void Log(LogType type, std::string_view tag, std::string_view message, const EngineObject* context) override;
    void LogWarning(std::string_view tag, std::string_view message) override {
        Log(LogType::Warning, tag, message, nullptr);
    }
    void LogWarning(std::string_view tag, std::string_view message, const EngineObject* context) override {
        Log(LogType::Warning, tag, message, context);
    }
    void LogError(std::string_view tag, std::string_view message) override {
        Log(LogType::Error, tag, message, nullptr);
    }
    void LogError(std::string_view tag, std::string_view message, const EngineObject* context) override {
        Log(LogType::Error, tag, message, context);
    }
    void LogFormat(LogType type, std::string_view format, std::span<const std::string> args) override {
        LogFormat(type, nullptr, format, args);
    }
    void LogFormat(LogType type, const EngineObject* context, std::string_view format,
                   std::span<const std::string> args) override;
    void LogException(const std::exception& exception) override { LogException(exception, nullptr); }
    void LogException(const std::exception& exception, const EngineObject* context) override;

private:
    ILogHandler* _handler;
    bool _enabled = true;
    LogType _filter = LogType::Log;
};

// Writes every line to standard error as "[warning] message".
class StderrLogHandler final : public ILogHandler {
public:
    void LogFormat(LogType type, const EngineObject* context, std::string_view format,
                   std::span<const std::string> args) override;
    void LogException(const std::exception& exception, const EngineObject* context) override;
};

// The process-wide default logger, which the game logs through and the
// publisher SDK replaces with its filtering one.
namespace Log {
ILogger& DefaultLogger();
std::shared_ptr<ILogger> DefaultLoggerShared();
// Replaces the default logger; null restores the platform's own.
void SetDefaultLogger(std::shared_ptr<ILogger> logger);

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Exception(const std::exception& exception);
}  // namespace Log

}  // namespace Platform
