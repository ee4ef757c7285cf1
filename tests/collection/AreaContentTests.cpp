#include <array>
#include <string>

#include <gtest/gtest.h>

#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/RigidBody.h"
#include "tests/collection/CollectionFixture.h"

namespace {

// Every area the game ships: its set-up starts the registry of its props,
// which come in all three size classes.
TEST(AreaContent, EverySubLevelSetsUpItsPropsOfAllThreeClasses) {
    RegisterGameTypes();
    CollectionTests::TempDirectory saves;
    Platform::ContentLibrary library(std::filesystem::path(BREZZO_SOURCE_DIR) / "content");
    ASSERT_TRUE(library.Problems().empty());
    for (const char* path : {"sublevels/city/City1", "sublevels/city/City2", "sublevels/desert/Desert1",
                             "sublevels/desert/Desert2"}) {
        SCOPED_TRACE(path);
        Platform::Runtime runtime(saves.Path());
        auto& subLevel = Platform::Instantiate(Platform::TemplateRef<BrezzoSubLevelManager>(library.FindTemplate(path)));
        ASSERT_TRUE(subLevel.collectableManager);
        CollectableManager& area = *subLevel.collectableManager;
        for (const auto& prop : area.Collectables()) EXPECT_TRUE(prop->rb->IsKinematic()) << "frozen until set-up";
        subLevel.InitLevel();
        EXPECT_EQ(CollectableManager::instance.Get(), &area);
        std::array<int, 4> perClass{};
        for (const auto& prop : area.Collectables()) {
            ASSERT_GE(prop->sizeIndex, 1);
            ASSERT_LE(prop->sizeIndex, 3);
            ++perClass[static_cast<std::size_t>(prop->sizeIndex)];
            EXPECT_FALSE(prop->rb->IsKinematic());
        }
        EXPECT_GT(perClass[1], 0);
        EXPECT_GT(perClass[2], 0);
        EXPECT_GT(perClass[3], 0);
        runtime.Step(0.02f);
        EXPECT_EQ(area.EndLevelConditionAmount(), static_cast<int>(area.Collectables().size()) * 95 / 100);
        CollectableManager::instance.Reset();
    }
}

}  // namespace
