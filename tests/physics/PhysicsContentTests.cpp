/*
 * Builds physics components from JSON fields through the type registry and checks both the values
 * they end up with and the complaints about bad ones. Read finds a kind's type info, adds the
 * component to an object and lets the type info fill in its fields. What it finds wrong gathers in
 * one list per test, which the tests inspect afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "tests/physics/PhysicsFixture.h"

using namespace Platform;

namespace {
class PhysicsContent : public PhysicsTest {
protected:
    // GoogleTest makes a new fixture for each test, so the kinds are registered before any Read
    // looks one up.
    PhysicsContent() { RegisterPhysicsTypes(); }

    // Builds a component of the registered kind from fields as a scene file
    // gives them, before the object wakes (as loading does).
    Component& Read(SceneObject& object, const std::string& kind, const nlohmann::json& fields) {
        const TypeInfo* info = TypeRegistry::Instance().Find(kind);
        EXPECT_NE(info, nullptr) << kind;
        Runtime::ConstructionScope scope(runtime);
        Component& component = object.AddComponent(info->makeComponent());
        // The context reports into the fixture's list, so problems from several Read calls pile up
        // in call order.
        ReadContext context(nullptr, "scenes/Test.json", problems);
        info->ReadFields(fields, info->self(component), context);
        return component;
    }

    std::vector<ContentProblem> problems;
};
}  // namespace

TEST_F(PhysicsContent, LevelDataBuildsBodiesAndVolumes) {
    SceneObject& crate = Object("crate", {0, 4, 0});
    auto& body = dynamic_cast<RigidBody&>(
        Read(crate, "RigidBody", {{"mass", 60.0}, {"drag", 4.0}, {"useGravity", true}, {"isKinematic", false}}));
    auto& box = dynamic_cast<BoxCollider&>(Read(crate, "BoxCollider", {{"size", {1, 2, 1}}, {"center", {0, 0, 0}}}));
    SceneObject& zone = Object("zone", {5, 0, 0});
    auto& capsule = dynamic_cast<CapsuleCollider&>(
        Read(zone, "CapsuleCollider", {{"radius", 1.0}, {"height", 4.0}, {"direction", "Z"}, {"isTrigger", true}}));
    auto& mesh =
        dynamic_cast<MeshCollider&>(Read(zone, "MeshCollider", {{"vertices", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}}));
    ASSERT_TRUE(problems.empty()) << problems[0].ToString();

    EXPECT_EQ(body.Mass(), 60.0f);
    EXPECT_EQ(body.Drag(), 4.0f);
    EXPECT_EQ(box.Size(), glm::vec3(1, 2, 1));
    EXPECT_TRUE(capsule.IsTrigger());
    EXPECT_EQ(capsule.Direction(), CapsuleCollider::Axis::Z);
    EXPECT_EQ(mesh.Vertices().size(), 3u);
    // What the data set is what the world simulates.
    StepPhysics(150);
    // The box is 2 high, so its centre rests at 1; a size left at 1 would give 0.5. Drag 4 limits
    // the fall to about 9.81 / 4 = 2.45 units a second, so 3 units fit well within the 3 seconds.
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsContent, ValuesABodyCannotUseAreReportedWithTheirField) {
    SceneObject& object = Object("bad", {0, 4, 0});
    Read(object, "RigidBody", {{"mass", 0.0}, {"drag", -1.0}});
    Read(object, "SphereCollider", {{"radius", -0.5}});
    Read(object, "BoxCollider", {{"size", {1, -1, 1}}});
    const std::vector<std::string> fields = {"mass", "drag", "radius", "size"};
    // One problem for each bad value, in reading order; the equal count also keeps the indexing
    // below in range.
    ASSERT_EQ(problems.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_NE(problems[i].path.find(fields[i]), std::string::npos) << problems[i].ToString();
        EXPECT_EQ(problems[i].file, "scenes/Test.json");
    }
}
