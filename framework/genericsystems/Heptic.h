#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/RuntimeStatic.h"
#include "platform/services/Haptics.h"

namespace Nolvo::Genericsystems {

// The game's one door to vibration feedback: short presets, and one
// continuous haptic whose intensity and sharpness can change while it
// plays. The haptics library times a continuous haptic on a behaviour, so
// a host object "Heptic" is made on first need and kept across scene loads.
class Heptic : public Platform::Behaviour {
public:
    enum class MessageType : std::int32_t { Single = 0, StartContunios = 1, ContuniosUpdate = 2, StopContunios = 3 };

    // The host, made when there is none (or it was destroyed).
    static Heptic& Instance();
    static void SetInstance(Heptic* host) { _instance = host; }

    static void PlayHeptic(Platform::Services::HapticPreset type);
    // Starts the continuous haptic, or updates the one already playing.
    static void PlayContunious(float intensity, float sharpness);
    static void ContuniousUpdate(float intensity, float sharpness);
    static void StopContunious();

    static bool ContuniousIsActive() { return *_contuniousIsActive; }

private:
    // Starts a continuous haptic timed by this host.
    void PlayContuniousHeptics(float intensity, float sharpness);
    static void StartContinuous(float intensity, float sharpness, Heptic& host);
    static inline Platform::Handle<Heptic> _instance;
    // The runtime's, as its haptics library is: a new runtime starts idle.
    static constexpr Platform::RuntimeStatic<bool, struct ContuniousIsActiveTag> _contuniousIsActive{};
};

// Kept for the studio's remote haptics tools.
class HepticUDPSend {
public:
    virtual ~HepticUDPSend() = 0;
};

namespace UDP {

// One datagram of the remote haptics tools.
class UDPData {
public:
    explicit UDPData(std::vector<std::uint8_t> bytes) : data(std::move(bytes)) {}
    std::vector<std::uint8_t> data;
};

}  // namespace UDP

}  // namespace Nolvo::Genericsystems
