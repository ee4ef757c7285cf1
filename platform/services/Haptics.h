#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Routine.h"

namespace Platform {
class Behaviour;
class Runtime;
}  // namespace Platform

namespace Platform::Services {

// The haptics library's presets, in its own numbering.
enum class HapticPreset : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

enum class HapticKind : std::uint8_t { Preset, ContinuousStart, ContinuousUpdate, ContinuousStop };

// One call the library accepted, as it was played.
struct HapticRecord {
    HapticKind kind = HapticKind::Preset;
    // The preset played; for a continuous haptic its fallback preset.
    HapticPreset preset = HapticPreset::Selection;
    float intensity = 0.0f;
    float sharpness = 0.0f;
    // Frame time of the runtime when played.
    double time = 0.0;
};

// A pair of rumble motors (a game controller's), driven for a while at a
// strength each in [0, 1]. The window layer provides one where the device
// offers rumble.
class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    virtual void Rumble(float lowFrequency, float highFrequency, std::uint32_t milliseconds) = 0;
    virtual void StopRumble() = 0;
};

// What the device can do with haptics.
enum class HapticsHardware : std::uint8_t {
    Recorder,  // no motors: every call is recorded (desktop, headless, tests)
    Rumble,    // a rumble device plays the calls, and they are recorded too
    None,      // a device without haptics: every call is accepted and does nothing
};

// The haptics library: short presets and one continuous haptic whose
// intensity and sharpness can change while it plays. Every call is accepted
// at any time, with or without a continuous haptic playing. Each runtime has
// its own, a recorder with nothing recorded until a device is given.
class Haptics {
public:
    // The library of the current runtime.
    static Haptics& Instance();
    explicit Haptics(Runtime& runtime) : _runtime(runtime) {}
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;
    // The motors stop with the library.
    ~Haptics();

    HapticsHardware Hardware() const { return _hardware; }
    // The player's switch: while off every call is accepted and does
    // nothing, nothing is recorded, and a continuous haptic playing stops.
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }
    // The motors calls play on from now; none (the controller went) goes
    // back to recording only. A device without haptics keeps none.
    void UseRumbleDevice(std::unique_ptr<RumbleDevice> device);
    void UseNoHaptics();

    void PlayPreset(HapticPreset preset, bool fallbackVibrate, bool gamepadRumble, int controllerId);
    // Plays for `duration` seconds unless stopped. `host` keeps the timing
    // (the haptic's end, the rumble kept up); the fallback preset stands in
    // on devices that have no continuous haptics.
    void PlayContinuous(float intensity, float sharpness, float duration, HapticPreset fallback, Behaviour* host,
                        bool gamepadRumble, int controllerId, bool threaded, bool fullIntensity);
    void UpdateContinuous(float intensity, float sharpness, bool gamepadRumble, int controllerId, bool threaded);
    void StopContinuous(bool gamepadRumble);

    bool ContinuousPlaying() const { return _continuousPlaying; }
    const std::vector<HapticRecord>& Records() const { return _records; }

private:
    void Record(HapticKind kind, HapticPreset preset, float intensity, float sharpness);
    void RumbleContinuous() const;
    Routine KeepContinuous(std::uint64_t generation, float duration);

    // Whether calls do nothing: no haptics on the device, or switched off.
    bool Quiet() const { return _hardware == HapticsHardware::None || !_enabled; }

    Runtime& _runtime;
    HapticsHardware _hardware = HapticsHardware::Recorder;
    bool _enabled = true;
    std::unique_ptr<RumbleDevice> _device;
    std::vector<HapticRecord> _records;
    bool _continuousPlaying = false;
    float _intensity = 0.0f;
    float _sharpness = 0.0f;
    // Tells a continuous haptic's timing routine whether it is still the one playing.
    std::uint64_t _generation = 0;
};

}  // namespace Platform::Services
