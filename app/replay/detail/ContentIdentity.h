#pragma once

#include <filesystem>
#include <string>

namespace Brezzo::Replay {

// The identity of a content folder: a hash of the name and bytes of every
// level-data file (.json) in it, in name order, as "fnv1a64:" and 16 hex
// digits. Notes and READMEs beside the data do not change how the game
// plays and are left out.
std::string ContentIdentity(const std::filesystem::path& folder);

}  // namespace Brezzo::Replay
