#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/Asset.h"

namespace Platform {
class ReadContext;
}

namespace Nolvo::UI::Leaderboard {

// The display names of one locale, under the key that names it ("EnUS").
struct NickList {
    std::string key;
    std::vector<std::string> names;
};

// The generated players' names, grouped by locale key in a fixed order. Level
// data (assets/Leaderboard/Nicks), written by tools/nicks.
class NickLists final : public Platform::Asset {
public:
    std::vector<NickList> lists;

    // Where the game reads them.
    static constexpr std::string_view resourcePath = "Leaderboard/Nicks";

    // The keys the board draws from, in their order, with the number of
    // names each one holds.
    static const std::array<std::pair<std::string_view, int>, 35>& Layout();

    // Reports every key out of place, every list of the wrong size, every
    // empty name and every name repeated within its key.
    static void Validate(const NickLists& nicks, Platform::ReadContext& context);
};

}  // namespace Nolvo::UI::Leaderboard
