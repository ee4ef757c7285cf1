#include "platform/services/Haptics.h"

#include <algorithm>
#include <array>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Runtime.h"

namespace Platform::Services {

namespace {

struct RumbleShape {
    float low;
    float high;
    std::uint32_t milliseconds;
};

// How each preset feels on a pair of rumble motors: impacts are one short
// knock of their weight, notifications a little longer.
RumbleShape ShapeOf(HapticPreset preset) {
    constexpr std::array<RumbleShape, 9> shapes{{
        {0.0f, 0.25f, 20},  // Selection
        {0.4f, 0.8f, 120},  // Success
        {0.7f, 0.5f, 180},  // Warning
        {1.0f, 0.4f, 250},  // Failure
        {0.0f, 0.4f, 30},   // LightImpact
        {0.3f, 0.6f, 40},   // MediumImpact
        {0.8f, 0.8f, 50},   // HeavyImpact
        {0.2f, 1.0f, 25},   // RigidImpact
        {0.5f, 0.1f, 45},   // SoftImpact
    }};
    const auto index = static_cast<std::size_t>(preset);
    return index < shapes.size() ? shapes[index] : shapes[0];
}

// The rumble of a continuous haptic is given in slices this long, renewed
// before each runs out, so that a stopped or abandoned one dies away quickly.
constexpr float sliceSeconds = 1.0f;
constexpr std::uint32_t sliceMilliseconds = 1500;

}  // namespace

Haptics& Haptics::Instance() { return Runtime::Current().GetService<Haptics>(); }

Haptics::~Haptics() {
    if (_device) _device->StopRumble();
}

void Haptics::UseRumbleDevice(std::unique_ptr<RumbleDevice> device) {
    if (_hardware == HapticsHardware::None) return;
    _device = std::move(device);
    _hardware = _device ? HapticsHardware::Rumble : HapticsHardware::Recorder;
    // A continuous haptic goes on playing on the new motors.
    RumbleContinuous();
}

void Haptics::SetEnabled(bool enabled) {
    if (!enabled && _continuousPlaying) {
        _continuousPlaying = false;
        ++_generation;
        if (_device) _device->StopRumble();
    }
    _enabled = enabled;
}

void Haptics::UseNoHaptics() {
    if (_device) _device->StopRumble();
    _device.reset();
    _hardware = HapticsHardware::None;
    _continuousPlaying = false;
    ++_generation;
}

void Haptics::Record(HapticKind kind, HapticPreset preset, float intensity, float sharpness) {
    _records.push_back({kind, preset, intensity, sharpness, _runtime.GetTime().TimeSinceStart()});
}

void Haptics::PlayPreset(HapticPreset preset, bool fallbackVibrate, bool gamepadRumble, int controllerId) {
    (void)fallbackVibrate;
    (void)controllerId;
    if (Quiet()) return;
    Record(HapticKind::Preset, preset, 1.0f, 1.0f);
    if (_device && gamepadRumble) {
        const RumbleShape shape = ShapeOf(preset);
        _device->Rumble(shape.low, shape.high, shape.milliseconds);
    }
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration, HapticPreset fallback, Behaviour* host,
                             bool gamepadRumble, int controllerId, bool threaded, bool fullIntensity) {
    (void)gamepadRumble;
    (void)controllerId;
    (void)threaded;
    // There is no user strength setting to scale by, so full intensity is all there is.
    (void)fullIntensity;
    if (Quiet()) return;
    _intensity = intensity;
    _sharpness = sharpness;
    _continuousPlaying = true;
    const std::uint64_t generation = ++_generation;
    Record(HapticKind::ContinuousStart, fallback, _intensity, _sharpness);
    RumbleContinuous();
    // Without a live host nothing keeps the time: it plays until stopped.
    if (host && host->IsActiveAndEnabled()) host->StartRoutine(KeepContinuous(generation, duration));
}

void Haptics::UpdateContinuous(float intensity, float sharpness, bool gamepadRumble, int controllerId, bool threaded) {
    (void)gamepadRumble;
    (void)controllerId;
    (void)threaded;
    if (Quiet()) return;
    Record(HapticKind::ContinuousUpdate, HapticPreset::MediumImpact, intensity, sharpness);
    if (!_continuousPlaying) return;
    _intensity = intensity;
    _sharpness = sharpness;
    RumbleContinuous();
}

void Haptics::StopContinuous(bool gamepadRumble) {
    (void)gamepadRumble;
    if (Quiet()) return;
    Record(HapticKind::ContinuousStop, HapticPreset::MediumImpact, 0.0f, 0.0f);
    const bool wasPlaying = _continuousPlaying;
    _continuousPlaying = false;
    ++_generation;
    if (_device && wasPlaying) _device->StopRumble();
}

void Haptics::RumbleContinuous() const {
    if (!_device || !_continuousPlaying) return;
    // Intensity drives both motors; sharpness shifts the weight to the
    // high-frequency one.
    const float intensity = std::clamp(_intensity, 0.0f, 1.0f);
    const float sharpness = std::clamp(_sharpness, 0.0f, 1.0f);
    _device->Rumble(intensity * (1.0f - sharpness), intensity * sharpness, sliceMilliseconds);
}

Routine Haptics::KeepContinuous(std::uint64_t generation, float duration) {
    float remaining = std::max(duration, 0.0f);
    while (remaining > 0.0f) {
        const float wait = std::min(sliceSeconds, remaining);
        co_await WaitForSeconds(wait);
        if (generation != _generation) co_return;
        remaining -= wait;
        if (remaining > 0.0f) RumbleContinuous();
    }
    // It has run its full length and ends by itself.
    _continuousPlaying = false;
    if (_device) _device->StopRumble();
}

}  // namespace Platform::Services
