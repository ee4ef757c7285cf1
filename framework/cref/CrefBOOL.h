/*
 * Ties the value template to bool and its save record, and adds the text form.
 */
#pragma once

#include "framework/cref/CrefValue.h"
#include "framework/cref/CrefValueSaveReference.h"

#include <cstdint>

namespace Nolvo::Cref {

class CrefBOOL final : public CrefValue<bool, CrefBOOLSaveReference> {
public:
    std::string ToString() const override;
};

}  // namespace Nolvo::Cref
