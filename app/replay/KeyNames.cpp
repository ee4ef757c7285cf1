/*
 * Turns a key into its text name and back, both through one table indexed by the key's number. A
 * name too few would leave the last element empty, which the static_assert rejects at compile
 * time.
 */
#include <array>

#include "app/replay/Recording.h"

namespace Brezzo::Replay {

namespace {
// In the order of Platform::Key.
// clang-format off
constexpr std::array<std::string_view, static_cast<std::size_t>(Platform::Key::Count)> names{
    "None",
    "Space", "Return", "Escape", "Backspace", "Tab",
    "Left", "Right", "Up", "Down",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "LeftControl", "LeftAlt"};
// clang-format on
static_assert(!names.back().empty(), "every key has a name");
}  // namespace

// Throws std::out_of_range for Key::Count or anything above it.
std::string_view KeyName(Platform::Key key) { return names.at(static_cast<std::size_t>(key)); }

// The match is exact, case included. "None" is a name like the others and gives the first key, not
// an empty result.
std::optional<Platform::Key> KeyNamed(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<Platform::Key>(i);
    return std::nullopt;
}

}  // namespace Brezzo::Replay
