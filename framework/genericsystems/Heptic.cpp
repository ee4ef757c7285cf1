/*
 * Sends vibration requests to the haptics service, sharing one host object and one "active" flag
 * between the static calls. PlayContunious starts a continuous haptic while the flag is clear and
 * updates it while the flag is set; StopContunious clears the flag. Presets and ContuniousUpdate
 * go straight to the service and neither read nor change the flag.
 */
#include "framework/genericsystems/Heptic.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace Nolvo::Genericsystems {

namespace {
// The library's default controller.
constexpr int defaultController = -1;
// About 83 minutes, so a haptic of ordinary length ends through StopContunious and not by running
// out.
constexpr float continuousSeconds = 5000.0f;
}  // namespace

// A pure virtual destructor still needs a body, because the destructor of a derived class calls
// it.
HepticUDPSend::~HepticUDPSend() = default;

Heptic& Heptic::Instance() {
    if (!_instance) {
        Platform::Runtime& runtime = Platform::Runtime::Current();
        Platform::SceneObject& host = runtime.CreateObject("Heptic");
        _instance = &host.AddComponent<Heptic>();
        runtime.KeepAcrossSceneLoads(host);
    }
    return *_instance;
}

void Heptic::PlayHeptic(Platform::Services::HapticPreset type) {
    Platform::Services::Haptics::Instance().PlayPreset(type, false, false, defaultController);
}

void Heptic::PlayContunious(float intensity, float sharpness) {
    // Makes repeated calls possible, for example one per frame: the first sets the flag and starts
    // the haptic, later ones only change its strength and sharpness.
    if (*_contuniousIsActive) {
        Platform::Services::Haptics::Instance().UpdateContinuous(intensity, sharpness, true, defaultController, false);
        return;
    }
    // Only a start needs the host, so an update does not create one.
    Heptic& host = Instance();
    *_contuniousIsActive = true;
    StartContinuous(intensity, sharpness, host);
}

void Heptic::ContuniousUpdate(float intensity, float sharpness) {
    Platform::Services::Haptics::Instance().UpdateContinuous(intensity, sharpness, true, defaultController, false);
}

void Heptic::StopContunious() {
    *_contuniousIsActive = false;
    Platform::Services::Haptics::Instance().StopContinuous(true);
}

// Unlike PlayContunious this starts without testing the flag, and the haptic is timed on this
// object, not on the one from Instance.
void Heptic::PlayContuniousHeptics(float intensity, float sharpness) {
    *_contuniousIsActive = true;
    StartContinuous(intensity, sharpness, *this);
}

void Heptic::StartContinuous(float intensity, float sharpness, Heptic& host) {
    Platform::Services::Haptics::Instance().PlayContinuous(intensity, sharpness, continuousSeconds,
                                                           Platform::Services::HapticPreset::MediumImpact, &host, false,
                                                           defaultController, false, true);
}

}  // namespace Nolvo::Genericsystems
