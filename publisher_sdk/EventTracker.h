#pragma once

#include <string>

#include "platform/runtime/RuntimeStatic.h"
#include "publisher_sdk/EventParameters.h"

namespace Quillon {

// The SDK's front for progress and custom analytics events. This build sends
// nothing anywhere: each report is one info log line describing the event.
class EventTracker {
public:
    // Called once by the SDK boot when the mediation SDK is ready.
    static void Initialize();

    static void TryStage(int stageNum, const std::string& stageName);
    static void ClearStage(int stageNum, const std::string& stageName);
    // `parameters` may be null; entries are written in the order they were
    // added.
    static void LogCustomEvent(const std::string& eventName, const EventParameters* parameters);

private:
    // The runtime's: each starts uninitialised.
    static constexpr Platform::RuntimeStatic<bool, struct EventTrackerInitializedTag> _isInitialized{};
};

}  // namespace Quillon
