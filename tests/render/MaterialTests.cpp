/*
 * Checks material parameters, the per-renderer material copies and the line renderer's index
 * checks. Parameters are stored under integer ids made from names, and the tests mix access by id
 * and by name to show that both reach the same value. A MeshRenderer draws its shared material
 * until GetMaterial gives it a copy, after which changes stay with that renderer.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/runtime/Runtime.h"

using namespace Platform;

TEST(MaterialProperty, IdsAreLookedUpOnceAndStayTheSame) {
    const int reveal = MaterialProperty::Id("_Reveal");
    EXPECT_EQ(MaterialProperty::Id("_Reveal"), reveal);
    EXPECT_NE(MaterialProperty::Id("_TopPos"), reveal);
    EXPECT_EQ(MaterialProperty::Name(reveal), "_Reveal");
    // An id that was never handed out is answered with an empty name and does not fail.
    EXPECT_EQ(MaterialProperty::Name(-1), "");
}

TEST(MeshRenderer, EachRendererChangesOnlyItsOwnMaterialInstance) {
    static const int reveal = MaterialProperty::Id("_Reveal");
    static const int topPos = MaterialProperty::Id("_TopPos");
    Runtime runtime;
    Material shared;
    shared.SetName("Tornado");
    shared.SetFloat(reveal, 1.0f);
    auto& first = runtime.CreateObject("body 1").AddComponent<MeshRenderer>();
    auto& second = runtime.CreateObject("body 2").AddComponent<MeshRenderer>();
    first.SetSharedMaterial(&shared);
    second.SetSharedMaterial(&shared);
    // Must run before second.GetMaterial() is called, because that call alone would switch it to
    // its own copy.
    EXPECT_EQ(second.DrawnMaterial(), &shared) << "the shared material until an own copy is asked for";

    // The first call makes the copy, taking over the values the shared material has at that
    // moment; later calls return the same object.
    Material& own = first.GetMaterial();
    own.SetFloat(reveal, 0.25f);
    own.SetVector(topPos, {1, 2, 3, 0});
    EXPECT_EQ(&first.GetMaterial(), &own) << "made once";
    EXPECT_EQ(first.DrawnMaterial(), &own);
    EXPECT_EQ(own.Name(), "Tornado (Instance)");
    EXPECT_EQ(first.GetMaterial().GetFloat(reveal), 0.25f);
    // This makes the second renderer's copy only now, after the first was changed. Reading 1.0
    // shows that it was copied from the untouched shared material.
    EXPECT_EQ(second.GetMaterial().GetFloat(reveal), 1.0f);
    EXPECT_EQ(shared.GetFloat(reveal), 1.0f);
    EXPECT_FALSE(shared.HasVector(topPos));
    EXPECT_EQ(own.GetVector("_TopPos"), glm::vec4(1, 2, 3, 0));
}

TEST(Material, UnsetParametersReadAsZeroAndColoursAsWhite) {
    Material material;
    EXPECT_EQ(material.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(material.GetVector("_Missing"), glm::vec4(0.0f));
    EXPECT_EQ(material.GetColor("_Missing"), glm::vec4(1.0f));
    material.SetColor("_Color", {1, 0, 0, 0.5f});
    EXPECT_TRUE(material.HasColor(MaterialProperty::Id("_Color")));
    EXPECT_EQ(material.GetColor("_Color"), glm::vec4(1, 0, 0, 0.5f));
    // One entry, although "_Missing" was read as a colour above: reading an unset parameter does
    // not add it.
    ASSERT_EQ(material.Colors().size(), 1u);
    EXPECT_EQ(material.Colors()[0].name, "_Color");
}

TEST(LineRenderer, PointsAreCheckedByIndex) {
    Runtime runtime;
    auto& road = runtime.CreateObject("road").AddComponent<LineRenderer>();
    road.SetPositionCount(2);
    road.SetPosition(0, {0, 0.5f, 0});
    road.SetPosition(1, {3, 0.5f, 4});
    EXPECT_EQ(road.GetPosition(1), glm::vec3(3, 0.5f, 4));
    // A try block instead of EXPECT_THROW, so that the message can be checked: it names the
    // object, the index and the count. With two points the valid indices are 0 and 1.
    try {
        road.SetPosition(2, {});
        FAIL() << "no point 2";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "line renderer on \"road\": point 2 of 2");
    }
    EXPECT_THROW(road.GetPosition(-1), std::out_of_range);
    // Disabling only stops the renderer being enabled; its points are kept.
    road.SetEnabled(false);
    EXPECT_FALSE(road.Enabled());
    EXPECT_EQ(road.PositionCount(), 2);
}
