// The render model's fields as level data sets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowBody.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTypes.h"
#include "platform/runtime/Runtime.h"

using namespace Platform;

namespace {
// Fixture that feeds JSON text to a registered kind's field reader. The object travels as a void
// pointer, so the kind named in a test must be the object's real type; nothing here checks that.
class RenderContent : public ::testing::Test {
protected:
    // Find looks kinds up by name, so they must be registered before a test body runs. gtest
    // builds the fixture anew for each test, so registration also repeats across tests in one
    // process.
    RenderContent() {
        RegisterRenderTypes();
        RegisterRenderTypes();  // a second time changes nothing
    }

    // Reads `fields` into `object` as its kind `kindName`; returns the problems.
    std::vector<ContentProblem> Read(const char* kindName, void* object, const char* fields) {
        std::vector<ContentProblem> problems;
        ReadContext context(nullptr, "scenes/Test.json", problems);
        const TypeInfo* kind = TypeRegistry::Instance().Find(kindName);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is noted
        // here and the next line guards the null. An unknown kind then returns an empty list, but
        // the test has already failed.
        EXPECT_NE(kind, nullptr) << kindName;
        if (kind) kind->ReadFields(nlohmann::json::parse(fields), object, context);
        return problems;
    }

    Runtime runtime;
};

std::string Messages(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const ContentProblem& problem : problems) text += problem.ToString() + "\n";
    return text;
}
}  // namespace

TEST_F(RenderContent, CamerasAndFollowBodiesTakeTheirFieldsFromLevelData) {
    auto& camera = runtime.CreateObject("Effects Camera").AddComponent<Camera>();
    auto problems = Read("Camera", &camera, R"({"fieldOfView": 40, "kind": "Overlay", "nearClipPlane": 0.1})");
    EXPECT_TRUE(problems.empty()) << Messages(problems);
    EXPECT_EQ(camera.FieldOfView(), 40.0f);
    EXPECT_EQ(camera.Kind(), CameraKind::Overlay);
    // 40 is exact as a float, but 0.1 is not, so this check allows for rounding.
    EXPECT_FLOAT_EQ(camera.NearClipPlane(), 0.1f);

    auto& body = runtime.CreateObject("Game Camera").AddComponent<FollowBody>();
    problems = Read("FollowBody", &body, R"({"followOffset": [0, 12, -9], "damping": [0.5, 0.5, 1]})");
    EXPECT_TRUE(problems.empty()) << Messages(problems);
    EXPECT_EQ(body.FollowOffset(), glm::vec3(0, 12, -9));
    EXPECT_EQ(body.Damping(), glm::vec3(0.5f, 0.5f, 1.0f));
}

TEST_F(RenderContent, BadValuesAreReportedByField) {
    auto& camera = runtime.CreateObject("Main Camera").AddComponent<Camera>();
    // The 0 is wrong by itself, the 0.2 only against a near plane this JSON does not set.
    // Expecting both shows that the first problem does not stop the reading.
    auto problems = Read("Camera", &camera, R"({"fieldOfView": 0, "farClipPlane": 0.2})");
    ASSERT_EQ(problems.size(), 2u) << Messages(problems);
    EXPECT_NE(problems[0].message.find("between 0 and 180"), std::string::npos) << Messages(problems);
    EXPECT_NE(problems[1].message.find("beyond nearClipPlane"), std::string::npos) << Messages(problems);

    Mesh mesh;
    // Three vertices allow the indices 0 to 2. Entries count from zero, so entry 2 is the last
    // one, and its 3 is one too far.
    problems = Read("Mesh", &mesh, R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 3]})");
    ASSERT_EQ(problems.size(), 1u) << Messages(problems);
    EXPECT_NE(problems[0].ToString().find("triangles"), std::string::npos) << Messages(problems);
    EXPECT_NE(problems[0].message.find("entry 2 is 3, but there are 3 vertices"), std::string::npos)
        << Messages(problems);

    // Two indices cannot make up triples. Further problems may follow the first, so the count is
    // left open.
    problems = Read("Mesh", &mesh, R"({"triangles": [0, 1]})");
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].message.find("not a whole number of triangles"), std::string::npos) << Messages(problems);
}

TEST_F(RenderContent, MaterialParametersNamedInLevelDataAreFoundById) {
    Material material;
    const auto problems = Read("Material", &material, R"({
        "shader": "Tornado",
        "floats": [{"name": "_Reveal", "value": 0.5}],
        "vectors": [{"name": "_TopPos", "value": [0, 3, 0, 0]}],
        "colors": [{"name": "_Color", "value": [1, 0.5, 0, 1]}]
    })");
    EXPECT_TRUE(problems.empty()) << Messages(problems);
    EXPECT_EQ(material.Shader(), "Tornado");
    // The reader got the name as text and the getter takes an id, so this holds only if equal
    // names give equal ids.
    EXPECT_EQ(material.GetFloat(MaterialProperty::Id("_Reveal")), 0.5f);
    EXPECT_EQ(material.GetVector(MaterialProperty::Id("_TopPos")), glm::vec4(0, 3, 0, 0));
    EXPECT_EQ(material.GetColor(MaterialProperty::Id("_Color")), glm::vec4(1, 0.5f, 0, 1));
}
