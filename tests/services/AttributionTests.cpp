#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ServiceFixture.h"
#include "platform/services/Attribution.h"

namespace {

using namespace ServiceTesting;
using Platform::Services::Attribution;
using Platform::Services::AttributionAdRevenue;
using Platform::Services::AttributionBehaviour;

class AttributionTest : public ServiceTest {
protected:
    AttributionTest() { Attribution::Instance().Reset(); }
    ~AttributionTest() override { Attribution::Instance().Reset(); }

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
    Platform::Handle<AttributionBehaviour> duplicate(&second.AddComponent<AttributionBehaviour>());
    EXPECT_FALSE(duplicate);
    ASSERT_TRUE(AttributionBehaviour::instance);
    EXPECT_EQ(AttributionBehaviour::instance->Name(), "first");
}

TEST_F(AttributionTest, AnUnwritableOutboxKeepsTheRecordsWaiting) {
    std::filesystem::create_directories(Attribution::OutboxPath(dataDirectory));  // a folder where the file should be
    runtime.CreateObject("sdk").AddComponent<AttributionBehaviour>();
    Attribution::Instance().TrackEvent("kept");
    EXPECT_EQ(Attribution::Instance().WaitingCount(), 1u);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().first, Platform::LogType::Warning);

    std::filesystem::remove_all(Attribution::OutboxPath(dataDirectory));
    Attribution::Instance().TrackEvent("next");
    EXPECT_EQ(Attribution::Instance().WaitingCount(), 0u);
    ASSERT_EQ(Outbox().size(), 2u);
    EXPECT_EQ(Outbox()[0]["name"], "kept");
}

}  // namespace
