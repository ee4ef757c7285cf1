/*
 * Shared ground for the save tests: a runtime on a data folder of its own, a capture of the log,
 * and helpers for looking at save files directly. The fixture empties and creates the folder
 * first, starts the runtime on it and then takes over the default logger. Tests put files in place
 * or read them back with the helpers and look in the capture for what was logged.
 */
#pragma once

#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Collects the log lines of the platform's default logger while it lives.
class LogCapture final : public Platform::ILogHandler {
public:
    // The logger keeps reporting to this object, so the destructor has to take it out of the
    // default place before the lists go.
    LogCapture() : _logger(std::make_shared<Platform::Logger>(this)) { Platform::Log::SetDefaultLogger(_logger); }
    ~LogCapture() override { Platform::Log::SetDefaultLogger(nullptr); }

    void LogFormat(Platform::LogType type, const Platform::EngineObject*, std::string_view format,
                   std::span<const std::string> args) override {
        (type == Platform::LogType::Warning ? warnings : others).push_back(Platform::FormatMessage(format, args));
    }
    void LogException(const std::exception& exception, const Platform::EngineObject*) override {
        others.emplace_back(exception.what());
    }

    std::vector<std::string> warnings;
    std::vector<std::string> others;

private:
    std::shared_ptr<Platform::Logger> _logger;
};

// A runtime whose persistent data directory is a fresh folder of its own.
class CrefFixture : public testing::Test {
protected:
    CrefFixture() : _dataDirectory(FreshFolder()), _runtime(_dataDirectory) {}
    // Runs before the members are destroyed, so the runtime still exists while its folder is
    // deleted.
    ~CrefFixture() override { std::filesystem::remove_all(_dataDirectory); }

    static std::filesystem::path FreshFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        const auto folder = std::filesystem::path(testing::TempDir()) /
                            ("cref_" + std::string(test->test_suite_name()) + "_" + test->name());
        // The name depends only on the suite and the test, so an earlier run may have left files
        // here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::filesystem::path SaveFile(const std::string& id) const { return _dataDirectory / "Cref" / (id + ".sav"); }

    // A missing file gives an empty vector, just like an empty file.
    static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The order of these members matters: the runtime is constructed from the path, so the path
    // must come first.
    std::filesystem::path _dataDirectory;
    Platform::Runtime _runtime;
    LogCapture _log;
};

// Counts the raises of a variable's change event.
struct EventCounter {
    int count = 0;
    void Count() { ++count; }
};
