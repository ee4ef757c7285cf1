#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <sys/resource.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ServiceFixture.h"
#include "platform/runtime/DataProblems.h"
#include "platform/services/Attribution.h"

namespace {

using namespace ServiceTesting;
using Platform::Services::Attribution;
using Platform::Services::AttributionAdRevenue;
using Platform::Services::AttributionBehaviour;

class AttributionTest : public ServiceTest {
protected:
    // Reads the file afresh at each call. A missing file gives an empty vector, since getline
    // fails at once; a half-written line makes parse throw, which the last test uses to notice
    // damage.
    std::vector<nlohmann::json> Outbox() const {
        std::vector<nlohmann::json> records;
        std::ifstream in(Attribution::OutboxPath(dataDirectory));
        for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
        return records;
    }
};

TEST_F(AttributionTest, RecordsAreAppendedAsJsonLinesOnceTheSdkIsLive) {
    Attribution& attribution = Attribution::Instance();
    attribution.TrackEvent("early");
    EXPECT_EQ(attribution.WaitingCount(), 1u);
    EXPECT_TRUE(Outbox().empty());

    auto& object = runtime.CreateObject(AttributionBehaviour::ObjectName);
    object.AddComponent<AttributionBehaviour>();
    // Adding the component is what sends the queue: the count falls from 1 to 0 without a step of
    // the runtime, and "early" becomes the first line.
    EXPECT_EQ(attribution.WaitingCount(), 0u);
    attribution.TrackAdRevenue(AttributionAdRevenue{"platform", 0.5, "USD", "unit", "network", "placement"});

    const auto records = Outbox();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (nlohmann::json{{"kind", "event"}, {"name", "early"}}));
    EXPECT_EQ(records[1]["kind"], "adRevenue");
    EXPECT_EQ(records[1]["source"], "platform");
    EXPECT_DOUBLE_EQ(records[1]["revenue"].get<double>(), 0.5);
    EXPECT_EQ(records[1]["currency"], "USD");
    EXPECT_EQ(records[1]["adRevenueUnit"], "unit");
    EXPECT_EQ(records[1]["adRevenueNetwork"], "network");
    EXPECT_EQ(records[1]["adRevenuePlacement"], "placement");
    EXPECT_EQ(attribution.Sent().size(), 2u);
}

TEST_F(AttributionTest, ASecondBehaviourDestroysItself) {
    runtime.CreateObject("first").AddComponent<AttributionBehaviour>();
    auto& second = runtime.CreateObject("second");
    // The handle is false right after AddComponent, with no step in between, so the duplicate
    // gives way at once and `instance` stays on "first".
    Platform::Handle<AttributionBehaviour> duplicate(&second.AddComponent<AttributionBehaviour>());
    EXPECT_FALSE(duplicate);
    ASSERT_TRUE(AttributionBehaviour::instance);
    EXPECT_EQ(AttributionBehaviour::instance->Name(), "first");
}

// The log is filtered away in play, so what waits and would be lost at exit
// is said once past it, like a save that fails, until it is written.
TEST_F(AttributionTest, AnUnwritableOutboxKeepsTheRecordsWaitingAndSaysSoOnce) {
    const auto path = Attribution::OutboxPath(dataDirectory);
    std::filesystem::create_directories(path);  // a folder where the file should be
    Platform::DataProblems& problems = Platform::DataProblems::Of(runtime);
    std::vector<std::string> notices;
    problems.SetSink([&notices](std::string_view line) { notices.emplace_back(line); });
    runtime.CreateObject("sdk").AddComponent<AttributionBehaviour>();
    Attribution::Instance().TrackEvent("kept");
    Attribution::Instance().TrackEvent("also kept");
    EXPECT_EQ(Attribution::Instance().WaitingCount(), 2u);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().first, Platform::LogType::Warning);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "the attribution outbox '" + path.string() +
                              "' cannot be written (Is a directory); its records wait in memory for the next try, "
                              "and are lost if the game ends first");
    EXPECT_TRUE(problems.DataLost());

    std::filesystem::remove_all(path);
    Attribution::Instance().TrackEvent("next");
    EXPECT_EQ(Attribution::Instance().WaitingCount(), 0u);
    ASSERT_EQ(Outbox().size(), 3u);
    EXPECT_EQ(Outbox()[0]["name"], "kept");
    EXPECT_FALSE(problems.DataLost());
    EXPECT_NE(problems.Summary().find(path.string() + " (not written at first, written later)"), std::string::npos)
        << problems.Summary();
}

// A disk that fills up in the middle of a batch: the outbox must not keep the
// part that was written, or the next try would leave a broken line and write
// those records twice. The file size limit stands in for the full disk; it is
// set in a child process so that nothing else in the tests is limited.
TEST_F(AttributionTest, ABatchCutShortLeavesTheOutboxAsItWas) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            // Standard error is a file here too, under the same size limit.
            int notices = 0;
            Platform::DataProblems::Of(runtime).SetSink([&notices](std::string_view) { ++notices; });
            Attribution& attribution = Attribution::Instance();
            runtime.CreateObject("sdk").AddComponent<AttributionBehaviour>();
            attribution.TrackEvent("before");
            const auto path = Attribution::OutboxPath(dataDirectory);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit saved = limit;
            limit.rlim_cur = std::filesystem::file_size(path) + 40;
            setrlimit(RLIMIT_FSIZE, &limit);
            bool kept = false;
            bool sentOnce = false;
            try {
                attribution.TrackAdRevenue(
                    AttributionAdRevenue{"platform", 0.5, "USD", std::string(200, 'u'), "network", "placement"});
                kept = attribution.WaitingCount() == 1 && Outbox().size() == 1 && notices == 1;
                setrlimit(RLIMIT_FSIZE, &saved);
                attribution.TrackEvent("after");
                const auto records = Outbox();
                sentOnce = records.size() == 3 && records[0]["name"] == "before" && records[1]["kind"] == "adRevenue" &&
                           records[2]["name"] == "after";
            } catch (const nlohmann::json::exception& error) {
                std::cerr << "broken outbox line: " << error.what() << '\n';
            }
            std::cerr << (kept ? "kept" : "not kept") << ", " << (sentOnce ? "sent once" : "not sent once") << '\n';
            std::exit(kept && sentOnce ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "kept, sent once");
}

}  // namespace
