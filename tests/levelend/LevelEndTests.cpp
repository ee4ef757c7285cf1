#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/levelend/LevelEndAcrossManager.h"
#include "game/levelend/LevelEndManager.h"
#include "platform/render/Model.h"
#include "platform/render/ModelRenderer.h"
#include "platform/runtime/SceneObject.h"
#include "tests/levelend/LevelEndGame.h"

using namespace LevelEndTests;

// The level end of the first area of the game's own content, on the real
// runtime: the goal brings out the letters, each letter that reaches the
// tornado builds a segment, the last one starts the drive.

TEST_F(LevelEndGame, TheLettersStayHiddenUntilTheGoalAndShowOnceItIsReached) {
    Start();
    ASSERT_EQ(letters.size(), 3u);
    ASSERT_GE(segments.size(), letters.size());
    for (const auto& letter : letters) EXPECT_FALSE(letter->GetSceneObject().ActiveInHierarchy());
    for (std::size_t k = 0; k < segments.size(); ++k) EXPECT_FALSE(SegmentShown(k));

    ReachGoal();
    EXPECT_GE(Manager().progressBarStep->Value(), CollectableManager::instance->EndLevelConditionAmount());
    for (const auto& letter : letters) EXPECT_TRUE(letter->GetSceneObject().ActiveInHierarchy());
    // Every removal past the goal asks again; the letters stay as they are.
    Manager().SpawnNextLevelLetters();
    for (const auto& letter : letters) EXPECT_TRUE(letter->GetSceneObject().ActiveInHierarchy());
}

// A player reads the word: each letter's tile shows its own letter on the
// side towards the camera (behind the tornado, towards -z), not a bare tile.
TEST_F(LevelEndGame, EachLetterShowsItsOwnLetterTowardsTheCamera) {
    Start();
    std::vector<std::vector<glm::vec3>> glyphs;
    for (const auto& letter : letters) {
        std::vector<glm::vec3> facing;
        for (const Platform::ModelRenderer* renderer :
             letter->GetSceneObject().GetComponentsInChildren<Platform::ModelRenderer>(true))
            if (const Platform::Model* model = renderer->GetModel())
                for (const Platform::ModelPart& part : model->Parts())
                    if (part.position.z < -0.5f) facing.push_back(part.position);
        EXPECT_FALSE(facing.empty()) << letter->GetSceneObject().Name() << " shows no letter";
        for (const std::vector<glm::vec3>& other : glyphs)
            EXPECT_NE(facing, other) << letter->GetSceneObject().Name() << " looks like another letter";
        glyphs.push_back(std::move(facing));
    }
}

TEST_F(LevelEndGame, LettersTakenInAnyOrderBuildTheSegmentsInListOrder) {
    Start();
    ReachGoal();
    const glm::vec3 start = segments[0]->LocalScale();
    EXPECT_LT(start.x, 1.0f) << "segments start small";
    // The last letter first, then the first, then the middle one.
    const std::vector<std::size_t> order = {2, 0, 1};
    for (std::size_t n = 0; n < order.size(); ++n) {
        Collectable& letter = *letters[order[n]];
        Arrives(letter);
        EXPECT_EQ(Across().bridgePartCounter, static_cast<int>(n + 1));
        StepSeconds(1.3);
        EXPECT_TRUE(SegmentShown(n)) << "letter " << order[n] << " builds segment " << n;
        for (std::size_t later = n + 1; later < segments.size(); ++later) EXPECT_FALSE(SegmentShown(later));
        EXPECT_NEAR(glm::distance(segments[n]->LocalScale(), glm::vec3(1.0f)), 0.0f, 1e-4f);
        // The letter went to its segment and shrank away; it stays in the scene.
        EXPECT_NEAR(glm::distance(letter.GetTransform().Position(), segments[n]->Position()), 0.0f, 1e-3f);
        StepSeconds(0.25);
        EXPECT_NEAR(letter.GetTransform().LocalScale().x, 0.0f, 1e-4f);
        EXPECT_TRUE(letter.GetSceneObject().ActiveInHierarchy());
    }
}

TEST_F(LevelEndGame, TheDriveStartsOnePointTwoSecondsAfterTheThirdLetterArrivedWhileItStillShrinks) {
    Start();
    ReachGoal();
    Arrives(*letters[0]);
    Arrives(*letters[1]);
    StepSeconds(2.0);
    ASSERT_FALSE(Driving());
    Arrives(*letters[2]);
    const double arrived = Now();
    while (!Driving() && Now() - arrived < 3.0) Step();
    // 1.0 s of flight and 0.2 s of growth, to the frame.
    EXPECT_GE(Now() - arrived, 1.2 - 1e-6);
    EXPECT_LE(Now() - arrived, 1.2 + 2 * frameTime);
    EXPECT_TRUE(Manager().letters.empty());
    Step();
    EXPECT_TRUE(Driving());
    const float scale = letters[2]->GetTransform().LocalScale().x;
    EXPECT_GT(scale, 0.0f) << "the last letter is still shrinking when the drive starts";
    EXPECT_LT(scale, 1.0f);
}

TEST_F(LevelEndGame, ALetterTakenWhileThePreviousOneFliesDrawsTheNextSegmentAtOnce) {
    Start();
    ReachGoal();
    Arrives(*letters[1]);
    const double first = Now();
    StepSeconds(0.5);
    Arrives(*letters[0]);
    const double second = Now();
    EXPECT_EQ(Across().bridgePartCounter, 2) << "the second letter keeps the index it drew";
    const auto shownAt = [&](std::size_t k) {
        while (!SegmentShown(k) && Now() - first < 3.0) Step();
        return Now();
    };
    const double one = shownAt(0) - first;
    const double two = shownAt(1) - second;
    EXPECT_NEAR(one, 1.0, 2 * frameTime);
    EXPECT_NEAR(two, 1.0, 2 * frameTime);
}

TEST_F(LevelEndGame, AfterTheDriveTheProgressIsZeroAndSavedBeforeTheWinEventGoesOut) {
    Start();
    ReachGoal();
    ASSERT_GT(Manager().progressBarStep->Value(), 0);
    Nolvo::Cref::CrefEvent& win = run->Asset<Nolvo::Cref::CrefEvent>("Cref/Events/BZ_showWinPanel");
    // What the win event's listeners find when it goes out.
    struct Probe {
        Nolvo::Cref::CrefINT* progress = nullptr;
        int raised = 0;
        int value = -1;
        std::optional<int> saved;
        void Seen() {
            ++raised;
            value = progress->Value();
            saved = LevelTests::SavedInt(progress->Id);
        }
    } seen;
    seen.progress = Manager().progressBarStep.Get();
    win.AddEvent({seen, &Probe::Seen});
    for (const auto& letter : letters) Arrives(*letter);
    StepSeconds(10.0);
    win.RemoveEvent({seen, &Probe::Seen});
    EXPECT_EQ(seen.raised, 1);
    EXPECT_EQ(seen.value, 0);
    EXPECT_EQ(seen.saved, std::optional<int>(0));
}
