/*
 * Checks what the sender passes to the attribution service for ad impressions: one revenue record
 * for each, and an extra count event when a format reaches one of its milestones. Most tests call
 * the sender directly with made-up ad data and read the service's list of sent records. The last
 * one lets the mediation raise its revenue event, so that the subscription is tested too.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"

namespace {

using namespace SdkTesting;
using Platform::Services::AdInfo;
using Quillon::AttributionAdDataSender;

class AttributionAdDataSenderTest : public SdkTest {
protected:
    void SetUp() override {
        runtime.CreateObject("Attribution").AddComponent<Platform::Services::AttributionBehaviour>();
    }
    // The unit id is built from the format, so a record can be traced back to the ad it came from.
    static AdInfo Info(const char* format) {
        return AdInfo{"unit-" + std::string(format), format, "Net", "Shop", 0.25};
    }
    // The names of the events sent, in order, from the `first` record sent on.
    static std::vector<std::string> Events(std::size_t first = 0) {
        // Revenue records and events share one list, so events are picked out by kind and `first`
        // counts records of both sorts.
        const auto& sent = Platform::Services::Attribution::Instance().Sent();
        std::vector<std::string> names;
        for (std::size_t i = first; i < sent.size(); ++i)
            if (sent[i]["kind"] == "event") names.push_back(sent[i]["name"]);
        return names;
    }
};

TEST_F(AttributionAdDataSenderTest, EveryImpressionSendsItsRevenueRecord) {
    AttributionAdDataSender::SendAdData("ignored", Info("BANNER"));
    const auto& sent = Platform::Services::Attribution::Instance().Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["source"], "test_mediation");
    EXPECT_EQ(sent[0]["currency"], "USD");
    EXPECT_DOUBLE_EQ(sent[0]["revenue"].get<double>(), 0.25);
    // The unit comes from the ad data; the first argument passed to SendAdData does not show up in
    // the record.
    EXPECT_EQ(sent[0]["adRevenueUnit"], "unit-BANNER");
    EXPECT_EQ(sent[0]["adRevenueNetwork"], "Net");
    EXPECT_EQ(sent[0]["adRevenuePlacement"], "Shop");
}

TEST_F(AttributionAdDataSenderTest, CountEventsAtTheMilestoneImpressionsOfEachKind) {
    struct Case {
        const char* format;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"REWARDED", {"RV_1", "RV_3", "RV_10"}},
        {"INTER", {"IS_3", "IS_5", "IS_10"}},
        {"BANNER", {}},
        {"rewarded", {}},  // compared exactly
    };
    // Each case is a kind of its own, and the kinds count apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The list keeps growing from case to case, so each case looks only at what was added
        // after this point.
        const std::size_t before = Platform::Services::Attribution::Instance().Sent().size();
        // Twelve goes past the last milestone at 10, so an event at 11 or 12 would be noticed.
        for (int i = 0; i < 12; ++i) AttributionAdDataSender::SendAdData("", Info(c.format));
        EXPECT_EQ(Events(before), c.events);
        // Events come on top of the revenue records: 12 + 3 = 15 for REWARDED, 12 + 0 = 12 for
        // BANNER.
        EXPECT_EQ(Platform::Services::Attribution::Instance().Sent().size() - before, 12u + c.events.size());
    }
}

TEST_F(AttributionAdDataSenderTest, TheKindsCountApart) {
    // With one shared counter the rewarded impression would be the fourth and RV_1 would never be
    // sent.
    for (int i = 0; i < 3; ++i) AttributionAdDataSender::SendAdData("", Info("INTER"));
    AttributionAdDataSender::SendAdData("", Info("REWARDED"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"IS_3", "RV_1"}));
    EXPECT_EQ(*AttributionAdDataSender::IS_COUNT, 3);
    EXPECT_EQ(*AttributionAdDataSender::RV_COUNT, 1);
}

// Through the real chain: a shown rewarded ad pays, the boot's hook forwards it.
TEST_F(AttributionAdDataSenderTest, ShownAdsAreForwardedOnceEach) {
    StartMediation();
    for (int i = 0; i < 2; ++i) {  // subscribing twice must not send twice
        // A null owner plus the name forms the key. Removing that key before adding it leaves one
        // handler however often this runs; with two, the single ad would bring RV_COUNT to 2.
        Mediation().Rewarded.OnAdRevenuePaidEvent.Unsubscribe({nullptr, "AttributionAdDataSender.SendAdData"});
        Mediation().Rewarded.OnAdRevenuePaidEvent.Subscribe({nullptr, "AttributionAdDataSender.SendAdData"},
                                                            &AttributionAdDataSender::SendAdData);
    }
    Mediation().LoadRewardedAd("rewarded-unit");
    Advance(0.6);
    Mediation().ShowRewardedAd("rewarded-unit");
    Advance(1.5);
    EXPECT_EQ(*AttributionAdDataSender::RV_COUNT, 1);
    EXPECT_EQ(Events(), std::vector<std::string>{"RV_1"});
}

}  // namespace
