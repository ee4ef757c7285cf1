#pragma once

// Internal to the physics layer: which trigger pairs began, ended or went on
// from one step to the next.

#include <cstdint>
#include <vector>

namespace Platform {

// Two volume ids as one key, the smaller first, so a pair sorts the same
// whichever volume found it.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b);

enum class PairChangeKind : std::uint8_t { Exit, Enter, Stay };

struct PairChange {
    PairChangeKind kind;
    std::uint64_t key;

    bool operator==(const PairChange&) const = default;
};

// The changes from the pairs overlapping after the last step to those after
// this one, in the order their callbacks go out: every pair that ended (in
// the last step's order), then every one that began, then every one that
// went on (in this step's order). Both lists are sorted and hold no repeats;
// `changes` is cleared first.
void DiffTriggerPairs(const std::vector<std::uint64_t>& previous, const std::vector<std::uint64_t>& found,
                      std::vector<PairChange>& changes);

}  // namespace Platform
