/*
 * Paints pictures from shapes that are functions giving the signed distance of a point to an edge.
 * Simple shapes are wrapped by others that combine the distances or shift the point asked about,
 * so a finished shape is a chain of closures evaluated for each pixel. Fill and Shadow turn that
 * distance into coverage, and Composite blends the paint over what is already there, so the order
 * of calls is the stacking order. Premultiplied reads out the result as bytes.
 */
#include "app/window/VectorPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Brezzo {

namespace Shapes {

Shape Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Shape RoundedBox(glm::vec2 centre, glm::vec2 half, float radius) {
    return [=](glm::vec2 p) {
        // Measured from the centre of the nearest corner's circle. With half (0.4, 0.3) and radius
        // 0.1, a point 0.5 right of the centre gives q (0.2, -0.2) and a distance of 0.2 - 0.1 =
        // 0.1. The min term counts only inside, where the length is zero.
        const glm::vec2 q = glm::abs(p - centre) - half + radius;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// Keeps the smallest squared distance to an edge and takes one root at the end. Needs at least one
// corner, as v[0] seeds the distance.
Shape Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float sign = 1.0f;
        // j trails i and starts at the last corner, so the closing edge is included.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const glm::vec2 e = v[j] - v[i], w = p - v[i];
            const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            // Flips the sign for each edge crossed by a ray going right from p, in either winding;
            // an odd count leaves it negative, inside. Pairing >= with < keeps a corner at p's
            // height from being counted twice.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float width) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a, ba = b - a;
        // The lower bound covers a equal to b: h becomes 0 and the stroke a circle `width` across.
        const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - width / 2.0f;
    };
}

Shape Star(glm::vec2 centre, float outer, float inner, int points) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Five points make ten corners 36 degrees apart, outer at 90, inner at 126, and so on.
        const float angle = glm::radians(90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points));
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(std::move(corners));
}

// The sign is exact, but deep inside overlapping shapes the value can understate the distance to
// the joint edge, which shows when the result is shrunk or outlined off its edge.
Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); };
}

Shape Subtract(Shape from, Shape cut) {
    // Negating `cut` swaps its inside and outside, so this intersects `from` with everything
    // outside `cut`.
    return [from = std::move(from), cut = std::move(cut)](glm::vec2 p) { return std::max(from(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Shape Outline(Shape shape, float width) {
    return [shape = std::move(shape), width](glm::vec2 p) { return std::abs(shape(p)) - width / 2.0f; };
}

Shape Grow(Shape shape, float amount) {
    return [shape = std::move(shape), amount](glm::vec2 p) { return shape(p) - amount; };
}

Shape Move(Shape shape, glm::vec2 offset) {
    // The point is moved back instead of the shape forward; Turn likewise rotates the point by
    // -degrees.
    return [shape = std::move(shape), offset](glm::vec2 p) { return shape(p - offset); };
}

Shape Turn(Shape shape, glm::vec2 centre, float degrees) {
    const float c = std::cos(glm::radians(-degrees)), s = std::sin(glm::radians(-degrees));
    return [shape = std::move(shape), centre, c, s](glm::vec2 p) {
        const glm::vec2 d = p - centre;
        return shape(centre + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y));
    };
}

}  // namespace Shapes

namespace Paints {

Paint Solid(glm::vec4 color) {
    return [color](glm::vec2) { return color; };
}

Paint Vertical(glm::vec4 bottom, glm::vec4 top, float from, float to) {
    // `from` and `to` must differ, as their difference is the divisor. From 0.2 to 0.6, height 0.4
    // is an even mix; heights beyond the ends keep the end colours.
    return [=](glm::vec2 p) { return glm::mix(bottom, top, std::clamp((p.y - from) / (to - from), 0.0f, 1.0f)); };
}

}  // namespace Paints

glm::vec4 Hex(const char* text, float alpha) {
    const std::size_t length = std::strlen(text);
    auto channel = [text](std::size_t at) {
        return static_cast<float>(std::strtol(std::string(text + at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    // Any other length gives opaque magenta, and returns before `channel` could read past the end
    // of the text. With nine characters the text's own alpha replaces the argument.
    if (length != 7 && length != 9) return {1.0f, 0.0f, 1.0f, 1.0f};
    return {channel(1), channel(3), channel(5), length == 9 ? channel(7) : alpha};
}

VectorPainter::VectorPainter(int pixels)
    : _pixels(pixels), _image(static_cast<std::size_t>(pixels) * static_cast<std::size_t>(pixels), glm::vec4(0.0f)) {}

template <class Coverage>
void VectorPainter::Composite(const Paint& paint, Coverage coverage) {
    const float pixel = 1.0f / static_cast<float>(_pixels);
    for (int y = 0; y < _pixels; ++y)
        for (int x = 0; x < _pixels; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
            const float cover = coverage(p, pixel);
            if (cover <= 0.0f) continue;
            glm::vec4 c = paint(p);
            c.a *= cover;
            glm::vec4& into =
                _image[static_cast<std::size_t>(y) * static_cast<std::size_t>(_pixels) + static_cast<std::size_t>(x)];
            // The paint's straight alpha is multiplied in here because the picture is stored
            // premultiplied. Half-covering white over an opaque pixel gives alpha 0.5 + 1 * 0.5 =
            // 1.
            into = glm::vec4(glm::vec3(c) * c.a, c.a) + into * (1.0f - c.a);
        }
}

// Dividing by the pixel size makes the soft edge one pixel wide at any resolution. At 100 pixels,
// a centre on the edge is half covered and one 0.005 inside is fully covered.
void VectorPainter::Fill(const Shape& shape, const Paint& paint) {
    // A pixel is covered by how far its centre lies inside the edge: exact
    // for straight edges, smooth enough for curves.
    Composite(paint, [&shape](glm::vec2 p, float pixel) { return std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f); });
}

// Call it before filling the shape, or the shadow lands on top. `softness` must be above zero and
// is in the square's units: at 0.1 the shadow fades from 0.05 inside the edge to 0.05 outside.
void VectorPainter::Shadow(const Shape& shape, glm::vec2 offset, float softness, float opacity) {
    Composite(Paints::Solid({0.05f, 0.1f, 0.2f, opacity}), [&](glm::vec2 p, float) {
        const float d = shape(p - offset);
        return std::clamp(0.5f - d / softness, 0.0f, 1.0f);
    });
}

std::vector<std::uint8_t> VectorPainter::Premultiplied() const {
    std::vector<std::uint8_t> out(_image.size() * 4);
    for (int y = 0; y < _pixels; ++y)
        for (int x = 0; x < _pixels; ++x) {
            // Rows are stored bottom first and written top first, so output row 0 reads the last
            // stored row.
            const glm::vec4& c = _image[static_cast<std::size_t>(_pixels - 1 - y) * static_cast<std::size_t>(_pixels) +
                                        static_cast<std::size_t>(x)];
            std::uint8_t* o =
                &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_pixels) + static_cast<std::size_t>(x)) *
                     4];
            for (int k = 0; k < 4; ++k)
                o[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
        }
    return out;
}

}  // namespace Brezzo
