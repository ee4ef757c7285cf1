#pragma once

#include "framework/cref/CrefValue.h"
#include "framework/cref/CrefValueSaveReference.h"

#include <cstdint>

namespace Nolvo::Cref {

class CrefINT final : public CrefValue<std::int32_t, CrefINTSaveReference> {
public:
    std::string ToString() const override;

    // The value kept within [lowest, highest], for a level or an index that
    // the level data gives a meaning only there: a damaged or edited save
    // may hold anything. Outside, says so once naming the save file and
    // what is played instead; the value itself is left as it is.
    std::int32_t ValueWithin(std::int32_t lowest, std::int32_t highest) const;
};

}  // namespace Nolvo::Cref
