#pragma once

#include "framework/cref/CrefBase.h"

namespace Nolvo::Cref {

// A value-less shared variable used as a broadcast event.
class CrefEvent final : public CrefBase {
public:
    // Raises the change event; the same as OnValueChange.
    void InvokeEvent() { OnValueChange(); }

    // "Event: " followed by the Id.
    std::string ToString() const override { return "Event: " + Id; }
    void Init() override {}
    void ResetDefaultValue() override {}
    void SaveValue() override {}
    void LoadValue() override {}
};

}  // namespace Nolvo::Cref
