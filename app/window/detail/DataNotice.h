#pragma once

#include <string>

#include <glm/glm.hpp>

namespace Platform {
class DataProblems;
}

namespace Brezzo {

class UiPass;

// The small notice at the foot of the window while the player's data is in
// trouble, so that a player who never sees the terminal still learns it:
// progress that is not being saved, or a damaged save set aside. The
// terminal has the details (DataProblems).
class DataNotice {
public:
    // Empty while nothing is wrong (a save that failed and then succeeded
    // is nothing wrong any more).
    static std::string Text(const Platform::DataProblems& problems);
    static void Draw(UiPass& pass, glm::ivec2 viewport, const std::string& text);
};

}  // namespace Brezzo
