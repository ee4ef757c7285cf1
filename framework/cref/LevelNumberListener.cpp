#include "framework/cref/LevelNumberListener.h"

#include <cstdint>
#include <string>

namespace Nolvo::Helper {

void LevelNumberListener::UpdateText() {
    if (!levelNumber || !_text) {
        return;
    }
    // The index is 32-bit and wraps like the game's other counters.
    const auto shown = static_cast<std::int32_t>(static_cast<std::uint32_t>(levelNumber->Value()) + 1u);
    _text->SetText(std::to_string(shown));
}

}  // namespace Nolvo::Helper
