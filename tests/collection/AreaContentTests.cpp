/*
 * Loads the shipped content and checks six areas, three of the city and three of the desert, one
 * at a time. Each is instantiated in a runtime of its own, looked at while its props are still
 * frozen, and then set up through InitLevel. After that come the props' size classes, the ground
 * and spacing around them, and the goal. The manager's static instance is shared between the
 * rounds, so each round clears it at its end.
 */
#include <array>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/collection/CollectionFixture.h"

namespace {

// As a level designer looks at an area: a visible ground whose top is the
// physics ground plane (height 0) under every prop, and room around each
// prop to drive into it alone.
void ExpectGroundUnderSpreadProps(const BrezzoSubLevelManager& subLevel, const CollectableManager& area) {
    // One mesh has to lie under the whole set of props by itself; several that cover a part each
    // do not count.
    bool grounded = false;
    for (const Platform::MeshFilter* filter :
         subLevel.GetSceneObject().GetComponentsInChildren<Platform::MeshFilter>()) {
        // Props carry meshes too and are passed over, as is anything without a renderer or a mesh,
        // since a player would not see it as ground.
        if (filter->GetComponent<Collectable>() || !filter->GetComponent<Platform::MeshRenderer>() ||
            !filter->GetMesh())
            continue;
        // The box starts inside out, so the first vertex sets both corners. A mesh with no
        // vertices keeps high.y at -1e9 and fails the height test below.
        glm::vec3 low(1e9f), high(-1e9f);
        for (const glm::vec3& vertex : filter->GetMesh()->Vertices()) {
            const glm::vec3 world = filter->GetTransform().TransformPoint(vertex);
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
        // Only the top of the box has to be at height 0, so a thick slab passes as well as a flat
        // plane.
        bool covers = std::abs(high.y) < 1e-3f;
        for (const auto& prop : area.Collectables()) {
            const glm::vec3 at = prop->GetTransform().Position();
            covers = covers && at.x > low.x && at.x < high.x && at.z > low.z && at.z < high.z;
        }
        grounded = grounded || covers;
    }
    EXPECT_TRUE(grounded) << "no visible ground at height 0 under all the props";

    const auto& props = area.Collectables();
    for (std::size_t i = 0; i < props.size(); ++i)
        for (std::size_t j = i + 1; j < props.size(); ++j) {
            const glm::vec3 a = props[i]->GetTransform().Position(), b = props[j]->GetTransform().Position();
            // Half diagonals of the two boxes, and a unit of room between them.
            const float room =
                1.0f + 0.71f * (props[i]->GetTransform().LocalScale().x + props[j]->GetTransform().LocalScale().x);
            // Measured on the ground plane, leaving height out. Two props of scale 1 need 1 + 0.71
            // * 2 = 2.42 units between their centres, 0.71 being about half the diagonal of a unit
            // square.
            EXPECT_GE(glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), room)
                << "props " << i << " and " << j << " crowd each other";
        }
}

// Every area the game ships: its set-up starts the registry of its props,
// which come in all three size classes.
TEST(AreaContent, EverySubLevelSetsUpItsPropsOfAllThreeClasses) {
    RegisterGameTypes();
    CollectionTests::TempDirectory saves;
    Platform::ContentLibrary library(std::filesystem::path(BREZZO_SOURCE_DIR) / "content");
    ASSERT_TRUE(library.Problems().empty());
    for (const char* path : {"sublevels/city/City1", "sublevels/city/City2", "sublevels/city/City3",
                             "sublevels/desert/Desert1", "sublevels/desert/Desert2", "sublevels/desert/Desert3"}) {
        SCOPED_TRACE(path);
        // A new runtime for each area, so objects of the one before can't take part in this one's
        // checks.
        Platform::Runtime runtime(saves.Path());
        auto& subLevel =
            Platform::Instantiate(Platform::TemplateRef<BrezzoSubLevelManager>(library.FindTemplate(path)));
        ASSERT_TRUE(subLevel.collectableManager);
        CollectableManager& area = *subLevel.collectableManager;
        for (const auto& prop : area.Collectables()) EXPECT_TRUE(prop->rb->IsKinematic()) << "frozen until set-up";
        subLevel.InitLevel();
        EXPECT_EQ(CollectableManager::instance.Get(), &area);
        // Indexed by class, with slot 0 left unused. The two ASSERTs in the loop keep the index
        // within 1 to 3 before it is used.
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
        ExpectGroundUnderSpreadProps(subLevel, area);
        runtime.Step(0.02f);
        // Whole number arithmetic that rounds down: 50 props give 4750 / 100, a goal of 47.
        EXPECT_EQ(area.EndLevelConditionAmount(), static_cast<int>(area.Collectables().size()) * 95 / 100);
        // The instance still refers to this round's manager, whose runtime ends with the loop
        // body.
        CollectableManager::instance.Reset();
    }
}

}  // namespace
