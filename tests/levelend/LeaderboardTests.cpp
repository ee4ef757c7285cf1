#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "framework/cref/CrefINT.h"
#include "framework/leaderboard/Data.h"
#include "framework/leaderboard/LeaderBoardUser.h"
#include "framework/leaderboard/LeaderboardController.h"
#include "platform/audio/Audio.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "tests/levelend/LevelEndGame.h"

using namespace LevelEndTests;
using Nolvo::UI::Leaderboard::Data;
using Nolvo::UI::Leaderboard::LeaderBoardUser;

// The leaderboard of the game scene, revealed with chosen scores.

namespace {

class Leaderboard : public LevelEndGame {
protected:
    void SetUp() override {
        Start();
        n = Board().NuberOfUser();
        ASSERT_EQ(static_cast<int>(Data::scores.size()), n);
    }
    void Reveal(int before, int level, int best = 0) {
        Board().playerTotalScore->SetValue(before);
        Board().playerInLevelScore->SetValue(level);
        Board().playerMaxLevelScore->SetValue(best);
        Board().Reveal();
    }
    int Score(int index) const { return Data::scores.at(static_cast<std::size_t>(index)); }
    // The rank labels of the rows as created, "YOU" rows marked.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& row : Board()._userspool) {
            if (!row) continue;
            std::string text = row->ID->Text();
            if (row->Name->Text() == "YOU") text += " YOU";
            rows.push_back(text);
        }
        return rows;
    }
    static std::vector<std::string> Ranks(int first, int last) {
        std::vector<std::string> ranks;
        for (int i = first; i <= last; ++i) ranks.push_back(std::string("#").append(std::to_string(i)));
        return ranks;
    }
    static std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // A total that ranks exactly at `index`.
    int At(int index) const { return Score(index); }
    // How often the board's slide sound was asked for since the last call.
    static int Swishes() {
        int count = 0;
        for (const auto& record : Platform::Services::Audio::Instance().TakeRecords())
            if (record.name == Nolvo::UI::Leaderboard::LeaderboardController::slideSound) ++count;
        return count;
    }

    int n = 0;
};

}  // namespace

TEST_F(Leaderboard, TheTableFallsFromTheBestAndItsLast24Score0) {
    for (int j = 1; j < n; ++j) EXPECT_LE(Score(j), Score(j - 1)) << "index " << j;
    // Together with the check of n - 25 below, this fixes the zeros at exactly 24. Other tests
    // rely on that edge: a total of 0 or 5 ranks at n - 24.
    for (int j = n - 24; j < n; ++j) EXPECT_EQ(Score(j), 0);
    EXPECT_GT(Score(n - 25), 0);
    EXPECT_EQ(Score(0), Board().MaxScoreClampValue());
    EXPECT_FALSE(Board().GetSceneObject().ActiveSelf()) << "hidden until revealed";
}

TEST_F(Leaderboard, ANewPlayerRanksAtNMinus24AndSeesNoSlide) {
    Reveal(0, 0);
    EXPECT_TRUE(Board().GetSceneObject().ActiveSelf());
    EXPECT_EQ(Board().OldUserRank, n - 24);
    EXPECT_EQ(Board().NewUserRank, n - 24);
    EXPECT_EQ(Rows(), Join({Ranks(n - 28, n - 25),
                            {std::string("#").append(std::to_string(n - 24)).append(" YOU")},
                            Ranks(n - 23, n - 14)}));
    EXPECT_FALSE(Board().Sliding());
    EXPECT_FALSE(Board().UpdatingPanel->ActiveSelf());
    StepSeconds(2.0);
    EXPECT_EQ(Swishes(), 0) << "a board that does not move makes no sound";
    // The player's row with 0 and ten rows of 0 below it.
    const auto& rows = Board()._userspool;
    for (std::size_t i = 4; i < rows.size(); ++i) EXPECT_EQ(rows[i]->Score->Text(), "0") << rows[i]->ID->Text();
    for (const auto& row : rows) EXPECT_FALSE(row->Name->Text().empty()) << "every generated player has a name";
}

