/*
 * Fetches the name lists on each call; a shared empty list lets it return a valid reference when
 * nothing loads.
 */
#include "framework/leaderboard/Data.h"

#include "platform/content/Resources.h"

namespace Nolvo::UI::Leaderboard {

const std::vector<NickList>& Data::allNicks() {
    static const std::vector<NickList> none;
    const NickLists* nicks = Platform::Resources::Load<NickLists>(NickLists::resourcePath);
    return nicks ? nicks->lists : none;
}

}  // namespace Nolvo::UI::Leaderboard
