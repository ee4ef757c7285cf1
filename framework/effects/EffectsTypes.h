#pragma once

namespace Nolvo::Genericsystems {

// Registers the generic effects with the content registry: the moving
// obstacle, the side mover, the facing and spinning interface helpers, and
// the ad and shared-variable test panels with the recording hand, the coin
// bursts, the floating texts and the haptics host. May run any number of
// times.
void RegisterEffectsTypes();

}  // namespace Nolvo::Genericsystems
