#pragma once

#include <cstdint>

namespace Platform {
class Transform;
}

// Where taken piles and diamonds are credited: the interface above the
// collection flies an icon from the pick-up to its counter and adds the
// amount when it arrives. Reached through Platform::Reach<CounterFlights>.
class CounterFlights {
public:
    // The caller destroys `spawnPos` right after: only its position is kept.
    virtual void MoveWorldToUIMoney(Platform::Transform& spawnPos, std::uint64_t moneyRefValue) = 0;
    virtual void MoveWorldToUIDiamonds(Platform::Transform& spawnPos, std::uint64_t moneyRefValue) = 0;

protected:
    ~CounterFlights() = default;
};
