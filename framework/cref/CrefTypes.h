#pragma once

namespace Nolvo::Cref {

// Registers the shared-variable kinds, their registry, loader and
// presenters with the content layer. Safe to call any number of times.
void RegisterCrefTypes();

}  // namespace Nolvo::Cref
