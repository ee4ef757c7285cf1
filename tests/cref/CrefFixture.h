#pragma once

#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/TempDirectory.h"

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

// A runtime whose persistent data directory is a fresh folder of its own,
// apart from every other test's, also one another checkout runs at once.
class CrefFixture : public testing::Test {
protected:
    CrefFixture() : _folder("cref"), _dataDirectory(_folder.Path()), _runtime(_dataDirectory) {}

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

    TestSupport::TempDirectory _folder;  // goes after the runtime that writes into it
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