TEST_F(Leaderboard, ATieRanksThePlayerAboveTheGeneratedPlayer) {
    ASSERT_GT(Score(150), Score(151));
    Reveal(At(200), At(150) - At(200));
    EXPECT_EQ(Board().OldUserRank, 200);
    EXPECT_EQ(Board().NewUserRank, 150);
    // 49 places between are all shown: only a move of more than 50 is cut.
    EXPECT_EQ(Rows(), Join({Ranks(146, 149), {"#150 YOU"}, Ranks(150, 199), {"#200 YOU"}, Ranks(201, 205)}));
}

TEST_F(Leaderboard, AMoveOfSixtyPlacesShows24RowsBelowTheNewPlaceThenThe24AboveTheOldOne) {
    Reveal(At(300), At(240) - At(300));
    EXPECT_EQ(Board().OldUserRank, 300);
    EXPECT_EQ(Board().NewUserRank, 240);
    EXPECT_EQ(Rows(),
              Join({Ranks(236, 239), {"#240 YOU"}, Ranks(240, 264), Ranks(276, 299), {"#300 YOU"}, Ranks(301, 305)}));
    // Only the rows inside the board's window show; the list stays whole.
    StepSeconds(0.8);
    int shown = 0;
    for (const auto& row : Board()._userspool)
        if (row->Placer && row->Placer->GetSceneObject().ActiveSelf()) ++shown;
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 20);
    EXPECT_EQ(Board()._userspool.size(), 60u);
}

TEST_F(Leaderboard, AMoveOfOnePlaceShowsNoRowsBetweenThePlayersTwoRows) {
    Reveal(At(300), At(299) - At(300));
    EXPECT_EQ(Rows(), Join({Ranks(295, 298), {"#299 YOU"}, {"#299"}, {"#300 YOU"}, Ranks(301, 305)}));
}

TEST_F(Leaderboard, TheBestScoreLabelShowsTheBestBeforeThisLevelAndTheScoresAreSavedAtOnce) {
    Reveal(1000, 800, 500);
    EXPECT_EQ(Board().ScoreText->Text(), "800");
    EXPECT_EQ(Board().MaxScoreText->Text(), "500") << "the best before this level, though this one beats it";
    EXPECT_EQ(LevelTests::SavedInt("playerTotalScore"), std::optional<int>(1800));
    EXPECT_EQ(LevelTests::SavedInt("playerMaxLevelScore"), std::optional<int>(800));
    EXPECT_EQ(LevelTests::SavedInt("playerInLevelScore"), std::optional<int>(0));
}

TEST_F(Leaderboard, TheSlideCountsTheScoreUpMovesTheListAndSettlesThePlayerInTheNewRow) {
    const int before = At(300);
    const int level = At(240) - At(300);
    Swishes();
    Reveal(before, level);
    ASSERT_TRUE(Board().Sliding());
    const Platform::Handle<LeaderBoardUser> oldRow = Board().oldUser;
    const Platform::Handle<LeaderBoardUser> newRow = Board().newUser;
    // Laid out, then the old row at the panel's origin.
    StepSeconds(0.3);
    EXPECT_NEAR(Board().ScrollPanel->LocalPosition().y, -oldRow->GetTransform().LocalPosition().y, 1e-3f);
    EXPECT_EQ(Swishes(), 0) << "the sound belongs to the list moving, not to the layout";
    // Half way through the count.
    StepSeconds(0.45 + 0.25 + 0.5);
    EXPECT_EQ(Swishes(), 1);
    const int shown = std::stoi(oldRow->Score->Text());
    EXPECT_GT(shown, before);
    EXPECT_LT(shown, before + level);
    // Part way through the slide, the rank lies between the two places.
    StepSeconds(0.5 + 0.5 + 1.5);
    const int rank = std::stoi(oldRow->ID->Text().substr(1));
    EXPECT_GT(rank, 240);
    EXPECT_LT(rank, 300);
    StepSeconds(4.0);
    EXPECT_FALSE(Board().Sliding());
    EXPECT_FALSE(oldRow) << "the old row goes at the end";
    ASSERT_TRUE(newRow);
    EXPECT_EQ(newRow->Placer->Parent(), &newRow->GetTransform());
    EXPECT_NEAR(newRow->Placer->LocalScale().x, 1.0f, 1e-6f);
    const auto* body = newRow->Placer->GetSceneObject().GetComponent<Platform::RectTransform>();
    const auto* frame = newRow->GetSceneObject().GetComponent<Platform::RectTransform>();
    ASSERT_TRUE(body && frame);
    EXPECT_NEAR(glm::distance(body->Size(), frame->Size()), 0.0f, 1e-3f) << "the body fills its new row";
    EXPECT_NEAR(glm::length(newRow->Placer->LocalPosition()), 0.0f, 1e-3f);
    // The lifted body, with its counted score and rank, now fills the new row.
    std::vector<std::string> texts;
    for (const auto* label : newRow->Placer->GetSceneObject().GetComponentsInChildren<Platform::TextLabel>())
        texts.push_back(label->Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"#240", "YOU", std::to_string(before + level)}));
    EXPECT_NEAR(Board().ScrollPanel->LocalPosition().y, -newRow->GetTransform().LocalPosition().y, 1e-3f);
}

