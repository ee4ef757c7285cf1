#pragma once

#include <cstdint>

#include "game/collection/Collectable.h"

// Diamonds credited when the tornado collects it; bonus diamonds are worth 1.
class Diamond final : public Collectable {
public:
    std::uint64_t value = 0;
};
