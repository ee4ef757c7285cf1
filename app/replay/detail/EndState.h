#pragma once

#include <optional>
#include <string>

#include "app/replay/Recording.h"

namespace Platform {
class Runtime;
}

namespace Brezzo::Replay {

// What the game has reached, for the end of a recording: the number of
// live objects, the areas won, money and diamonds as the player sees them,
// then every shared variable (the saved ones among them: level and theme
// counters, money, upgrades) by its Id, with its value as text.
EndState CaptureEndState(Platform::Runtime& runtime);

// The first name, in the recording's order, whose value the replay did not
// reach, as a sentence; none when the two agree.
std::optional<std::string> FirstDifference(const EndState& recorded, const EndState& reached);

}  // namespace Brezzo::Replay
