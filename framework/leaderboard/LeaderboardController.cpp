#include "framework/leaderboard/LeaderboardController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefLoader.h"
#include "framework/leaderboard/Data.h"
#include "framework/leaderboard/LeaderBoardUser.h"
#include "framework/leaderboard/detail/ScoreFormat.h"
#include "platform/audio/Audio.h"
#include "platform/content/Instantiate.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/VerticalLayout.h"

namespace Nolvo::UI::Leaderboard {

namespace {

constexpr std::int32_t rowsAbove = 4;
constexpr std::int32_t rowsBelowWhenStill = 10;
constexpr std::int32_t rowsBelowOldPlace = 5;
// A longer way up shows its first and last 24 rows only.
constexpr std::int32_t longMove = 50;
// Going from rank 70 to rank 10 shows generated rows 11 to 34 and 46 to 69, and leaves out 35 to
// 45.
constexpr std::int32_t rowsAtEachEnd = 24;
constexpr float slideSeconds = 3.0f;

// Limits a 64-bit sum to the 32-bit range: 2147483647 + 10 stays 2147483647. The addition itself
// must be done in 64 bits.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// An unassigned variable reads as 0.
std::int32_t ValueOf(const Platform::Handle<Nolvo::Cref::CrefINT>& variable) {
    return variable ? variable->Value() : 0;
}

void SetText(const Platform::Handle<Platform::TextLabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetPanelActive(const Platform::Handle<Platform::SceneObject>& panel, bool active) {
    if (panel) panel->SetActive(active);
}

}  // namespace

// Finds the first score that the total reaches, so a tie goes to the player: with scores 100, 50,
// 0 a total of 50 gives 1. The scores must not rise with the index. A total below them all gets
// the last index, and an empty table gives -1.
std::int32_t RankOf(std::int64_t total, const std::vector<std::int32_t>& scores) {
    for (std::size_t i = 0; i < scores.size(); ++i)
        if (total >= scores[i]) return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(scores.size()) - 1;
}

std::int32_t LeaderboardController::NuberOfUser() const { return ValueOf(nuberOfUser); }
std::int32_t LeaderboardController::PlayerTotalScore() const { return ValueOf(playerTotalScore); }
std::int32_t LeaderboardController::PlayerInLevelScore() const { return ValueOf(playerInLevelScore); }
std::int32_t LeaderboardController::PlayerMaxLevelScore() const { return ValueOf(playerMaxLevelScore); }
std::int32_t LeaderboardController::MaxScoreClampValue() const { return ValueOf(maxScoreClampValue); }

// A slide that has run to its end can leave `_slide` set, so the runtime is asked as well.
bool LeaderboardController::Sliding() const { return _slide && GetSceneObject().GetRuntime().IsRoutineRunning(_slide); }

void LeaderboardController::Awake() {
    // The stored values are loaded first, because Build reads the number of users and the score
    // limit from them.
    if (loader) loader->LoadAllCrefs();
    Build();
    // The board stays hidden until Reveal activates it.
    GetSceneObject().SetActive(false);
}

void LeaderboardController::Build() {
    if (playerInLevelScore) playerInLevelScore->ResetDefaultValue();
    // The content check refuses fewer than 24 players; a board that got
    // fewer anyway still has its 24 rows of 0 to place the player above.
    const std::int32_t n = std::max(NuberOfUser(), zeroRows);
    if (NuberOfUser() < zeroRows)
        Platform::Log::Warning("leaderboard: " + std::to_string(NuberOfUser()) +
                               " generated players are too few; the board uses " + std::to_string(zeroRows));
    const double clamp = MaxScoreClampValue();
    // Starting from zeros clears an earlier table and leaves the last `zeroRows` entries at 0,
    // since the loop stops before them.
    Data::scores.assign(static_cast<std::size_t>(n), 0);
    for (std::int32_t j = 0; j < n - zeroRows; ++j) {
        // The curve is read at j / n: with 100 players, j = 50 reads it at 0.5, and a value of
        // 0.42 with a limit of 5000 gives 2100. The fraction is cut off, not rounded.
        const double score = std::trunc(ScoreCurve.Evaluate(static_cast<float>(j) / static_cast<float>(n)) * clamp);
        // A curve beyond the 32-bit range stays at its ends instead of wrapping.
        Data::scores[static_cast<std::size_t>(j)] =
            std::isnan(score) ? 0
                              : Saturated(static_cast<std::int64_t>(std::clamp(score, -2147483648.0, 2147483647.0)));
    }
    SetPanelActive(UpdatingPanel, true);
    SetText(ScoreText, "");
}

// Creates a row under the scroll panel, which must be assigned. Each row is entered in
// `_userspool`, through which the next Reveal destroys it. The shared `_random` saves seeding a
// generator per row.
LeaderBoardUser& LeaderboardController::AddRow(std::int32_t score, std::int32_t index, bool user) {
    LeaderBoardUser& row = Platform::Instantiate(LeaderBoardUserTemplate, *ScrollPanel);
    row.Build(score, index, user, _random);
    _userspool.emplace_back(row);
    return row;
}

// Indices past the table's end are left out.
void LeaderboardController::AddGeneratedRows(std::int32_t first, std::int32_t last, std::int32_t playerRank) {
    const auto end = static_cast<std::int32_t>(Data::scores.size()) - 1;
    for (std::int32_t i = std::max(first, 0); i <= std::min(last, end); ++i) {
        LeaderBoardUser& row = AddRow(Data::scores[static_cast<std::size_t>(i)], i < playerRank ? i : i + 1, false);
        _rivals.push_back({Platform::Handle<LeaderBoardUser>(&row), i});
    }
}

std::int32_t LeaderboardController::MoveOldRowTo(std::size_t place) {
    const std::int32_t rank = _rivals[place].index;
    for (const Rival& rival : _rivals) {
        const std::int32_t shown = rival.index < rank ? rival.index : rival.index + 1;
        if (rival.row && rival.row->ID) rival.row->ID->SetText(RankText(shown));
    }
    Platform::Transform& hole = oldUser->GetTransform();
    const int from = hole.SiblingIndex();
    int to = _rivals[place].row->GetTransform().SiblingIndex();
    if (to > from) --to;
    if (to != from) {
        hole.SetSiblingIndex(to);
        // Laid out now, so that the rows' window sees them where they are.
        if (auto* layout = ScrollPanel->GetSceneObject().GetComponent<Platform::VerticalLayout>()) layout->Rebuild();
    }
    return rank;
}

double LeaderboardController::ScoreAt(std::int32_t rank, double target) const {
    const double below = Data::scores[static_cast<std::size_t>(rank)];
    if (rank == 0) return std::max(target, below);
    // One less than the rival above, as a tie would rank the player above it.
    const double above = std::max(below, Data::scores[static_cast<std::size_t>(rank) - 1] - 1.0);
    return std::clamp(target, below, above);
}

void LeaderboardController::Reveal() {
    Platform::Runtime& runtime = GetSceneObject().GetRuntime();
    if (_slide) StopRoutine(_slide);
    _slide = {};

    // 1. The player's rows of the previous reveal.
    if (oldUser && oldUser->Placer) runtime.Destroy(oldUser->Placer->GetSceneObject());
    if (newUser && newUser->Placer) runtime.Destroy(newUser->Placer->GetSceneObject());

    // 2. The level's figures.
    GetSceneObject().SetActive(true);
    const std::int32_t level = PlayerInLevelScore();
    const std::int32_t before = PlayerTotalScore();
    SetPanelActive(UpdatingPanel, true);
    SetText(ScoreText, std::to_string(level));
    SetText(MaxScoreText, std::to_string(PlayerMaxLevelScore()));

    // 3.-5. Both places; a total past the 32-bit range stays at its end.
    const std::int32_t after = Saturated(static_cast<std::int64_t>(before) + level);
    OldUserRank = RankOf(before, Data::scores);
    NewUserRank = RankOf(after, Data::scores);
    const std::int32_t delta = OldUserRank - NewUserRank;

    // 6. The rows of the previous reveal, out of the layout at once: they
    // are destroyed at the end of the frame.
    for (const auto& row : _userspool)
        if (row) {
            row->GetSceneObject().SetActive(false);
            runtime.Destroy(row->GetSceneObject());
        }
    _userspool.clear();
    _rivals.clear();

    // The rows.
    if (NewUserRank >= rowsAbove + 1) AddGeneratedRows(NewUserRank - rowsAbove, NewUserRank - 1);
    newUser = AddRow(before, NewUserRank, true);
    if (delta != 0) {
        // The board shows the player where the player was until the slide
        // has passed the rivals: the new row stays out of the list till the
        // lifted body settles in it, and the rival at the new place is on the
        // board, to be passed last.
        newUser->GetSceneObject().SetActive(false);
        if (delta > longMove) {
            AddGeneratedRows(NewUserRank, NewUserRank + rowsAtEachEnd, OldUserRank);
            AddGeneratedRows(OldUserRank - rowsAtEachEnd, OldUserRank - 1, OldUserRank);
        } else {
            AddGeneratedRows(NewUserRank, OldUserRank - 1, OldUserRank);
        }
        // The player's own total, not the generated score of the place.
        oldUser = AddRow(before, OldUserRank, true);
        AddGeneratedRows(OldUserRank, OldUserRank + rowsBelowOldPlace - 1, OldUserRank);
        // The board opens at the old place: the top of the list, or where
        // the last reveal left it, would show a table without the player.
        if (auto* layout = ScrollPanel->GetSceneObject().GetComponent<Platform::VerticalLayout>()) layout->Rebuild();
        const glm::vec3 at = ScrollPanel->LocalPosition();
        ScrollPanel->SetLocalPosition({at.x, -oldUser->GetTransform().LocalPosition().y, 0.0f});
        _slide = StartRoutine(Slide(before, after));
    } else {
        LeaderBoardUser& still = AddRow(before, OldUserRank, true);
        AddGeneratedRows(OldUserRank + 1, OldUserRank + rowsBelowWhenStill);
        SetPanelActive(UpdatingPanel, false);
        for (auto row = _userspool.begin(); row != _userspool.end(); ++row)
            if (row->Get() == &still) {
                _userspool.erase(row);
                break;
            }
        oldUser = {};
        runtime.Destroy(still.GetSceneObject());
    }

    // Saving, at once: the slide only shows what is already true.
    if (playerTotalScore) playerTotalScore->SetValue(after);
    if (playerMaxLevelScore) playerMaxLevelScore->SetValue(std::max(playerMaxLevelScore->Value(), level));
    if (playerInLevelScore) playerInLevelScore->SetValue(0);
    if (loader) loader->SaveAllCrefs();
}

// The lifted body stays at the board's middle while the list moves beneath
// it; the old row, empty, moves through the list so that it is always the
// one under the body, and each rival it passes moves one place down. So at
// every frame the ranks run in order with no hole, and the score the body
// shows is one its rank holds.
Platform::Routine LeaderboardController::Slide(std::int32_t before, std::int32_t after) {
    const auto frameTime = [this] { return GetSceneObject().GetRuntime().GetTime().DeltaTime(); };
    Platform::Runtime& runtime = GetSceneObject().GetRuntime();
    const auto placeOf = [this](std::int32_t index) {
        std::size_t place = 0;
        while (place + 1 < _rivals.size() && _rivals[place].index < index) ++place;
        return place;
    };
    const std::size_t oldPlace = placeOf(OldUserRank);
    const std::size_t newPlace = placeOf(NewUserRank);

    // 1. The rows get laid out.
    SetPanelActive(UpdatingPanel, true);
    co_await Platform::WaitForSeconds(0.25);

    // 2. The old row to the panel's origin.
    if (!oldUser || !newUser || !ScrollPanel) co_return;
    {
        const glm::vec3 at = ScrollPanel->LocalPosition();
        ScrollPanel->SetLocalPosition({at.x, -oldUser->GetTransform().LocalPosition().y, 0.0f});
    }
    co_await Platform::WaitForSeconds(0.5);

    // 3. The old row's body stays in place while the list moves.
    SetPanelActive(UpdatingPanel, false);
    Platform::Services::Audio::Instance().PlayEffect(slideSound);
    if (!oldUser || !newUser || !oldUser->Placer) co_return;
    Platform::Transform& placer = *oldUser->Placer;
    const Platform::Handle<Platform::Transform> placerHandle(placer);
    // A body that stretches with its row would stretch with the board once
    // detached: it keeps its size, pinned at its middle, until it settles.
    auto* rect = placer.GetSceneObject().GetComponent<Platform::RectTransform>();
    const glm::vec2 anchorMin = rect ? rect->AnchorMin() : glm::vec2(0.5f);
    const glm::vec2 anchorMax = rect ? rect->AnchorMax() : glm::vec2(0.5f);
    const glm::vec2 size = rect ? rect->Size() : glm::vec2(0.0f);
    placer.SetParent(&GetTransform(), true);
    if (rect) {
        rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        rect->SetSize(size);
    }

    // 4. Grow.
    float timer = 0.0f;
    while (timer <= 1.0f) {
        timer += 4.0f * frameTime();
        placer.SetLocalScale(glm::vec3(1.0f + 0.25f * timer));
        co_await Platform::WaitForFrame();
        if (!placerHandle || !oldUser || !newUser) co_return;
    }

    // 5. The lifted body becomes the new row's.
    if (newUser->Placer) runtime.Destroy(newUser->Placer->GetSceneObject());
    newUser->Placer = placerHandle;
    timer = 0.0f;

    // 6. Count the level's score up, as far as the old place holds it; the
    // rest comes as the body passes the rivals.
    const double counted = ScoreAt(OldUserRank, after);
    double shown = before;
    for (;;) {
        timer += frameTime();
        shown = before + (counted - before) * std::clamp(timer, 0.0f, 1.0f);
        if (oldUser->Score) oldUser->Score->SetText(WholeNumber(shown));
        if (timer > 1.0f) {
            if (oldUser->Score) oldUser->Score->SetText(TwoDigits(counted));
            break;
        }
        co_await Platform::WaitForFrame();
        if (!placerHandle || !oldUser || !newUser) co_return;
    }
    co_await Platform::WaitForSeconds(0.5);
    if (!placerHandle || !oldUser || !newUser || !ScrollPanel) co_return;

    // 7. Slide the list from the old place to the new one. The new place is
    // where the rival there stands now: the old row takes it.
    const glm::vec3 start = ScrollPanel->LocalPosition();
    const glm::vec3 target(start.x, -_rivals[newPlace].row->GetTransform().LocalPosition().y, start.z);
    timer = 0.0f;
    while (timer < slideSeconds) {
        timer += frameTime();
        const float p = std::clamp(slideAnim.Evaluate(timer / slideSeconds), 0.0f, 1.0f);
        // The place under the body, halves towards the new one.
        const double under = static_cast<double>(oldPlace) - static_cast<double>(oldPlace - newPlace) * p;
        const std::int32_t rank = MoveOldRowTo(static_cast<std::size_t>(std::floor(under + 0.5)));
        shown = ScoreAt(rank, counted + (after - counted) * static_cast<double>(p));
        oldUser->UpdateValues(WholeNumber(shown), RankText(rank));
        ScrollPanel->SetLocalPosition(start + (target - start) * p);
        co_await Platform::WaitForFrame();
        if (!placerHandle || !oldUser || !newUser || !ScrollPanel) co_return;
    }

    // 8. At the new place.
    MoveOldRowTo(newPlace);
    shown = after;
    ScrollPanel->SetLocalPosition(target);
    oldUser->UpdateValues(WholeNumber(shown), RankText(NewUserRank));
    co_await Platform::WaitForSeconds(0.5);
    if (!placerHandle || !oldUser || !newUser) co_return;

    // 9. Shrink.
    timer = 1.0f;
    while (timer > 0.0f) {
        timer -= 4.0f * frameTime();
        placer.SetLocalScale(glm::vec3(1.0f + 0.25f * timer));
        co_await Platform::WaitForFrame();
        if (!placerHandle || !oldUser || !newUser) co_return;
    }

    // 10. The body settles into the new row, which takes the old row's
    // place in the list, and the old row goes.
    placer.SetLocalScale(glm::vec3(1.0f));
    Platform::Transform& row = newUser->GetTransform();
    const int from = row.SiblingIndex();
    int to = oldUser->GetTransform().SiblingIndex();
    if (to > from) --to;
    row.SetSiblingIndex(to);
    oldUser->GetSceneObject().SetActive(false);
    newUser->GetSceneObject().SetActive(true);
    if (auto* layout = ScrollPanel->GetSceneObject().GetComponent<Platform::VerticalLayout>()) layout->Rebuild();
    placer.SetParent(&row, true);
    if (rect) {
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
    runtime.Destroy(oldUser->GetSceneObject());
}

}  // namespace Nolvo::UI::Leaderboard
