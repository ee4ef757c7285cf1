#include <map>

#include <gtest/gtest.h>

#include "SdkFixture.h"

namespace {

using namespace SdkTesting;
using Quillon::EventTracker;

class EventTrackerTest : public SdkTest {};

TEST_F(EventTrackerTest, BeforeInitialisationEveryReportIsRefused) {
    const std::map<std::string, std::string> parameters{{"a", "1"}};
    EventTracker::TryStage(3, "Forest");
    EventTracker::ClearStage(3, "Forest");
    EventTracker::LogCustomEvent("boost", &parameters);
    EventTracker::LogCustomEvent("boost", nullptr);
    EXPECT_EQ(log.Texts(), std::vector<std::string>(4, "[VIMSY] Event Tracker is NOT initialized!"));
}

TEST_F(EventTrackerTest, ReportsAreWrittenAsEditorLines) {
    EventTracker::Initialize();
    EventTracker::Initialize();
    EventTracker::TryStage(3, "Forest");
    EventTracker::ClearStage(12, "Desert");
    EventTracker::LogCustomEvent("boost", nullptr);
    const std::map<std::string, std::string> none;
    EventTracker::LogCustomEvent("empty", &none);
    const std::map<std::string, std::string> two{{"a", "1"}, {"b", "2"}};
    EventTracker::LogCustomEvent("pair", &two);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[VIMSY] Instantiate Event Tracker",
                               "[VIMSY] Event Tracker is already initialized!",
                               "[VIMSY] Editor Event Tracker: Trying Forest 3",
                               "[VIMSY] Editor Event Tracker: Cleared Desert 12",
                               "[VIMSY] Editor Event Tracker: boost logged without any parameters",
                               "[VIMSY] Editor Event Tracker: empty logged with parameters: \n",
                               "[VIMSY] Editor Event Tracker: pair logged with parameters: \na : 1\nb : 2\n",
                           }));
}

}  // namespace