TEST_F(Leaderboard, ASavedTotalThatIsNegativeOrAtThe32BitLimitNeitherCrashesNorWraps) {
    // A negative total reaches no generated score: the player starts last.
    Reveal(-5, 10);
    EXPECT_EQ(Board().OldUserRank, n - 1);
    // -5 + 10 gives 5, which beats the zeros but not the score at n - 25, so the player lands on
    // the first zero.
    EXPECT_EQ(Board().NewUserRank, n - 24);
    StepSeconds(8.0);
    EXPECT_EQ(Board().playerTotalScore->Value(), 5);

    // At the limit the total stays there.
    Reveal(INT_MAX, 1000);
    // Adding 1000 to 2147483647 in 32 bits could wrap to a negative total and drop the player to
    // the last place.
    EXPECT_EQ(Board().OldUserRank, 0);
    EXPECT_EQ(Board().NewUserRank, 0);
    EXPECT_EQ(Rows(), Join({{"#0 YOU"}, Ranks(1, 10)}));
    EXPECT_EQ(Board().playerTotalScore->Value(), INT_MAX);
    EXPECT_EQ(LevelTests::SavedInt("playerTotalScore"), std::optional<int>(INT_MAX));
    StepSeconds(1.0);
}

namespace {

// One body of the board as a player sees it: a row of the list the rows'
// window shows, or the player's body lifted out of its row.
struct Shown {
    float top = 0.0f, bottom = 0.0f;
    int rank = 0;
    std::string name;
    int score = 0;
};

Shown ShownBody(const Platform::Transform& placer) {
    const auto* rect = placer.GetSceneObject().GetComponent<Platform::RectTransform>();
    const Platform::LocalRect local = rect->GetRect();
    const auto text = [&](std::string_view child) {
        const Platform::Transform* label = placer.Find(child);
        return label ? label->GetSceneObject().GetComponent<Platform::TextLabel>()->Text() : std::string();
    };
    Shown body;
    body.top = placer.TransformPoint({0.0f, local.Max().y, 0.0f}).y;
    body.bottom = placer.TransformPoint({0.0f, local.min.y, 0.0f}).y;
    body.rank = std::stoi(text("Rank").substr(1));
    body.name = text("Name");
    body.score = std::stoi(text("Score"));
    return body;
}

}  // namespace

