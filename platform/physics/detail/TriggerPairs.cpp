/*
 * Packs two volume ids into one key, and finds what changed between two key lists by binary
 * search, which relies on both being sorted.
 */
#include "platform/physics/detail/TriggerPairs.h"

#include <algorithm>

namespace Platform {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    // Widened before the shift, as shifting 32 bits by 32 is undefined. Ids (7, 2) and (2, 7) both
    // give 2 in the high half and 7 in the low.
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

void DiffTriggerPairs(const std::vector<std::uint64_t>& previous, const std::vector<std::uint64_t>& found,
                      std::vector<PairChange>& changes) {
    changes.clear();
    for (const std::uint64_t key : previous)
        if (!std::binary_search(found.begin(), found.end(), key)) changes.push_back({PairChangeKind::Exit, key});
    for (const std::uint64_t key : found)
        if (!std::binary_search(previous.begin(), previous.end(), key)) changes.push_back({PairChangeKind::Enter, key});
    for (const std::uint64_t key : found)
        if (std::binary_search(previous.begin(), previous.end(), key)) changes.push_back({PairChangeKind::Stay, key});
}

}  // namespace Platform
