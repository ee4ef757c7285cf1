/*
 * Captures what a play has reached as a list of names and text values, and compares two such
 * lists. The Recorder stores the list at the end of a recording; a replay captures its own and
 * looks for the first difference. Values are compared as exact text.
 */
#include "app/replay/detail/EndState.h"

#include <algorithm>

#include "app/bot/GameView.h"
#include "app/window/WindowPlacement.h"
#include "framework/cref/CrefBase.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Runtime.h"

namespace Brezzo::Replay {

EndState CaptureEndState(Platform::Runtime& runtime) {
    // Money and diamonds come from the same view the bot uses, which only reads the scene, so
    // capturing does not change the state being captured.
    const Bot::GameView view = Bot::Observe(runtime);
    EndState state{{"objects", std::to_string(runtime.ObjectCount())},
                   {"areas won", std::to_string(view.levelIndex)},
                   {"money", std::to_string(view.money)},
                   {"diamonds", std::to_string(view.diamonds)}};
    std::vector<Nolvo::Cref::CrefBase*> variables = Platform::Resources::LoadAll<Nolvo::Cref::CrefBase>("");
    // The window's size and place belong to the desktop a recording was
    // made on, not to its play.
    std::erase_if(variables, [](const Nolvo::Cref::CrefBase* variable) {
        // Variables without an Id are dropped too, as entries are matched by name.
        const auto& desktop = WindowPlacement::variableIds;
        return variable->Id.empty() || std::find(desktop.begin(), desktop.end(), variable->Id) != desktop.end();
    });
    // Load order should not decide the order of entries, or which difference is reported first.
    std::sort(variables.begin(), variables.end(),
              [](const Nolvo::Cref::CrefBase* a, const Nolvo::Cref::CrefBase* b) { return a->Id < b->Id; });
    // The prefix keeps a variable whose Id is "money" apart from the "money" entry above.
    for (const Nolvo::Cref::CrefBase* variable : variables)
        state.emplace_back("variable " + variable->Id, variable->ToString());
    return state;
}

// Looks entries up by name, so a different order alone is no difference. The first pass finds
// changed and missing values, the second finds names only the replay has.
std::optional<std::string> FirstDifference(const EndState& recorded, const EndState& reached) {
    // The name is a parameter, not a capture: clang before 16 cannot capture a structured binding.
    const auto find = [](const EndState& state, const std::string& name) {
        return std::find_if(state.begin(), state.end(), [&name](const auto& entry) { return entry.first == name; });
    };
    for (const auto& [name, value] : recorded) {
        const auto match = find(reached, name);
        if (match == reached.end()) return name + ": the recording ended with \"" + value + "\", the replay has none";
        if (match->second != value)
            return name + ": the recording ended with \"" + value + "\", the replay reached \"" + match->second + "\"";
    }
    for (const auto& [name, value] : reached)
        if (find(recorded, name) == recorded.end())
            return name + ": the replay reached \"" + value + "\", the recording has none";
    return std::nullopt;
}

}  // namespace Brezzo::Replay
