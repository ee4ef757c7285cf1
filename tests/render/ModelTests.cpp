// Models put together from coloured solids, as level data writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/Model.h"
#include "platform/render/RenderTypes.h"

using namespace Platform;

namespace {
// Starts inside out, so that the first vertex sets both corners. With no vertices, min stays above
// max.
struct Bounds {
    glm::vec3 min{1e9f}, max{-1e9f};
};

// Works on each axis by itself, so a corner of the result need not be a vertex: a cone's box has
// corners that the cone never reaches.
Bounds BoundsOf(const std::vector<ModelVertex>& vertices) {
    Bounds b;
    for (const ModelVertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// Fills `model` by way of the type registry, so the types have to be registered before Find looks
// up "Model". Tests call this several times, which repeats the registration. Faults in the content
// come back as a list, but `fields` itself must be well-formed JSON, as parse throws otherwise.
std::vector<ContentProblem> ReadModel(Model& model, const char* fields) {
    RegisterRenderTypes();
    std::vector<ContentProblem> problems;
    // This path names no file that has to exist; it is what a problem's ToString() gives as its
    // source.
    ReadContext context(nullptr, "assets/Models/Test.json", problems);
    TypeRegistry::Instance().Find("Model")->ReadFields(nlohmann::json::parse(fields), &model, context);
    return problems;
}

void ExpectNear(const glm::vec3& found, const glm::vec3& expected) {
    EXPECT_NEAR(found.x, expected.x, 1e-4f);
    EXPECT_NEAR(found.y, expected.y, 1e-4f);
    EXPECT_NEAR(found.z, expected.z, 1e-4f);
}
}  // namespace

// Every solid fills the box of its size about its position, is closed and
// shows its outside: each triangle's normal points away from the middle, so
// the sun lights the faces it should and shadows fall the right way.
TEST(Model, EverySolidFillsItsBoxWithItsFacesOutwards) {
    const struct {
        PrimitiveShape shape;
        float top;
    } cases[] = {{PrimitiveShape::Box, 1.0f},  {PrimitiveShape::Cylinder, 1.0f}, {PrimitiveShape::Cylinder, 0.5f},
                 {PrimitiveShape::Cone, 1.0f}, {PrimitiveShape::Sphere, 1.0f},   {PrimitiveShape::Prism, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        // The shape alone would not tell the two cylinder cases apart.
        SCOPED_TRACE(c.top);
        Model model;
        ModelPart part;
        part.shape = c.shape;
        part.position = {1.0f, 2.0f, -3.0f};
        // Three different sizes, so that swapped axes show in the bounds.
        part.size = {2.0f, 4.0f, 1.0f};
        part.top = c.top;
        part.color = Color(0.2f, 0.4f, 0.6f, 1.0f);
        model.SetParts({part});
        const std::vector<ModelVertex> vertices = BuildModelTriangles(model);
        ASSERT_FALSE(vertices.empty());
        ASSERT_EQ(vertices.size() % 3, 0u);
        const Bounds bounds = BoundsOf(vertices);
        // Position plus and minus half the size: x 1 ± 1, y 2 ± 2, z -3 ± 0.5. A cylinder with a
        // top of 0.5 has to fill the same box.
        ExpectNear(bounds.min, {0.0f, 0.0f, -3.5f});
        ExpectNear(bounds.max, {2.0f, 4.0f, -2.5f});
        // The middle of the box on the axis, inside every one of these solids.
        const glm::vec3 inside(1.0f, 1.0f, -3.0f);
        // Three vertices in a row make a triangle; there is no index list.
        for (std::size_t t = 0; t < vertices.size(); t += 3) {
            const glm::vec3 centre =
                (vertices[t].position + vertices[t + 1].position + vertices[t + 2].position) / 3.0f;
            // Positive when the normal points the same way as the line from the inside point to
            // the triangle. On the box's top face that line rises by 4 - 1 = 3 and the normal is
            // (0, 1, 0), which gives 3. The first vertex's normal speaks for the triangle.
            EXPECT_GT(glm::dot(vertices[t].normal, centre - inside), 0.0f) << "triangle " << t / 3 << " faces in";
            EXPECT_NEAR(glm::length(vertices[t].normal), 1.0f, 1e-4f);
        }
        EXPECT_TRUE(std::all_of(vertices.begin(), vertices.end(),
                                [](const ModelVertex& v) { return v.color == glm::vec4(0.2f, 0.4f, 0.6f, 1.0f); }));
    }
}

TEST(Model, PartsAreTurnedAndPlacedAsLevelDataSays) {
    Model model;
    const auto problems = ReadModel(model, R"({"parts": [
        {"shape": "Box", "size": [4, 1, 1], "color": "#FF0000"},
        {"shape": "Cylinder", "position": [0, 3, 0], "rotation": [0, 0, 90], "size": [1, 2, 1], "color": [0, 0, 1]}
    ]})");
    // The streamed text is evaluated just when the check fails, and then problems[0] exists.
    ASSERT_TRUE(problems.empty()) << problems[0].ToString();
    ASSERT_EQ(model.Parts().size(), 2u);
    std::vector<ModelVertex> vertices = BuildModelTriangles(model);
    std::vector<ModelVertex> red, blue;
    // The red channel is 1 in one part and 0 in the other, which tells their vertices apart in the
    // joined list.
    for (const ModelVertex& v : vertices) (v.color.r > 0.5f ? red : blue).push_back(v);
    EXPECT_EQ(red.size(), 36u);  // six faces of two triangles
    // The box gives no position and is expected about the origin: half of 4 x 1 x 1 is 2, 0.5,
    // 0.5.
    ExpectNear(BoundsOf(red).max, {2.0f, 0.5f, 0.5f});
    // Turned a quarter about z, the upright cylinder lies along x.
    const Bounds lying = BoundsOf(blue);
    // The turn swaps the extents in x and y: the height of 2 becomes x 0 ± 1, and the width of 1
    // becomes y 3 ± 0.5.
    ExpectNear(lying.min, {-1.0f, 2.5f, -0.5f});
    ExpectNear(lying.max, {1.0f, 3.5f, 0.5f});
}

TEST(Model, BadPartsAreReportedByNumber) {
    Model model;
    auto problems = ReadModel(model, R"({"parts": [
        {"shape": "Box", "size": [1, 1, 1]},
        {"shape": "Cone", "size": [1, 0, 1]},
        {"shape": "Cylinder", "top": -1}
    ]})");
    // Parts count from 0, so the good box is part 0. One bad part does not hide the next, and the
    // cylinder without a size is faulted for its top alone.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].message.find("part 1 has a size of 1 x 0 x 1"), std::string::npos) << problems[0].ToString();
    EXPECT_NE(problems[1].message.find("part 2 has a top of -1"), std::string::npos) << problems[1].ToString();
    EXPECT_NE(problems[0].ToString().find("assets/Models/Test.json"), std::string::npos) << problems[0].ToString();

    problems = ReadModel(model, R"({"parts": [{"shape": "Pyramid"}]})");
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].ToString().find("Pyramid"), std::string::npos) << problems[0].ToString();

    // An empty list is a problem of its own, not a model with nothing to draw.
    problems = ReadModel(model, R"({"parts": []})");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("at least one part"), std::string::npos) << problems[0].ToString();
}
