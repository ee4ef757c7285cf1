#pragma once

#include <map>
#include <string>

namespace Quillon {

// The SDK's front for progress and custom analytics events. This build sends
// nothing anywhere: each report is one info log line describing the event.
class EventTracker {
public:
    // Called once by the SDK boot when the mediation SDK is ready.
    static void Initialize();

    static void TryStage(int stageNum, const std::string& stageName);
    static void ClearStage(int stageNum, const std::string& stageName);
    // `parameters` may be null; entries are written in the map's order.
    static void LogCustomEvent(const std::string& eventName, const std::map<std::string, std::string>* parameters);

    static void Reset() { _isInitialized = false; }

private:
    static bool _isInitialized;
};

}  // namespace Quillon
