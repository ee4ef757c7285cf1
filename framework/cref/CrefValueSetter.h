#pragma once

#include "framework/cref/CrefBase.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Nolvo::Cref {

// Carries the settings of a value setter; the level data uses it as a
// marker and it performs no action.
class CrefValueSetter : public Platform::Behaviour {
public:
    bool setValueOnStart = true;
    Platform::Handle<CrefBase> cref;
};

}  // namespace Nolvo::Cref
