/*
 * Ties the value template to a signed 32-bit integer and its save record, and adds the text form.
 */
#pragma once

#include "framework/cref/CrefValue.h"
#include "framework/cref/CrefValueSaveReference.h"

#include <cstdint>

namespace Nolvo::Cref {

class CrefINT final : public CrefValue<std::int32_t, CrefINTSaveReference> {
public:
    std::string ToString() const override;
};

}  // namespace Nolvo::Cref
