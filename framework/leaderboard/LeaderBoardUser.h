#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Platform {
class Image;
class TextLabel;
}  // namespace Platform

namespace Nolvo::UI::Leaderboard {

// One row of the board: a generated player, or the player ("YOU").
class LeaderBoardUser : public Platform::Behaviour {
public:
    // ---- level data, in order --------------------------------------------
    // The rank, "#" and the board index.
    Platform::Handle<Platform::TextLabel> ID;
    Platform::Handle<Platform::TextLabel> Score;
    Platform::Handle<Platform::TextLabel> Name;
    // The row's visual body, which the board can lift out and move alone.
    Platform::Handle<Platform::Transform> Placer;
    // Made opaque white on the player's row.
    std::vector<Platform::Handle<Platform::Image>> backGrounds;

    // Fills the row; a generated player gets a random name of a random
    // locale key.
    void Build(int _score, int _id, bool User);
    void Build(int _score, int _id, bool User, std::mt19937& random);
    void UpdateValues(const std::string& _score, const std::string& _ID);
};

}  // namespace Nolvo::UI::Leaderboard
