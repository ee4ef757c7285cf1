#pragma once

namespace Nolvo::Core {

// Registers the kinds of the game's start-up and level loading with the
// content layer (the shared-variable kinds they refer to first). Safe to
// call any number of times.
void RegisterCoreTypes();

}  // namespace Nolvo::Core
