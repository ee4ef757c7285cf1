/*
 * Ties the value template to double and its save record, and adds the text form.
 */
#pragma once

#include "framework/cref/CrefValue.h"
#include "framework/cref/CrefValueSaveReference.h"

#include <cstdint>

namespace Nolvo::Cref {

class CrefDOUBLE final : public CrefValue<double, CrefDOUBLESaveReference> {
public:
    std::string ToString() const override;
};

}  // namespace Nolvo::Cref
