/*
 * Gives service tests a runtime that moves only when it is stepped, an empty directory on disk and
 * a log held in memory. The runtime is constructed with the directory's path, so the directory is
 * made while the members are initialised. LogCapture keeps messages and exceptions in one list, in
 * the order they came, and serves as the default log target for the life of the fixture.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

namespace ServiceTesting {

class LogCapture final : public Platform::ILogHandler {
public:
    void LogFormat(Platform::LogType type, const Platform::EngineObject*, std::string_view format,
                   std::span<const std::string> args) override {
        // Formatted at once, because the views passed in need not outlive the call.
        lines.emplace_back(type, Platform::FormatMessage(format, args));
    }
    void LogException(const std::exception& exception, const Platform::EngineObject*) override {
        lines.emplace_back(Platform::LogType::Exception, exception.what());
    }
    std::vector<std::pair<Platform::LogType, std::string>> lines;
};

// A runtime stepped by hand over a data directory of its own, with the log captured.
class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() : runtime(MakeDataDirectory()) {
        Platform::Log::SetDefaultLogger(std::make_shared<Platform::Logger>(&log));
    }
    ~ServiceTest() override {
        // The logger holds a pointer to `log`, so it is detached before the members are destroyed.
        Platform::Log::SetDefaultLogger(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory, ignored);
    }
    void Advance(double seconds, float step = 0.05f) {
        // Runs whole steps and may pass the goal by part of one. The 1e-6 keeps rounding from
        // adding a step: a clock at 0.2999999 counts as 0.3.
        const double end = runtime.GetTime().TimeSinceStart() + seconds - 1e-6;
        while (runtime.GetTime().TimeSinceStart() < end) runtime.Step(step);
    }
    double Now() const { return runtime.GetTime().TimeSinceStart(); }

    std::filesystem::path MakeDataDirectory() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDirectory = std::filesystem::temp_directory_path() /
                        ("brezzo-services-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dataDirectory);
        std::filesystem::create_directories(dataDirectory);
        return dataDirectory;
    }

    // Must stay declared before `runtime`, whose initialiser assigns it.
    std::filesystem::path dataDirectory;
    LogCapture log;
    Platform::Runtime runtime;
};

}  // namespace ServiceTesting
