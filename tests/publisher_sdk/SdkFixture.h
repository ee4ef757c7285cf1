#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Attribution.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/JavaBridge.h"
#include "platform/services/SocialSdk.h"
#include "publisher_sdk/AdSettings.h"
#include "publisher_sdk/AdsManager.h"
#include "publisher_sdk/AttributionAdDataSender.h"
#include "publisher_sdk/EventTracker.h"
#include "publisher_sdk/PublisherBuildSettings.h"
#include "publisher_sdk/PublisherSdkTypes.h"
#include "publisher_sdk/Vimsy.h"

namespace SdkTesting {

struct LogLine {
    Platform::LogType type;
    std::string text;
    double time;  // frame time when written
};

// Records every line that reaches the end of the logger chain.
class LogCapture final : public Platform::ILogHandler {
public:
    void LogFormat(Platform::LogType type, const Platform::EngineObject*, std::string_view format,
                   std::span<const std::string> args) override {
        // The text is stored already formatted, so the searches compare finished lines, not
        // patterns.
        lines.push_back({type, Platform::FormatMessage(format, args), Now()});
    }
    void LogException(const std::exception& exception, const Platform::EngineObject*) override {
        lines.push_back({Platform::LogType::Exception, exception.what(), Now()});
    }

    bool Contains(std::string_view text) const { return Find(text) != nullptr; }
    // Matches the whole line. The result points into lines, so a later log line or a clear can
    // leave it dangling.
    const LogLine* Find(std::string_view text) const {
        for (const auto& line : lines)
            if (line.text == text) return &line;
        return nullptr;
    }
    int Count(std::string_view text) const {
        int count = 0;
        for (const auto& line : lines) count += line.text == text;
        return count;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& line : lines) texts.push_back(line.text);
        return texts;
    }
    // Lines that start with `prefix`, in order.
    std::vector<std::string> Starting(std::string_view prefix) const {
        std::vector<std::string> texts;
        for (const auto& line : lines)
            if (line.text.starts_with(prefix)) texts.push_back(line.text);
        return texts;
    }

    std::vector<LogLine> lines;

private:
    static double Now() {
        return Platform::Runtime::Exists() ? Platform::Runtime::Current().GetTime().TimeSinceStart() : 0.0;
    }
};

// A valid-looking mediation key for tests: 86 characters of the allowed set.
inline std::string TestSdkKey() { return std::string(80, 'k') + "-_T3sT"; }

// The class names have no class behind them in the Java bridge until a test registers one, which
// is how tests choose between a present and a missing ad network.
inline Platform::Services::BuildSettings TestBuildSettings() {
    Platform::Services::BuildSettings settings;
    settings.Set(Quillon::PublisherBuildSettings::MediationSdkKey, TestSdkKey());
    settings.Set(Quillon::PublisherBuildSettings::AttributionMediationPlatform, "test_mediation");
    settings.Set(Quillon::PublisherBuildSettings::DataProcessingSettingsClass, "com.example.network.AdSettings");
    settings.Set(Quillon::PublisherBuildSettings::SkipOffsetNetworkName, "TestNetwork");
    settings.Set(Quillon::PublisherBuildSettings::SkipOffsetSdkClass, "com.example.network.Sdk");
    return settings;
}

// Settings with all three units present.
inline Quillon::AdSettings AllUnits(
    Quillon::AdInitializationOrder order = Quillon::AdInitializationOrder::Banner_Inter_Reward, float delay = 2.0f) {
    Quillon::AdSettings settings;
    settings.adInitializationOrder = order;
    settings.delay = delay;
    settings.AOS_has_BN = settings.AOS_has_IS = settings.AOS_has_RV = true;
    settings.AOS_BN_AdUnitID = "banner-unit";
    settings.AOS_IS_AdUnitID = "inter-unit";
    settings.AOS_RV_AdUnitID = "rewarded-unit";
    return settings;
}

// A runtime of its own (so fresh SDK states and services), stepped by hand,
// with the process-wide build settings and resources cleared, a hand-moved
// real-time clock and a captured log.
class SdkTest : public ::testing::Test {
protected:
    SdkTest() : runtime(_runtime.emplace(MakeDataDirectory())) {
        ResetProcess();
        runtime.SetRealTimeClock(&clock);
        Platform::Log::SetDefaultLogger(std::make_shared<Platform::Logger>(&log));
        Platform::Services::BuildSettings::Install(TestBuildSettings());
        Mediation().SetOptions(MediationOptions());
    }
    ~SdkTest() override {
        // The ads units go with the runtime, before the resources their
        // settings come from.
        _runtime.reset();
        ResetProcess();
        Platform::Log::SetDefaultLogger(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory, ignored);
    }

    // A new process's runtime over the same data directory: the one before
    // goes with everything the SDK and its services held, and `runtime`
    // names the new one.
    void NewRuntime(Platform::Services::AdMediationOptions options = MediationOptions()) {
        _runtime.reset();
        _runtime.emplace(dataDirectory);
        runtime.SetRealTimeClock(&clock);
        Mediation().SetOptions(std::move(options));
    }

    // Fast, always-filling ads by default; tests change what they need.
    static Platform::Services::AdMediationOptions MediationOptions() {
        Platform::Services::AdMediationOptions options;
        options.initializeDelay = 0.1;
        options.loadLatency = 0.5;
        options.showDuration = 1.0;
        return options;
    }
    Platform::Services::AdMediation& Mediation() { return Platform::Services::AdMediation::Instance(); }

    // Steps frames of `step` seconds until `seconds` of frame time have passed.
    void Advance(double seconds, float step = 0.05f) {
        // The small allowance keeps rounding in the summed frame time from costing an extra frame:
        // 0.6 s at 0.05 s is 12 frames, not 13. The last frame may pass the end by up to one step.
        const double end = runtime.GetTime().TimeSinceStart() + seconds - 1e-6;
        while (runtime.GetTime().TimeSinceStart() < end) runtime.Step(step);
    }
    double Now() const { return runtime.GetTime().TimeSinceStart(); }

    // The mediation SDK started and ready, as the boot leaves it.
    void StartMediation() {
        Mediation().SetSdkKey(TestSdkKey());
        Mediation().InitializeSdk();
        // Twice the 0.1 s start delay of MediationOptions.
        Advance(0.2);
        ASSERT_TRUE(Mediation().IsInitialized());
    }

    // What a process holds outside its runtime.
    static void ResetProcess() {
        Platform::Services::BuildSettings::Install({});
        Platform::Resources::Unmount();
        Quillon::RegisterPublisherSdkTypes();
    }

    std::filesystem::path MakeDataDirectory() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "brezzo-sdk-" + std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterised tests hold slashes, such as Lookups/SettingsLookupTest, which
        // would otherwise become nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        dataDirectory = std::filesystem::temp_directory_path() / name;
        // Clears what a run that stopped early may have left under the same name.
        std::filesystem::remove_all(dataDirectory);
        std::filesystem::create_directories(dataDirectory);
        return dataDirectory;
    }

    std::filesystem::path dataDirectory;
    LogCapture log;
    Platform::ManualRealTimeClock clock;

private:
    // Made again in the same place by NewRuntime, so `runtime` stays valid.
    std::optional<Platform::Runtime> _runtime;

protected:
    Platform::Runtime& runtime;
};

}  // namespace SdkTesting
