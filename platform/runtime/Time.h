#pragma once

#include <cstdint>

namespace Platform {

// The runtime's clocks, read by behaviours. Frame time, physics step time and
// real time are separate: during a physics step DeltaTime() is the step.
class Time {
public:
    // Seconds of frame time since the run began (the current frame's start;
    // during physics steps, the step's time).
    double TimeSinceStart() const { return _inPhysicsStep ? _physicsTime : _time; }
    // Length of this frame, or of the physics step while one runs.
    float DeltaTime() const { return _inPhysicsStep ? _physicsStep : _deltaTime; }
    float FrameTime() const { return _deltaTime; }
    float PhysicsStep() const { return _physicsStep; }
    double PhysicsTime() const { return _physicsTime; }
    // Wall-clock seconds since the runtime was created.
    double RealTimeSinceStart() const;
    std::int64_t FrameCount() const { return _frameCount; }
    bool InPhysicsStep() const { return _inPhysicsStep; }

private:
    friend class Runtime;
    double _time = 0.0;
    float _deltaTime = 0.0f;
    float _physicsStep = 0.02f;
    double _physicsTime = 0.0;
    bool _inPhysicsStep = false;
    std::int64_t _frameCount = 0;
    const class RealTimeClock* _realClock = nullptr;
    double _realStart = 0.0;
};

}  // namespace Platform
