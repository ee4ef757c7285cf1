/*
 * Ties the value template to a text that may be absent, which differs from an empty one, and to
 * its save record.
 */
#pragma once

#include "framework/cref/CrefValue.h"
#include "framework/cref/CrefValueSaveReference.h"

#include <cstdint>

namespace Nolvo::Cref {

class CrefSTRING final : public CrefValue<std::optional<std::string>, CrefSTRINGSaveReference> {
public:
    std::string ToString() const override;
};

}  // namespace Nolvo::Cref
