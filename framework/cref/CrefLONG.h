/*
 * Ties the value template to a signed 64-bit integer and its save record, and adds the text form.
 */
#pragma once

#include "framework/cref/CrefValue.h"
#include "framework/cref/CrefValueSaveReference.h"

#include <cstdint>

namespace Nolvo::Cref {

class CrefLONG final : public CrefValue<std::int64_t, CrefLONGSaveReference> {
public:
    std::string ToString() const override;
};

}  // namespace Nolvo::Cref
