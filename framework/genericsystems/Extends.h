#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "platform/runtime/RandomSource.h"

namespace Platform {
class Transform;
}

namespace Nolvo::Genericsystems {

// Small utility operations shared by the game's behaviours and level tools.
class Extends {
public:
    // The short money text: the digits below 1000, else the amount in
    // thousands, millions or billions with two decimals and " K", " M" or
    // " B" (1500 gives "1.50 K"). The quotient is worked out in 32-bit
    // floating point, so very large amounts show only 7 significant digits.
    static std::string ToMoneyString(std::uint64_t value);

    // One coordinate of a transform's world position replaced or moved by
    // `amount`; the other two stay. Each reads the position once and writes
    // it once.
    static void SetX(Platform::Transform& transform, float amount);
    static void SetY(Platform::Transform& transform, float amount);
    static void SetZ(Platform::Transform& transform, float amount);
    static void AddX(Platform::Transform& transform, float amount);
    static void AddY(Platform::Transform& transform, float amount);
    static void AddZ(Platform::Transform& transform, float amount);
    // The same on the position relative to the parent.
    static void SetLocalX(Platform::Transform& transform, float amount);
    static void SetLocalY(Platform::Transform& transform, float amount);
    static void SetLocalZ(Platform::Transform& transform, float amount);
    static void AddLocalX(Platform::Transform& transform, float amount);
    static void AddLocalY(Platform::Transform& transform, float amount);
    static void AddLocalZ(Platform::Transform& transform, float amount);

    // A copy of the vector with one coordinate replaced or moved.
    static glm::vec3 SetX(glm::vec3 vector, float amount);
    static glm::vec3 SetY(glm::vec3 vector, float amount);
    static glm::vec3 SetZ(glm::vec3 vector, float amount);
    static glm::vec3 AddX(glm::vec3 vector, float amount);
    static glm::vec3 AddY(glm::vec3 vector, float amount);
    static glm::vec3 AddZ(glm::vec3 vector, float amount);

    // Puts the elements of any indexable list into a random order, in place:
    // from the whole list down to its first two, a uniform pick among the
    // first m elements swaps with the m-th. Lists of 0 or 1 element stay as
    // they are. Each call takes a fresh generator from the run's random
    // source, so a seeded run shuffles the same way every time.
    template <class List>
    static void Shuffle(List& list) {
        const std::size_t n = list.size();
        if (n < 2) return;
        std::mt19937 random{Platform::RandomSeed()};
        for (std::size_t m = n; m >= 2; --m) {
            const std::size_t k = std::uniform_int_distribution<std::size_t>(0, m - 1)(random);
            using std::swap;
            swap(list[k], list[m - 1]);
        }
    }
};

}  // namespace Nolvo::Genericsystems
