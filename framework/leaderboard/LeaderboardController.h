#pragma once

#include <cstdint>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "platform/content/Curve.h"
#include "platform/content/Template.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/RandomSource.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Transform.h"

namespace Platform {
class SceneObject;
class TextLabel;
}  // namespace Platform

namespace Nolvo::Cref {
class CrefINT;
}
namespace Nolvo::Cref::Helper {
class CrefLoader;
}

namespace Nolvo::UI::Leaderboard {

class LeaderBoardUser;

// The board shown after a level: generated players scored by a curve, with
// the player placed among them by total score. When the level lifts the
// player past others, the player's row is lifted out of the list, its score
// counts up, and the list scrolls beneath it from the old place to the new
// one while the rank counts down. Started from the level data (Reveal).
//
// Scores are 32-bit: a total that would pass the largest one stays at it, so
// the board never wraps; a negative saved total ranks last (index N - 1).
class LeaderboardController : public Platform::Behaviour {
public:
    // Played as the list starts to move to the player's new place.
    static constexpr std::string_view slideSound = "LeaderboardSlide";

    // ---- level data, in order --------------------------------------------
    Platform::TemplateRef<LeaderBoardUser> LeaderBoardUserTemplate;
    // Parent of the rows, which its layout stacks top to bottom; moved
    // vertically to scroll the list.
    Platform::Handle<Platform::Transform> ScrollPanel;
    // A busy overlay while the board is being prepared.
    Platform::Handle<Platform::SceneObject> UpdatingPanel;
    // This level's score.
    Platform::Handle<Platform::TextLabel> ScoreText;
    // The best level score before this level.
    Platform::Handle<Platform::TextLabel> MaxScoreText;
    // Shape of the scroll and the rank count, time 0..1 to progress.
    Platform::Curve slideAnim;
    Platform::Handle<Nolvo::Cref::Helper::CrefLoader> loader;
    // N, the number of generated players; at least 24.
    Platform::Handle<Nolvo::Cref::CrefINT> nuberOfUser;
    // The score of the curve's value 1.
    Platform::Handle<Nolvo::Cref::CrefINT> maxScoreClampValue;
    Platform::Handle<Nolvo::Cref::CrefINT> playerMaxLevelScore;
    // Raised during the level by the level data.
    Platform::Handle<Nolvo::Cref::CrefINT> playerInLevelScore;
    Platform::Handle<Nolvo::Cref::CrefINT> playerTotalScore;
    // Generated score as a function of index / N; falls from left to right.
    Platform::Curve ScoreCurve;

    // ---- state -----------------------------------------------------------
    // Rows shown, in creation order.
    std::vector<Platform::Handle<LeaderBoardUser>> _userspool;
    // The player's row at the old and at the new place.
    Platform::Handle<LeaderBoardUser> oldUser;
    Platform::Handle<LeaderBoardUser> newUser;
    std::int32_t OldUserRank = 0;
    std::int32_t NewUserRank = 0;

    // The fewest generated players a board may have: the last 24 score 0.
    static constexpr std::int32_t zeroRows = 24;

    std::int32_t NuberOfUser() const;
    std::int32_t PlayerTotalScore() const;
    std::int32_t PlayerInLevelScore() const;
    std::int32_t PlayerMaxLevelScore() const;
    std::int32_t MaxScoreClampValue() const;

    // Prepares the score table.
    void Build();
    // Shows the board for the level just played and saves the scores.
    void Reveal();

    // Makes the generated names repeatable.
    void SeedRandom(std::uint32_t seed) { _random.seed(seed); }
    // Whether the slide is still running.
    bool Sliding() const;

    // Loads the scores, builds the table and hides the board.
    void Awake() override;

private:
    // A generated player's row and board index.
    struct Rival {
        Platform::Handle<LeaderBoardUser> row;
        std::int32_t index = 0;
    };

    LeaderBoardUser& AddRow(std::int32_t score, std::int32_t index, bool user);
    // Rows for the indices first to last, each labelled with its rank on a
    // board where the player is at `playerRank`: its index above the
    // player, one more at or below.
    void AddGeneratedRows(std::int32_t first, std::int32_t last,
                          std::int32_t playerRank = std::numeric_limits<std::int32_t>::max());
    Platform::Routine Slide(std::int32_t before, std::int32_t after);
    // Puts the old row (empty while its body is lifted) just above the
    // rival at `place` in `_rivals`, each rival labelled with its rank
    // around the player there; returns the player's rank.
    std::int32_t MoveOldRowTo(std::size_t place);
    // The score the lifted row may show at `rank` on the way to `target`:
    // between the rival below and the one above, so no row is out of order.
    double ScoreAt(std::int32_t rank, double target) const;

    Platform::RoutineHandle _slide;
    // The generated rows in list order, for the slide.
    std::vector<Rival> _rivals;
    // Seeded from the run's random source, so --seed repeats the names drawn.
    std::mt19937 _random{Platform::RandomSeed()};
};

// The board's first index whose generated score `total` reaches (ties go to
// the player); the last index when it reaches none.
std::int32_t RankOf(std::int64_t total, const std::vector<std::int32_t>& scores);

}  // namespace Nolvo::UI::Leaderboard
