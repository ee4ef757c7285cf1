/*
 * Fixes which locale keys the name lists must have, in which order and of what size, and checks
 * loaded lists against that table. Validate pairs lists with table rows by position, so a list in
 * the wrong place is reported even if its key exists elsewhere in the table.
 */
#include "framework/leaderboard/NickLists.h"

#include <set>

#include "platform/content/ReadContext.h"

namespace Nolvo::UI::Leaderboard {

// Keys are compared exactly: "EnUS" with 29 names and "en_US" with 101 are separate entries. The
// table is static, so the returned reference stays valid.
const std::array<std::pair<std::string_view, int>, 35>& NickLists::Layout() {
    static constexpr std::array<std::pair<std::string_view, int>, 35> layout = {{
        {"FrCA", 29},   {"FilPH", 29},  {"FiFI", 29},   {"EsES", 29},   {"EnUS", 29},   {"EnGB", 29},   {"DkDK", 29},
        {"DeDE", 29},   {"DeCH", 29},   {"daDK", 29},   {"csCZ", 29},   {"asAZ", 29},   {"trTR", 43},   {"svSE", 29},
        {"noRO", 29},   {"ptPT", 29},   {"ptBR", 29},   {"plPL", 29},   {"noNO", 29},   {"nlNL", 29},   {"ltLT", 29},
        {"ltIT", 29},   {"huHU", 29},   {"hrHR", 29},   {"frFR", 29},   {"de_DE", 101}, {"en_AU", 101}, {"en_CA", 101},
        {"en_GB", 101}, {"en_US", 101}, {"es_CO", 101}, {"ja_JP", 101}, {"pt_BR", 101}, {"ru_RU", 101}, {"sv_SE", 101},
    }};
    return layout;
}

void NickLists::Validate(const NickLists& nicks, Platform::ReadContext& context) {
    const auto& layout = Layout();
    if (nicks.lists.size() != layout.size())
        context.FieldError("lists", "holds " + std::to_string(nicks.lists.size()) + " locale keys; the board needs " +
                                        std::to_string(layout.size()));
    // A Step lasts until its scope ends, so it needs a variable name: an unnamed one would be gone
    // before the entries are checked.
    Platform::ReadContext::Step listsStep(context, "lists");
    for (std::size_t i = 0; i < nicks.lists.size(); ++i) {
        const NickList& list = nicks.lists[i];
        Platform::ReadContext::Step entry(context, i);
        // A list beyond the table has no key or size to match, but its names are still checked
        // below.
        if (i < layout.size()) {
            const auto& [key, size] = layout[i];
            if (list.key != key)
                context.FieldError("key", "is \"" + list.key + "\"; locale key " + std::to_string(i) + " must be \"" +
                                              std::string(key) + "\"");
            if (list.names.size() != static_cast<std::size_t>(size))
                context.FieldError("names", "holds " + std::to_string(list.names.size()) + " names; \"" +
                                                std::string(key) + "\" needs " + std::to_string(size));
        }
        // A fresh set for each list lets two locales share a name. Its views point into
        // list.names, which outlives it.
        std::set<std::string_view> seen;
        Platform::ReadContext::Step namesStep(context, "names");
        for (std::size_t n = 0; n < list.names.size(); ++n) {
            Platform::ReadContext::Step name(context, n);
            if (list.names[n].empty())
                context.Error("a name must not be empty");
            else if (!seen.insert(list.names[n]).second)
                context.Error("\"" + list.names[n] + "\" is already a name of \"" + list.key + "\"");
        }
    }
}

}  // namespace Nolvo::UI::Leaderboard
