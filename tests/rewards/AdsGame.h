#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdMediation.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDirectory.h"

namespace RewardsTests {

std::filesystem::path GameContent();

// Every line that reaches the end of the logger chain.
class LogCapture final : public Platform::ILogHandler {
public:
    void LogFormat(Platform::LogType type, const Platform::EngineObject*, std::string_view format,
                   std::span<const std::string> args) override;
    void LogException(const std::exception& exception, const Platform::EngineObject*) override;

    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    std::vector<std::string> Starting(std::string_view prefix) const;

    std::vector<std::string> lines;
};

// The shipped game as one process runs it: the real content, the publisher
// SDK booting itself around the first scene, the simulated mediation SDK,
// and frames stepped by hand with the real-time clock moved along.
class AdsGameTest : public ::testing::Test {
protected:
    AdsGameTest();
    ~AdsGameTest() override;

    // Boots the SDK and loads the logo scene. `options` shape the simulated
    // mediation SDK; verbose logging is switched on so the SDK's lines reach
    // the log.
    void Boot(Platform::Services::AdMediationOptions options = FastAds());
    // Boots, then runs until the game scene has set its first area up and
    // the ads handler has started the ads manager and all three units exist.
    void BootIntoGame(Platform::Services::AdMediationOptions options = FastAds());
    // Steps frames of `frameTime` until `seconds` have passed; the real-time
    // clock moves with them.
    void Advance(double seconds, float frameTime = 1.0f / 60.0f);
    void Frame(float frameTime = 1.0f / 60.0f);
    double Now() const;
    // The records in the attribution outbox file of the save folder, oldest
    // first.
    std::vector<nlohmann::json> Outbox() const;
    // How many revenue records of the ad unit the outbox holds.
    int RevenueRecordsOf(const std::string& adUnit) const;

    static Platform::Services::AdMediationOptions FastAds();
    static Platform::Services::AdMediation& Mediation() { return Platform::Services::AdMediation::Instance(); }
    // What a process holds outside its runtime.
    static void ResetProcess();

    // Once booted.
    Platform::Runtime& Runtime() { return game->Runtime(); }
    Platform::ContentLibrary& Library() { return game->Library(); }

    TestSupport::TempDirectory data{"rewards"};
    LogCapture log;
    std::optional<TestSupport::GameHarness> game;
};

}  // namespace RewardsTests
