#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Logger.h"
#include "platform/services/AdInfo.h"
#include "publisher_sdk/VimsySettings.h"

namespace Quillon {

// The publisher SDK's boot. The game never starts it: the platform runs its
// two start-up hooks, one before the first scene loads (settings and logger)
// and one right after it has loaded (the mediation SDK and, once that is
// ready, everything that needs it).
//
// Without a settings asset the SDK still boots: its logger drops every line
// as with verbose logging off, and the ready handler leaves the ads manager
// unprepared, so the game runs without ads (it says so in one error line
// that bypasses the filter).
class Vimsy {
public:
    // The filtering logger that replaces the platform's default one. It
    // passes lines on only while verbose logging is on, and writes errors
    // logged with a tag as warnings.
    class VimsyLogger final : public Platform::ILogger {
    public:
        Platform::ILogHandler* logHandler() const override;
        void SetLogHandler(Platform::ILogHandler* handler) override;
        bool logEnabled() const override;
        void SetLogEnabled(bool enabled) override;
        Platform::LogType filterLogType() const override;
        void SetFilterLogType(Platform::LogType type) override;
        bool IsLogTypeAllowed(Platform::LogType type) const override;

        void Log(std::string_view message) override;
        void Log(std::string_view tag, std::string_view message) override;
        void Log(std::string_view tag, std::string_view message, const Platform::EngineObject* context) override;
        void Log(Platform::LogType type, std::string_view message) override;
        void Log(Platform::LogType type, std::string_view message, const Platform::EngineObject* context) override;
        void Log(Platform::LogType type, std::string_view tag, std::string_view message) override;
        void Log(Platform::LogType type, std::string_view tag, std::string_view message,
                 const Platform::EngineObject* context) override;
        void LogWarning(std::string_view tag, std::string_view message) override;
        void LogWarning(std::string_view tag, std::string_view message, const Platform::EngineObject* context) override;
        void LogError(std::string_view tag, std::string_view message) override;
        void LogError(std::string_view tag, std::string_view message, const Platform::EngineObject* context) override;
        void LogFormat(Platform::LogType type, std::string_view format, std::span<const std::string> args) override;
        void LogFormat(Platform::LogType type, const Platform::EngineObject* context, std::string_view format,
                       std::span<const std::string> args) override;
        void LogException(const std::exception& exception) override;
        void LogException(const std::exception& exception, const Platform::EngineObject* context) override;

    private:
        static bool Verbose();
    };

    static void SetVerboseLogging(bool isVerbose);

    // Start-up hooks, run by the platform (see VimsyStartup.cpp).
    static void AfterAssembliesLoaded();
    static void AfterSceneLoad();

    // The settings asset found by the boot, or null.
    static const VimsySettings* Settings();

private:
    // What the boot keeps, once per runtime: a new runtime starts as a
    // freshly started process does, and the one that goes puts the logger it
    // replaced back as the default.
    struct State;
    static State& Current();

    static void Initialize();
    static void LoadVimsySettings();
    static void LoadBuildSettings();
    static void OnMediationInitialized(const Platform::Services::SdkConfiguration& configuration);
    static void PrepareSettings(const Platform::Services::SdkConfiguration& configuration);
    static void PrepareLogger();
    static void UseVimsyLogger();
    static void AssignLogger(std::shared_ptr<Platform::ILogger> logger);
};

}  // namespace Quillon
