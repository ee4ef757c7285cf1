#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace Brezzo {

// A shape as a signed distance: negative inside, positive outside, in the
// units of the square it is painted in (0, 0 bottom-left to 1, 1 top-right).
using Shape = std::function<float(glm::vec2)>;
// The colour of a painted shape at a point (straight alpha).
using Paint = std::function<glm::vec4(glm::vec2)>;

namespace Shapes {
Shape Circle(glm::vec2 centre, float radius);
// A box of half size `half` with corners rounded by `radius`.
Shape RoundedBox(glm::vec2 centre, glm::vec2 half, float radius);
// A closed polygon, corners in either winding.
Shape Polygon(std::vector<glm::vec2> corners);
// A stroke from a to b, `width` thick with round ends.
Shape Capsule(glm::vec2 a, glm::vec2 b, float width);
// An n-pointed star of outer radius `outer` and inner radius `inner`, a point upwards.
Shape Star(glm::vec2 centre, float outer, float inner, int points);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// The outline of a shape, `width` thick, centred on its edge.
Shape Outline(Shape shape, float width);
// The shape grown (or, negative, shrunk) by `amount`.
Shape Grow(Shape shape, float amount);
Shape Move(Shape shape, glm::vec2 offset);
// Turned about `centre` by `degrees` anticlockwise.
Shape Turn(Shape shape, glm::vec2 centre, float degrees);
}  // namespace Shapes

namespace Paints {
Paint Solid(glm::vec4 color);
// From `bottom` at height `from` to `top` at height `to`.
Paint Vertical(glm::vec4 bottom, glm::vec4 top, float from = 0.0f, float to = 1.0f);
}  // namespace Paints

// "#RRGGBB" or "#RRGGBBAA" as a colour, for art written the way designers
// write colours.
glm::vec4 Hex(const char* text, float alpha = 1.0f);

// A square RGBA picture painted shape over shape with anti-aliased edges.
class VectorPainter {
public:
    explicit VectorPainter(int pixels);

    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, glm::vec4 color) { Fill(shape, Paints::Solid(color)); }
    // A soft dark copy of the shape below it, as a drop shadow.
    void Shadow(const Shape& shape, glm::vec2 offset, float softness, float opacity);

    int Pixels() const { return _pixels; }
    // Premultiplied RGBA, top row first.
    std::vector<std::uint8_t> Premultiplied() const;

private:
    template <class Coverage>
    void Composite(const Paint& paint, Coverage coverage);

    int _pixels;
    std::vector<glm::vec4> _image;  // premultiplied, bottom row first
};

}  // namespace Brezzo
