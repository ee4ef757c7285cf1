/*
 * A shared variable for an unsigned 64-bit number, with storage and saving inherited from
 * CrefValue.
 */
#pragma once

#include "framework/cref/CrefValue.h"
#include "framework/cref/CrefValueSaveReference.h"

#include <cstdint>

namespace Nolvo::Cref {

class CrefULONG final : public CrefValue<std::uint64_t, CrefULONGSaveReference> {
public:
    std::string ToString() const override;
};

}  // namespace Nolvo::Cref