// Every frame of the slide, from the reveal until the body has settled, for
// short and long moves, a move cut in the middle and one to the top: the
// bodies shown, top to bottom, read as one table.
TEST_F(Leaderboard, EveryFrameOfTheSlideShowsOneConsistentTable) {
    struct Case {
        const char* what;
        int from, to;  // board indices; a new player's 0 ranks at N - 24
    };
    const Case cases[] = {{"one place", 300, 299},
                          {"fifty places, all shown", 250, 200},
                          {"sixty places, the middle cut", 300, 240},
                          {"a new player's first level", n - 24, n - 120},
                          {"to the top", 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = c.from == n - 24 ? 0 : At(c.from);
        const int after = At(c.to) + (c.to > 0 && At(c.to - 1) - At(c.to) > 1 ? 1 : 0);
        Reveal(before, after - before);
        ASSERT_EQ(Board().OldUserRank, c.from);
        ASSERT_EQ(Board().NewUserRank, c.to);
        const bool cut = c.from - c.to > 50;
        std::map<int, std::string> names;  // a rival's name by board index
        int lastRank = c.from, lastScore = before;
        for (int frame = 0; frame < 8 * 60 && Board().Sliding(); ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            Step();
            std::vector<Shown> shown;
            for (Platform::Transform* row : Board().ScrollPanel->Children()) {
                const auto* user = row->GetSceneObject().GetComponent<LeaderBoardUser>();
                if (!user || !row->GetSceneObject().ActiveSelf() || !user->Placer) continue;
                if (user->Placer->Parent() == row && user->Placer->GetSceneObject().ActiveInHierarchy())
                    shown.push_back(ShownBody(*user->Placer));
            }
            for (Platform::Transform* child : Board().GetTransform().Children())
                if (child->Name() == "Placer") shown.push_back(ShownBody(*child));
            std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.top > b.top; });
            // Half the window, at least, even at the top of the list.
            ASSERT_GT(shown.size(), 6u);

            const auto you = std::find_if(shown.begin(), shown.end(), [](const Shown& s) { return s.name == "YOU"; });
            ASSERT_NE(you, shown.end()) << "the player is on the board";
            EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const Shown& s) { return s.name == "YOU"; }), 1);
            // The player's score is one the shown rank holds, real and rising.
            EXPECT_GE(you->score, Score(you->rank)) << "#" << you->rank;
            if (you->rank > 0) {
                EXPECT_LT(you->score, Score(you->rank - 1)) << "#" << you->rank;
            }
            EXPECT_GE(you->score, lastScore);
            EXPECT_LE(you->score, after);
            EXPECT_LE(you->rank, lastRank) << "the rank only counts down";
            lastRank = you->rank;
            lastScore = you->score;

            const float rowHeight = shown.front().top - shown.front().bottom;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const Shown& s = shown[i];
                if (s.name != "YOU") {
                    // A rival above the player holds its index, one below
                    // is one place down, and keeps its name as it moves.
                    const int index = s.top > you->top ? s.rank : s.rank - 1;
                    EXPECT_EQ(s.score, Score(index)) << "#" << s.rank << " " << s.name;
                    const auto [known, added] = names.emplace(index, s.name);
                    EXPECT_EQ(known->second, s.name) << "the rival of index " << index << " changed its name";
                }
                if (i == 0) continue;
                const Shown& above = shown[i - 1];
                const bool acrossTheCut = cut && above.rank <= c.to + 25 && s.rank >= c.from - 24;
                if (!acrossTheCut) {
                    EXPECT_EQ(s.rank, above.rank + 1) << "#" << above.rank << " then #" << s.rank;
                }
                EXPECT_GT(s.rank, above.rank);
                EXPECT_LE(s.score, above.score) << "#" << above.rank << " then #" << s.rank;
                EXPECT_LT(above.bottom - s.top, 0.6f * rowHeight)
                    << "a hole between #" << above.rank << " and #" << s.rank;
            }
            // The busy note covers no body.
            if (Board().UpdatingPanel->ActiveInHierarchy()) {
                const auto* note = Board().UpdatingPanel->GetComponent<Platform::RectTransform>();
                const Platform::LocalRect local = note->GetRect();
                const float noteTop = note->GetTransform().TransformPoint({0.0f, local.Max().y, 0.0f}).y;
                for (const Shown& s : shown) EXPECT_LT(noteTop, s.bottom) << "the note on #" << s.rank;
            }
            if (HasFailure()) return;
        }
        EXPECT_FALSE(Board().Sliding());
        EXPECT_EQ(lastRank, c.to);
        EXPECT_EQ(lastScore, after);
    }
}
