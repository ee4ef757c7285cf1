/*
 * Ties the value template to float and its save record, and adds the text form.
 */
#pragma once

#include "framework/cref/CrefValue.h"
#include "framework/cref/CrefValueSaveReference.h"

#include <cstdint>

namespace Nolvo::Cref {

class CrefFLOAT final : public CrefValue<float, CrefFLOATSaveReference> {
public:
    std::string ToString() const override;
};

}  // namespace Nolvo::Cref
