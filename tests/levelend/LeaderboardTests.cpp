#include <gtest/gtest.h>

#include <climits>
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
    EXPECT_EQ(Rows(), Join({Ranks(146, 149), {"#150 YOU"}, Ranks(151, 199), {"#200 YOU"}, Ranks(200, 204)}));
}

TEST_F(Leaderboard, AMoveOfSixtyPlacesShows24RowsBelowTheNewPlaceThenThe24AboveTheOldOne) {
    Reveal(At(300), At(240) - At(300));
    EXPECT_EQ(Board().OldUserRank, 300);
    EXPECT_EQ(Board().NewUserRank, 240);
    EXPECT_EQ(Rows(),
              Join({Ranks(236, 239), {"#240 YOU"}, Ranks(241, 264), Ranks(276, 299), {"#300 YOU"}, Ranks(300, 304)}));
    // Only the rows inside the board's window show; the list stays whole.
    StepSeconds(0.8);
    int shown = 0;
    for (const auto& row : Board()._userspool)
        if (row->Placer && row->Placer->GetSceneObject().ActiveSelf()) ++shown;
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 20);
    EXPECT_EQ(Board()._userspool.size(), 59u);
}

TEST_F(Leaderboard, AMoveOfOnePlaceShowsNoRowsBetweenThePlayersTwoRows) {
    Reveal(At(300), At(299) - At(300));
    EXPECT_EQ(Rows(), Join({Ranks(295, 298), {"#299 YOU"}, {"#300 YOU"}, Ranks(300, 304)}));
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
    EXPECT_EQ(Board().NewUserRank, n - 24);
    StepSeconds(8.0);
    EXPECT_EQ(Board().playerTotalScore->Value(), 5);

    // At the limit the total stays there.
    Reveal(INT_MAX, 1000);
    EXPECT_EQ(Board().OldUserRank, 0);
    EXPECT_EQ(Board().NewUserRank, 0);
    EXPECT_EQ(Rows(), Join({{"#0 YOU"}, Ranks(1, 10)}));
    EXPECT_EQ(Board().playerTotalScore->Value(), INT_MAX);
    EXPECT_EQ(LevelTests::SavedInt("playerTotalScore"), std::optional<int>(INT_MAX));
    StepSeconds(1.0);
}
