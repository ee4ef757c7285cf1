#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SceneObject.h"

// A behaviour that writes every hook it receives to a shared journal, as
// "<name>.<Hook>", so tests can compare whole sequences.
class Recorder : public Platform::Behaviour {
public:
    explicit Recorder(std::vector<std::string>& journal) : _journal(journal) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    void Note(const std::string& hook) { _journal.push_back(Name() + "." + hook); }

private:
    std::vector<std::string>& _journal;
};
