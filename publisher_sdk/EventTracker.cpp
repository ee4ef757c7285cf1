/*
 * Turns progress and custom analytics events into info log lines, gated by one flag held by the
 * runtime. Until Initialize has set the flag, a report is dropped and a notice is logged in its
 * place.
 */
#include "publisher_sdk/EventTracker.h"

#include "platform/runtime/Logger.h"

namespace Quillon {

using Platform::Log::Info;

namespace {
bool CheckInitialized(bool initialized) {
    if (!initialized) Info("[VIMSY] Event Tracker is NOT initialized!");
    return initialized;
}
}  // namespace

void EventTracker::Initialize() {
    if (*_isInitialized) {
        Info("[VIMSY] Event Tracker is already initialized!");
        return;
    }
    Info("[VIMSY] Instantiate Event Tracker");
    *_isInitialized = true;
}

void EventTracker::TryStage(int stageNum, const std::string& stageName) {
    if (!CheckInitialized(*_isInitialized)) return;
    Info("[VIMSY] Editor Event Tracker: Trying " + stageName + " " + std::to_string(stageNum));
}

void EventTracker::ClearStage(int stageNum, const std::string& stageName) {
    if (!CheckInitialized(*_isInitialized)) return;
    Info("[VIMSY] Editor Event Tracker: Cleared " + stageName + " " + std::to_string(stageNum));
}

void EventTracker::LogCustomEvent(const std::string& eventName, const EventParameters* parameters) {
    if (!CheckInitialized(*_isInitialized)) return;
    // Null and empty differ: an empty list still takes the path below and is logged "with
    // parameters" and no pairs.
    if (!parameters) {
        Info("[VIMSY] Editor Event Tracker: " + eventName + " logged without any parameters");
        return;
    }
    // Starts with a line break so the pairs sit below the event name: level = 3 gives "\nlevel :
    // 3\n".
    std::string text = "\n";
    for (const auto& [key, value] : *parameters) text += key + " : " + value + "\n";
    Info("[VIMSY] Editor Event Tracker: " + eventName + " logged with parameters: " + text);
}

}  // namespace Quillon
