#pragma once

#include <cstdint>

#include "game/collection/Collectable.h"

// A money pile of the drop zone: credited when the tornado collects it.
class Money final : public Collectable {
public:
    std::uint64_t value = 0;
};
