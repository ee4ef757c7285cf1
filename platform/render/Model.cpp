/*
 * Turns a model's parts into one list of coloured, flat-shaded triangles. BuildModelTriangles
 * makes a PartBuilder for each part, and a shape function feeds it corners in a unit cube, which
 * it scales, turns, moves and appends to the common output. Corners must be given
 * counter-clockwise as seen from outside, because the normal comes from their order.
 */
#include "platform/render/Model.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Platform {

namespace {
// Enough sides that a can reads as round, few enough that a town of them
// stays cheap to draw and to shadow.
constexpr int roundSides = 12;
constexpr int sphereRings = 6;

class PartBuilder {
public:
    PartBuilder(const ModelPart& part, std::vector<ModelVertex>& out)
        : _place(glm::translate(glm::mat4(1.0f), part.position) * glm::mat4_cast(part.rotation)),
          _half(part.size * 0.5f),
          _color(part.color.ToVec4()),
          _out(out) {}

    // Corners in the unit cube [-1, 1]^3, scaled by the part's half size.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const glm::vec3 pa = Place(a), pb = Place(b), pc = Place(c);
        // Taken from the placed corners, so a part stretched unevenly still gets true normals.
        const glm::vec3 cross = glm::cross(pb - pa, pc - pa);
        const float length = glm::length(cross);
        // The length is twice the triangle's area, so this drops triangles with practically none
        // and keeps the division below from dividing by zero.
        if (length <= 1e-12f) return;
        const glm::vec3 normal = cross / length;
        for (const glm::vec3& p : {pa, pb, pc}) _out.push_back({p, normal, _color});
    }
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    // Half size first, then rotation about the part's centre, then the move: with size.x 4, a unit
    // x of 1 lands 2 from the centre.
    glm::vec3 Place(glm::vec3 unit) const { return glm::vec3(_place * glm::vec4(unit * _half, 1.0f)); }

    glm::mat4 _place;
    glm::vec3 _half;
    glm::vec4 _color;
    std::vector<ModelVertex>& _out;
};

// Side 3 of 12 is a quarter turn and gives (0, y, -radius). The minus makes rising sides run
// counter-clockwise seen from above, which the callers' corner order relies on.
glm::vec3 Round(int side, float y, float radius) {
    const float angle = glm::two_pi<float>() * static_cast<float>(side) / static_cast<float>(roundSides);
    return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

void Box(PartBuilder& b) {
    const glm::vec3 c[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                            {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    b.Quad(c[0], c[3], c[2], c[1]);  // back (-z)
    b.Quad(c[4], c[5], c[6], c[7]);  // front
    b.Quad(c[0], c[1], c[5], c[4]);  // bottom
    b.Quad(c[3], c[7], c[6], c[2]);  // top
    b.Quad(c[0], c[4], c[7], c[3]);  // left
    b.Quad(c[1], c[2], c[6], c[5]);  // right
}

// A cylinder whose top radius is `top` times its bottom's; 0 is a cone.
void Tapered(PartBuilder& b, float top) {
    for (int i = 0; i < roundSides; ++i) {
        const glm::vec3 b0 = Round(i, -1, 1), b1 = Round(i + 1, -1, 1);
        const glm::vec3 t0 = Round(i, 1, top), t1 = Round(i + 1, 1, top);
        // At 0 both top corners meet in the point, so one triangle does and no top cap is needed.
        // A top of 2 doubles the upper radius, reaching past the part's size.
        if (top > 0.0f)
            b.Quad(b0, b1, t1, t0);
        else
            b.Triangle(b0, b1, t0);
        b.Triangle({0, -1, 0}, b1, b0);
        if (top > 0.0f) b.Triangle({0, 1, 0}, t0, t1);
    }
}

void Sphere(PartBuilder& b) {
    auto at = [](int side, int ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(sphereRings);
        return Round(side, std::cos(polar), std::sin(polar));
    };
    for (int ring = 0; ring < sphereRings; ++ring)
        for (int i = 0; i < roundSides; ++i) {
            // In the first ring a and c meet at the pole, in the last d and e do, so each side
            // there needs one triangle: 24, plus 4 x 12 x 2 between, makes 120.
            const glm::vec3 a = at(i, ring), c = at(i + 1, ring), d = at(i, ring + 1), e = at(i + 1, ring + 1);
            if (ring == 0)
                b.Triangle(a, d, e);
            else if (ring == sphereRings - 1)
                b.Triangle(a, d, c);
            else
                b.Quad(a, d, e, c);
        }
}

void Prism(PartBuilder& b) {
    const glm::vec3 l0{-1, -1, -1}, r0{1, -1, -1}, t0{0, 1, -1};
    const glm::vec3 l1{-1, -1, 1}, r1{1, -1, 1}, t1{0, 1, 1};
    b.Triangle(l0, t0, r0);
    b.Triangle(l1, r1, t1);
    b.Quad(l0, r0, r1, l1);
    b.Quad(l0, l1, t1, t0);
    b.Quad(r0, t0, t1, r1);
}
}  // namespace

std::vector<ModelVertex> BuildModelTriangles(const Model& model) {
    std::vector<ModelVertex> out;
    for (const ModelPart& part : model.Parts()) {
        PartBuilder builder(part, out);
        switch (part.shape) {
            case PrimitiveShape::Box: Box(builder); break;
            case PrimitiveShape::Cylinder: Tapered(builder, part.top); break;
            case PrimitiveShape::Cone: Tapered(builder, 0.0f); break;
            case PrimitiveShape::Sphere: Sphere(builder); break;
            case PrimitiveShape::Prism: Prism(builder); break;
        }
    }
    return out;
}

}  // namespace Platform
