#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Runtime.h"

using Journal = std::vector<std::string>;

// How many times the journal heard this kind of callback ("Enter", "Stay",
// "Exit") about the named object.
inline long Heard(const Journal& journal, const std::string& kind, const std::string& other) {
    return std::count_if(journal.begin(), journal.end(),
                         [&](const std::string& line) { return line.ends_with(":" + kind + ":" + other); });
}

// Notes every trigger callback as "<physics step>:<kind>:<other object>" in
// a journal shared by the test. Steps count from 1; a callback outside a
// physics step (end-of-frame delivery) notes the step last run.
class TriggerLog : public Platform::Behaviour, public Platform::TriggerReceiver {
public:
    explicit TriggerLog(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}

    void OnTriggerEnter(Platform::Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Platform::Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Platform::Collider& other) override { Note("Exit", other); }

    static long StepNumber() {
        const auto& time = Platform::Runtime::Current().GetTime();
        return std::lround(time.PhysicsTime() / time.PhysicsStep());
    }

private:
    void Note(const char* kind, Platform::Collider& other) {
        _journal->push_back(std::to_string(StepNumber()) + ":" + kind + ":" + other.GetSceneObject().Name());
    }
    std::shared_ptr<Journal> _journal;
};
