/*
 * Drives the event tracker's static calls and compares the whole captured log, so a line too many,
 * too few or out of order fails the test. One test reports before initialisation, where each call
 * is refused; the other initialises first, and each report then becomes one editor line.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"

namespace {

using namespace SdkTesting;
using Quillon::EventParameters;
using Quillon::EventTracker;

class EventTrackerTest : public SdkTest {};

TEST_F(EventTrackerTest, BeforeInitialisationEveryReportIsRefused) {
    const EventParameters parameters{{"a", "1"}};
    EventTracker::TryStage(3, "Forest");
    EventTracker::ClearStage(3, "Forest");
    EventTracker::LogCustomEvent("boost", &parameters);
    EventTracker::LogCustomEvent("boost", nullptr);
    // Four reports give four equal refusals: neither the kind of report nor a null parameter
    // pointer changes the answer.
    EXPECT_EQ(log.Texts(), std::vector<std::string>(4, "[VIMSY] Event Tracker is NOT initialized!"));
}

TEST_F(EventTrackerTest, ReportsAreWrittenAsEditorLines) {
    EventTracker::Initialize();
    // The second call only adds a complaint; the reports after it still come out.
    EventTracker::Initialize();
    EventTracker::TryStage(3, "Forest");
    EventTracker::ClearStage(12, "Desert");
    EventTracker::LogCustomEvent("boost", nullptr);
    const EventParameters none;
    // An empty set differs from nullptr: it gets the "with parameters" line, with nothing after
    // the line break.
    EventTracker::LogCustomEvent("empty", &none);
    // In the order the caller added them, not sorted; a key set again keeps
    // its place.
    EventParameters three{{"zone", "7"}, {"boost", "speed"}};
    three.Set("amount", "2");
    three.Set("zone", "8");
    EventTracker::LogCustomEvent("three", &three);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "[VIMSY] Instantiate Event Tracker",
                  "[VIMSY] Event Tracker is already initialized!",
                  "[VIMSY] Editor Event Tracker: Trying Forest 3",
                  "[VIMSY] Editor Event Tracker: Cleared Desert 12",
                  "[VIMSY] Editor Event Tracker: boost logged without any parameters",
                  "[VIMSY] Editor Event Tracker: empty logged with parameters: \n",
                  "[VIMSY] Editor Event Tracker: three logged with parameters: \nzone : 8\nboost : speed\namount : 2\n",
              }));
}

}  // namespace
