/*
 * Draws the game's interface pictures from vector shapes and lists them in one table. A drawing
 * works in a unit square with y pointing up, and calls the painter from back to front: usually a
 * soft shadow, a grown dark copy that is left showing as an outline, the gradient body, then
 * highlights. The table pairs a name with a pixel size, a way of fitting and the function that
 * draws it, so nothing is painted until a caller runs that function. Small helpers hold the looks
 * that several sprites share, such as buttons, panels and round badges.
 */
#include "app/window/SpriteArt.h"

#include <cmath>
#include <tuple>

namespace Brezzo {

using namespace Shapes;

namespace {
constexpr glm::vec2 centre{0.5f, 0.5f};
const glm::vec4 white{1.0f};

// Replaces the colour's own alpha rather than multiplying it.
glm::vec4 Alpha(glm::vec4 color, float alpha) { return {glm::vec3(color), alpha}; }

// Sliced art fills its square up to a small margin, so stretched edges meet
// the neighbouring cell's gutter cleanly.
constexpr float margin = 0.04f;
// With the margin, a corner ends at 0.04 + 0.22 = 0.26, inside the 0.32 that slicing keeps whole.
constexpr float corner = 0.22f;
// The kept edge of sliced art: its rounded corner and margin, whole.
constexpr float sliceBorder = 0.32f;
// The inset comes off the radius as well as the half size, so an inset box keeps its corners
// parallel to the outer one. It must stay below `radius`.
Shape FrameBox(float inset = 0.0f, float radius = corner) {
    return RoundedBox(centre, glm::vec2(0.5f - margin - inset), radius - inset);
}

// A chunky casual-game button: a darker lip below, a gradient face and a
// soft gloss on its upper half.
void Button(VectorPainter& p, const char* light, const char* base, const char* dark) {
    // The lip spans 0.04 to 0.90 in height and the face 0.12 to 0.94, so 0.08 of the dark lip
    // stays visible under the face.
    const Shape lip = RoundedBox({0.5f, 0.47f}, {0.5f - margin, 0.43f}, corner);
    const Shape face = RoundedBox({0.5f, 0.53f}, {0.5f - margin, 0.41f}, corner);
    p.Shadow(lip, {0.0f, -0.02f}, 0.05f, 0.25f);
    p.Fill(lip, Hex(dark));
    p.Fill(face, Paints::Vertical(Hex(base), Hex(light), 0.2f, 0.9f));
    // The gloss lies between 0.7 and 0.9, above the 0.68 where the kept top edge begins, so it is
    // not in the part that stretches in height. Clipping to the shrunken face keeps it off the
    // rounded corners.
    p.Fill(Intersect(Grow(face, -0.04f), RoundedBox({0.5f, 0.8f}, {0.42f, 0.1f}, 0.1f)), Alpha(white, 0.25f));
}

// The edge is no stroke: the whole box is filled with the edge colour, then covered by a copy
// smaller by `edgeWidth`, which leaves a band of that width.
void Panel(VectorPainter& p, const char* edge, const char* top, const char* bottom, float edgeWidth) {
    const Shape box = FrameBox();
    p.Shadow(box, {0.0f, -0.02f}, 0.05f, 0.28f);
    p.Fill(box, Hex(edge));
    p.Fill(Grow(box, -edgeWidth), Paints::Vertical(Hex(bottom), Hex(top)));
}

// An emblem's round backing with a rim, lit from above.
void Badge(VectorPainter& p, const char* rim, const char* top, const char* bottom) {
    // The rim is what the inner disc leaves uncovered, 0.44 - 0.39 = 0.05. Emblems drawn on a
    // badge should keep within 0.39 of the centre to stay off it.
    const Shape disc = Circle(centre, 0.44f);
    p.Shadow(disc, {0.0f, -0.025f}, 0.05f, 0.3f);
    p.Fill(disc, Hex(rim));
    p.Fill(Circle(centre, 0.39f), Paints::Vertical(Hex(bottom), Hex(top), 0.15f, 0.85f));
}

// Letters made of strokes, for the few words sprites carry.
void Strokes(VectorPainter& p, const std::vector<std::pair<glm::vec2, glm::vec2>>& lines, float width,
             glm::vec4 color) {
    // Each line is filled on its own, so a translucent colour would come out denser where strokes
    // overlap at the joints.
    for (const auto& [a, b] : lines) p.Fill(Capsule(a, b, width), color);
}

// The face circles sit 0.02 higher than the disc. The disc runs from 0.07 to 0.93 and the face
// from 0.11 to 0.93, so the dark rim is flush at the top and 0.04 thick at the bottom, which reads
// as the coin's thickness.
void Coin(VectorPainter& p) {
    const Shape disc = Circle(centre, 0.43f);
    p.Shadow(disc, {0.0f, -0.03f}, 0.05f, 0.3f);
    p.Fill(disc, Hex("#D9881A"));
    p.Fill(Circle({0.5f, 0.52f}, 0.41f), Paints::Vertical(Hex("#F5A623"), Hex("#FFD35C")));
    p.Fill(Outline(Circle({0.5f, 0.52f}, 0.31f), 0.035f), Hex("#E8961E"));
    p.Fill(Circle({0.5f, 0.52f}, 0.29f), Paints::Vertical(Hex("#FFC23D"), Hex("#FFE27A")));
    // An embossed star on the face.
    p.Fill(Star({0.5f, 0.51f}, 0.19f, 0.085f, 5), Hex("#E8961E"));
    // Smaller and 0.02 higher than the dark star beneath it, so more of the dark one shows below
    // and the star looks raised.
    p.Fill(Star({0.5f, 0.53f}, 0.17f, 0.075f, 5), Hex("#FFF1B8"));
    p.Fill(Intersect(Circle({0.5f, 0.52f}, 0.41f), Circle({0.36f, 0.7f}, 0.09f)), Alpha(white, 0.35f));
}

void Diamond(VectorPainter& p) {
    // The facets below reuse these corners, plus 0.5 on the top edge and 0.38 and 0.62 on the line
    // at 0.55. Moving a corner means moving it in each facet that shares it, or gaps open.
    const Shape gem = Polygon({{0.1f, 0.55f}, {0.26f, 0.76f}, {0.74f, 0.76f}, {0.9f, 0.55f}, {0.5f, 0.1f}});
    p.Shadow(gem, {0.0f, -0.03f}, 0.05f, 0.3f);
    p.Fill(Grow(gem, 0.025f), Hex("#1E6FB8"));
    // This fill is also a facet: no polygon covers the lower left part, between (0.1, 0.55),
    // (0.38, 0.55) and the tip, so it shows there.
    p.Fill(gem, Hex("#3FA9F5"));
    p.Fill(Polygon({{0.1f, 0.55f}, {0.26f, 0.76f}, {0.38f, 0.55f}}), Hex("#8FD8FF"));
    p.Fill(Polygon({{0.38f, 0.55f}, {0.5f, 0.76f}, {0.62f, 0.55f}}), Hex("#C7EEFF"));
    p.Fill(Polygon({{0.62f, 0.55f}, {0.74f, 0.76f}, {0.9f, 0.55f}}), Hex("#8FD8FF"));
    p.Fill(Polygon({{0.26f, 0.76f}, {0.5f, 0.76f}, {0.38f, 0.55f}}), Hex("#5CC3FA"));
    p.Fill(Polygon({{0.5f, 0.76f}, {0.74f, 0.76f}, {0.62f, 0.55f}}), Hex("#5CC3FA"));
    p.Fill(Polygon({{0.38f, 0.55f}, {0.62f, 0.55f}, {0.5f, 0.1f}}), Hex("#6CCBFF"));
    p.Fill(Polygon({{0.62f, 0.55f}, {0.9f, 0.55f}, {0.5f, 0.1f}}), Hex("#2C8FDD"));
    p.Fill(Capsule({0.3f, 0.64f}, {0.36f, 0.7f}, 0.04f), Alpha(white, 0.8f));
}

void Lock(VectorPainter& p) {
    // The box cuts the ring off below 0.55, leaving an arch. The arms carry on from its sides at
    // 0.5 - 0.2 = 0.3 and 0.5 + 0.2 = 0.7.
    const Shape shackle =
        Intersect(Outline(Circle({0.5f, 0.6f}, 0.2f), 0.09f), RoundedBox({0.5f, 0.75f}, {0.4f, 0.2f}, 0.0f));
    const Shape arms = Union(Capsule({0.3f, 0.6f}, {0.3f, 0.45f}, 0.09f), Capsule({0.7f, 0.6f}, {0.7f, 0.45f}, 0.09f));
    const Shape body = RoundedBox({0.5f, 0.33f}, {0.3f, 0.22f}, 0.07f);
    // One shadow for the joined shape; separate ones would darken where the parts overlap.
    p.Shadow(Union(body, Union(shackle, arms)), {0.0f, -0.03f}, 0.05f, 0.3f);
    p.Fill(Union(shackle, arms), Paints::Vertical(Hex("#8A97A8"), Hex("#C9D3DF")));
    // Has to follow the shackle: the arms run down to 0.45, while the body's top is at 0.55 and
    // hides their ends.
    p.Fill(Grow(body, 0.025f), Hex("#C77A12"));
    p.Fill(body, Paints::Vertical(Hex("#F2A531"), Hex("#FFD16B")));
    p.Fill(Union(Circle({0.5f, 0.37f}, 0.06f), Capsule({0.5f, 0.35f}, {0.5f, 0.22f}, 0.05f)), Hex("#7A4608"));
}

void Arrow(VectorPainter& p) {
    // Mirrored about x = 0.5, so the x values pair up to 1: 0.88 with 0.12 and 0.66 with 0.34.
    const Shape arrow = Polygon({{0.5f, 0.94f},
                                 {0.88f, 0.52f},
                                 {0.66f, 0.52f},
                                 {0.66f, 0.08f},
                                 {0.34f, 0.08f},
                                 {0.34f, 0.52f},
                                 {0.12f, 0.52f}});
    p.Shadow(arrow, {0.0f, -0.03f}, 0.05f, 0.3f);
    p.Fill(Grow(arrow, 0.035f), Hex("#B34A0C"));
    p.Fill(arrow, Paints::Vertical(Hex("#FF8A1F"), Hex("#FFD45C")));
    // The sheen's box spans 0.66 to 0.94 and is wider than the tip, so the arrow's own outline has
    // to trim it.
    p.Fill(Intersect(arrow, RoundedBox({0.5f, 0.8f}, {0.3f, 0.14f}, 0.0f)), Alpha(white, 0.22f));
}

void JoystickRing(VectorPainter& p) {
    p.Fill(Circle(centre, 0.47f), Alpha(Hex("#1B2A41"), 0.28f));
    p.Fill(Outline(Circle(centre, 0.45f), 0.035f), Alpha(white, 0.75f));
    p.Fill(Outline(Circle(centre, 0.3f), 0.012f), Alpha(white, 0.25f));
    for (int i = 0; i < 4; ++i) {
        // Sits just outside the faint inner ring: that ring's radius of 0.3 puts its top at 0.8,
        // where the chevron's base lies. The turns by 90 degrees repeat this on the other three
        // sides.
        const Shape chevron = Polygon({{0.5f, 0.88f}, {0.56f, 0.8f}, {0.44f, 0.8f}});
        p.Fill(Turn(chevron, centre, 90.0f * static_cast<float>(i)), Alpha(white, 0.6f));
    }
}

void JoystickKnob(VectorPainter& p) {
    const Shape knob = Circle(centre, 0.42f);
    p.Shadow(knob, {0.0f, -0.04f}, 0.07f, 0.35f);
    p.Fill(knob, Paints::Vertical(Hex("#D5DEEA"), Hex("#FFFFFF")));
    p.Fill(Outline(knob, 0.025f), Hex("#B8C4D4"));
    // The gradient runs the other way from the knob's, darker at the top, so the middle looks
    // hollow while the rest bulges.
    p.Fill(Circle({0.5f, 0.5f}, 0.22f), Paints::Vertical(Hex("#F4F7FB"), Hex("#DCE4EE")));
}

void SpeedIcon(VectorPainter& p) {
    Badge(p, "#C95B0F", "#FFC14D", "#FF8C1A");
    const Shape bolt =
        Polygon({{0.58f, 0.84f}, {0.3f, 0.46f}, {0.48f, 0.46f}, {0.4f, 0.16f}, {0.7f, 0.56f}, {0.52f, 0.56f}});
    // A badge is already painted here, so the bolt gets a dark outline instead of a shadow to
    // stand out from it.
    p.Fill(Grow(bolt, 0.03f), Hex("#A8440A"));
    p.Fill(bolt, Paints::Vertical(Hex("#FFE27A"), Hex("#FFFFFF")));
}

void SizeIcon(VectorPainter& p) {
    Badge(p, "#2F7D32", "#8EE07A", "#43B047");
    // Four arrows pointing out of the middle: grow.
    for (int i = 0; i < 4; ++i) {
        // The farthest corner, (0.76, 0.76), lies about 0.37 from the centre, just inside the
        // badge's 0.39 face. Turning about the centre keeps that distance for the other three
        // arrows.
        const Shape head = Polygon({{0.76f, 0.76f}, {0.76f, 0.54f}, {0.54f, 0.76f}});
        const Shape shaft = Capsule({0.56f, 0.56f}, {0.7f, 0.7f}, 0.08f);
        const Shape arrow = Turn(Union(head, shaft), centre, 90.0f * static_cast<float>(i));
        p.Fill(Grow(arrow, 0.025f), Hex("#1F5E22"));
        p.Fill(arrow, white);
    }
    // Painted last to cover the arrows' inner ends and their dark outlines: the square reaches
    // 0.58 and the shafts start at 0.56.
    p.Fill(RoundedBox(centre, {0.08f, 0.08f}, 0.02f), white);
}

void CapacityIcon(VectorPainter& p) {
    Badge(p, "#6D3FB0", "#C59CFF", "#8C5AE0");
    // A box with its lid flaps and tape: room to carry.
    const Shape box = RoundedBox({0.5f, 0.4f}, {0.24f, 0.18f}, 0.03f);
    // The flaps hinge on this box's top edge, 0.4 + 0.18 = 0.58, so moving or resizing the box
    // means moving their lower corners too.
    p.Fill(Grow(box, 0.03f), Hex("#6B3E12"));
    p.Fill(box, Paints::Vertical(Hex("#C98A45"), Hex("#E8B070")));
    const Shape flapLeft = Polygon({{0.26f, 0.58f}, {0.5f, 0.58f}, {0.42f, 0.7f}, {0.18f, 0.7f}});
    const Shape flapRight = Polygon({{0.5f, 0.58f}, {0.74f, 0.58f}, {0.82f, 0.7f}, {0.58f, 0.7f}});
    // Both flaps are outlined as one shape, so no dark line runs between them at x = 0.5. Coming
    // after the box, the outline also draws the crease along its top.
    p.Fill(Grow(Union(flapLeft, flapRight), 0.025f), Hex("#6B3E12"));
    p.Fill(Union(flapLeft, flapRight), Hex("#F2C48A"));
    p.Fill(RoundedBox({0.5f, 0.42f}, {0.05f, 0.16f}, 0.0f), Hex("#F7E3B5"));
}

void AdIcon(VectorPainter& p) {
    const Shape screen = RoundedBox(centre, {0.42f, 0.32f}, 0.1f);
    p.Shadow(screen, {0.0f, -0.03f}, 0.05f, 0.3f);
    p.Fill(screen, Hex("#2E8B3E"));
    p.Fill(Grow(screen, -0.035f), Paints::Vertical(Hex("#43C15A"), Hex("#7EE08B")));
    // The corners average to about (0.49, 0.5), so the triangle's weight is in the middle although
    // its extent, 0.4 to 0.68, leans to the right.
    const Shape play = Polygon({{0.4f, 0.33f}, {0.4f, 0.67f}, {0.68f, 0.5f}});
    p.Fill(Grow(play, 0.05f), white);
    // Growing by zero leaves the triangle as it is; the wider white copy beneath shows as a band
    // of 0.05 round it.
    p.Fill(Grow(play, 0.0f), Hex("#2E8B3E"));
}

void Close(VectorPainter& p) {
    Badge(p, "#A8281F", "#FF8A7A", "#EF4B3C");
    // Half the extent of the cross along each axis: the strokes run between 0.34 and 0.66.
    const float k = 0.16f;
    const Shape cross = Union(Capsule({0.5f - k, 0.5f - k}, {0.5f + k, 0.5f + k}, 0.1f),
                              Capsule({0.5f - k, 0.5f + k}, {0.5f + k, 0.5f - k}, 0.1f));
    // Both strokes are moved down as one shape, so the white cross shows a dark edge only
    // underneath.
    p.Fill(Move(cross, {0.0f, -0.015f}), Hex("#8F1F17"));
    p.Fill(cross, white);
}

void StarSprite(VectorPainter& p) {
    const Shape star = Star({0.5f, 0.48f}, 0.44f, 0.2f, 5);
    p.Shadow(star, {0.0f, -0.03f}, 0.05f, 0.3f);
    p.Fill(Grow(star, 0.02f), Hex("#D17A00"));
    p.Fill(star, Paints::Vertical(Hex("#FFB020"), Hex("#FFE46B")));
    // The shine is clipped to the star, because its circle may reach past the notches between the
    // points.
    p.Fill(Intersect(star, Circle({0.4f, 0.62f}, 0.1f)), Alpha(white, 0.35f));
}

void Trophy(VectorPainter& p) {
    // The circle gives the bowl, whose bottom is at 0.66 - 0.28 = 0.38; the box at the top squares
    // off the rim.
    const Shape cup = Union(Intersect(Circle({0.5f, 0.66f}, 0.28f), RoundedBox({0.5f, 0.55f}, {0.3f, 0.3f}, 0.0f)),
                            RoundedBox({0.5f, 0.78f}, {0.28f, 0.08f}, 0.02f));
    const Shape handles =
        Union(Outline(Circle({0.22f, 0.68f}, 0.09f), 0.05f), Outline(Circle({0.78f, 0.68f}, 0.09f), 0.05f));
    // The stem runs from 0.24 to 0.40, so it reaches into the bowl's bottom at 0.38 and the base's
    // top at 0.25. Keep those overlaps when changing sizes, or the trophy falls into pieces.
    const Shape stem = RoundedBox({0.5f, 0.32f}, {0.06f, 0.08f}, 0.01f);
    const Shape base = RoundedBox({0.5f, 0.18f}, {0.22f, 0.07f}, 0.03f);
    const Shape all = Union(Union(cup, handles), Union(stem, base));
    p.Shadow(all, {0.0f, -0.03f}, 0.05f, 0.3f);
    // Outlining the union rather than the parts keeps dark lines out of the joints, and the inner
    // halves of the handle rings vanish into the cup.
    p.Fill(Grow(all, 0.025f), Hex("#B86E00"));
    p.Fill(all, Paints::Vertical(Hex("#FFAE1F"), Hex("#FFE073")));
    p.Fill(Star({0.5f, 0.62f}, 0.11f, 0.05f, 5), Hex("#FFF6C9"));
    p.Fill(RoundedBox({0.5f, 0.18f}, {0.16f, 0.025f}, 0.01f), Hex("#D98A0B"));
}

void Gear(VectorPainter& p) {
    // Each tooth reaches from 0.22 to 0.42 from the centre, so it is rooted 0.08 deep in the disc
    // of 0.3 and stands out by 0.12. Eight turns of 45 degrees close the circle.
    Shape gear = Circle(centre, 0.3f);
    for (int i = 0; i < 8; ++i)
        gear =
            Union(gear, Turn(RoundedBox({0.5f, 0.82f}, {0.07f, 0.1f}, 0.02f), centre, 45.0f * static_cast<float>(i)));
    // Cut before the outline is made, so the grown copy narrows the hole as well and a dark line
    // shows round its inside.
    gear = Subtract(gear, Circle(centre, 0.13f));
    p.Shadow(gear, {0.0f, -0.03f}, 0.05f, 0.3f);
    p.Fill(Grow(gear, 0.025f), Hex("#4A5668"));
    p.Fill(gear, Paints::Vertical(Hex("#8C9AAE"), Hex("#D3DCE8")));
}

void Shop(VectorPainter& p) {
    const Shape bag = RoundedBox({0.5f, 0.38f}, {0.32f, 0.28f}, 0.07f);
    // The clip starts at 0.66, the ring's own centre, so only its upper half is left as the
    // handle.
    const Shape handle =
        Intersect(Outline(Circle({0.5f, 0.66f}, 0.15f), 0.06f), RoundedBox({0.5f, 0.8f}, {0.3f, 0.14f}, 0.0f));
    p.Shadow(Union(bag, handle), {0.0f, -0.03f}, 0.05f, 0.3f);
    p.Fill(Grow(handle, 0.02f), Hex("#8A2E57"));
    p.Fill(handle, Hex("#F7B6D0"));
    // The bag goes over the handle: its top is at 0.66 too, and its outline covers the handle's
    // cut ends.
    p.Fill(Grow(bag, 0.025f), Hex("#8A2E57"));
    p.Fill(bag, Paints::Vertical(Hex("#E0508C"), Hex("#FF8FBA")));
    p.Fill(Star({0.5f, 0.38f}, 0.13f, 0.06f, 5), Hex("#FFE46B"));
}

void Check(VectorPainter& p) {
    Badge(p, "#23782F", "#8CE08A", "#3DB04B");
    // Both strokes share the point (0.44, 0.35), which closes the bend; move it in both.
    const Shape tick =
        Union(Capsule({0.3f, 0.5f}, {0.44f, 0.35f}, 0.1f), Capsule({0.44f, 0.35f}, {0.72f, 0.66f}, 0.1f));
    p.Fill(Move(tick, {0.0f, -0.015f}), Hex("#1B5E24"));
    p.Fill(tick, white);
}

void ThemeCity(VectorPainter& p) {
    // The same card underlies the four theme pictures, so a change of size or corner belongs in
    // each of them. Wide scenery is clipped to it, and the white outline comes last to cover the
    // clipped edges.
    const Shape card = RoundedBox(centre, glm::vec2(0.45f), 0.12f);
    p.Shadow(card, {0.0f, -0.02f}, 0.04f, 0.3f);
    p.Fill(card, Paints::Vertical(Hex("#BFE6FF"), Hex("#6EC1F5")));
    // Neighbours touch or overlap by 0.01: the first ends at 0.34 and the second starts at 0.33.
    // No sky shows between them.
    const struct {
        glm::vec2 centre, half;
        const char* color;
    } buildings[] = {{{0.24f, 0.38f}, {0.1f, 0.22f}, "#F28C6B"},
                     {{0.44f, 0.45f}, {0.11f, 0.3f}, "#F6D06A"},
                     {{0.64f, 0.34f}, {0.09f, 0.18f}, "#8FD18A"},
                     {{0.8f, 0.42f}, {0.08f, 0.26f}, "#A99BF0"}};
    for (const auto& b : buildings) {
        const Shape building = Intersect(RoundedBox(b.centre, b.half, 0.015f), card);
        p.Fill(building, Hex(b.color));
        // Rows of windows start 0.07 below the roof and go down in steps of 0.09 while above 0.2.
        // The first building, with its roof at 0.6, gets rows at 0.53, 0.44, 0.35 and 0.26. The
        // column limit is 0.041 rather than 0.04 so that rounding in the sum cannot drop the
        // second column.
        for (float y = b.centre.y + b.half.y - 0.07f; y > 0.2f; y -= 0.09f)
            for (float x = -0.04f; x <= 0.041f; x += 0.08f)
                p.Fill(RoundedBox({b.centre.x + x, y}, {0.022f, 0.025f}, 0.005f), Alpha(white, 0.8f));
    }
    // The street reaches up to 0.18 and hides the buildings' feet, which end at 0.15 or 0.16, so
    // it must be painted after them.
    p.Fill(Intersect(RoundedBox({0.5f, 0.1f}, {0.5f, 0.08f}, 0.0f), card), Hex("#7C8796"));
    p.Fill(Outline(card, 0.025f), Hex("#FFFFFF"));
}

void ThemeDesert(VectorPainter& p) {
    const Shape card = RoundedBox(centre, glm::vec2(0.45f), 0.12f);
    p.Shadow(card, {0.0f, -0.02f}, 0.04f, 0.3f);
    p.Fill(card, Paints::Vertical(Hex("#FFE3B0"), Hex("#FFB871")));
    p.Fill(Intersect(Circle({0.68f, 0.68f}, 0.13f), card), Hex("#FFF2C2"));
    // Dunes are the tops of big circles centred below the card: this one peaks at -0.35 + 0.72 =
    // 0.37, the next at 0.25.
    p.Fill(Intersect(Circle({0.25f, -0.35f}, 0.72f), card), Hex("#E9B86A"));
    p.Fill(Intersect(Circle({0.85f, -0.55f}, 0.8f), card), Hex("#D99F4E"));
    const Shape cactus =
        Union(Capsule({0.34f, 0.3f}, {0.34f, 0.62f}, 0.09f),
              Union(Capsule({0.24f, 0.44f}, {0.24f, 0.54f}, 0.06f), Capsule({0.24f, 0.44f}, {0.32f, 0.44f}, 0.06f)));
    // The trunk starts at 0.3, below the dune's surface of about 0.36 at that spot, so the cactus
    // stands on the sand and not on the skyline.
    p.Fill(Grow(cactus, 0.015f), Hex("#2E7D45"));
    p.Fill(cactus, Hex("#4CAF6A"));
    p.Fill(Outline(card, 0.025f), Hex("#FFFFFF"));
}

void ThemeBeach(VectorPainter& p) {
    const Shape card = RoundedBox(centre, glm::vec2(0.45f), 0.12f);
    p.Shadow(card, {0.0f, -0.02f}, 0.04f, 0.3f);
    p.Fill(card, Paints::Vertical(Hex("#BFEFF2"), Hex("#4FA3E8")));
    p.Fill(Intersect(Circle({0.3f, 0.72f}, 0.1f), card), Hex("#FFF2C2"));
    p.Fill(Intersect(RoundedBox({0.5f, 0.4f}, {0.5f, 0.07f}, 0.0f), card), Hex("#2F9FD0"));
    p.Fill(Intersect(Circle({0.5f, -0.62f}, 0.95f), card), Hex("#F2DDA8"));
    p.Fill(Capsule({0.66f, 0.22f}, {0.62f, 0.62f}, 0.018f), Hex("#F0F0F0"));
    // The box begins at 0.56, the circle's centre, which leaves a half dome with a flat lower
    // edge. It is filled after the pole, whose top at 0.62 disappears behind it.
    const Shape canopy = Intersect(Circle({0.62f, 0.56f}, 0.2f), RoundedBox({0.62f, 0.68f}, {0.22f, 0.12f}, 0.0f));
    p.Fill(canopy, Hex("#FF6F61"));
    p.Fill(Intersect(canopy, RoundedBox({0.62f, 0.68f}, {0.06f, 0.12f}, 0.0f)), Hex("#FFF6E8"));
    p.Fill(Circle({0.34f, 0.25f}, 0.07f), Hex("#F7F4EA"));
    // The stripe is cut by the same circle as the ball, so both circles have to move together.
    p.Fill(Intersect(Circle({0.34f, 0.25f}, 0.07f), RoundedBox({0.34f, 0.25f}, {0.025f, 0.08f}, 0.0f)), Hex("#E84B3C"));
    p.Fill(Outline(card, 0.025f), Hex("#FFFFFF"));
}

void ThemeSnow(VectorPainter& p) {
    const Shape card = RoundedBox(centre, glm::vec2(0.45f), 0.12f);
    p.Shadow(card, {0.0f, -0.02f}, 0.04f, 0.3f);
    p.Fill(card, Paints::Vertical(Hex("#E4EEF6"), Hex("#5E8FC8")));
    p.Fill(Intersect(Circle({0.72f, 0.7f}, 0.09f), card), Hex("#FFFFFF"));
    p.Fill(Intersect(Circle({0.15f, -0.3f}, 0.7f), card), Hex("#CFDDEA"));
    p.Fill(Intersect(Circle({0.8f, -0.45f}, 0.75f), card), Hex("#F4F8FC"));
    // Each tree is a foot position and a scale. Offsets are multiplied by `s`, so the second tree
    // is the first at three quarters of its size.
    for (const auto& [x, y, s] : {std::tuple{0.38f, 0.3f, 1.0f}, std::tuple{0.58f, 0.26f, 0.75f}}) {
        // The trunk's top, at y + 0.03 * s, is where the lowest tier begins.
        p.Fill(RoundedBox({x, y - 0.02f * s}, {0.02f * s, 0.05f * s}, 0.0f), Hex("#7A5234"));
        for (int tier = 0; tier < 3; ++tier) {
            // Each tier starts 0.1 higher and is 0.03 narrower to a side, but is 0.16 tall, so
            // neighbours overlap. For the first tree the bases are at 0.33, 0.43 and 0.53, and the
            // top is at 0.69.
            const float base = y + (0.03f + 0.1f * tier) * s, half = (0.14f - 0.03f * tier) * s;
            p.Fill(Polygon({{x - half, base}, {x + half, base}, {x, base + 0.16f * s}}), Hex("#2F6B4A"));
            p.Fill(
                Polygon(
                    {{x - half * 0.35f, base + 0.1f * s}, {x + half * 0.35f, base + 0.1f * s}, {x, base + 0.16f * s}}),
                Hex("#F4F8FC"));
        }
    }
    p.Fill(Outline(card, 0.025f), Hex("#FFFFFF"));
}

void LetterTile(VectorPainter& p) {
    // The same lip and face as a button's, written out again, so tiles and buttons stand equally
    // high only while both are changed together.
    const Shape lip = RoundedBox({0.5f, 0.47f}, {0.5f - margin, 0.43f}, corner);
    const Shape face = RoundedBox({0.5f, 0.53f}, {0.5f - margin, 0.41f}, corner);
    p.Shadow(lip, {0.0f, -0.02f}, 0.05f, 0.3f);
    p.Fill(lip, Hex("#D08A2E"));
    p.Fill(face, Paints::Vertical(Hex("#FFE9B8"), Hex("#FFF8E6")));
    p.Fill(Outline(Grow(face, -0.04f), 0.015f), Hex("#F3C77A"));
}

void FullSign(VectorPainter& p) {
    const Shape sign = RoundedBox(centre, {0.46f, 0.3f}, 0.12f);
    p.Shadow(sign, {0.0f, -0.025f}, 0.05f, 0.3f);
    p.Fill(sign, Hex("#A3231A"));
    p.Fill(Grow(sign, -0.03f), Paints::Vertical(Hex("#E53B2E"), Hex("#FF6E5A")));
    // "FULL" in strokes.
    const float w = 0.055f, b = 0.38f, t = 0.62f;
    Strokes(p,
            {{{0.2f, b}, {0.2f, t}},
             {{0.2f, t}, {0.3f, t}},
             {{0.2f, 0.5f}, {0.28f, 0.5f}},
             {{0.37f, t}, {0.37f, 0.44f}},
             {{0.49f, t}, {0.49f, 0.44f}},
             {{0.58f, b}, {0.58f, t}},
             {{0.58f, b}, {0.67f, b}},
             {{0.73f, b}, {0.73f, t}},
             {{0.73f, b}, {0.82f, b}}},
            w, white);
    // The bottom of the U: a ring clipped to below 0.45. Its sides, 0.43 - 0.06 = 0.37 and 0.43 +
    // 0.06 = 0.49, meet the two strokes that stop at 0.44, and it reaches down to 0.38, level with
    // the other letters.
    p.Fill(Intersect(Outline(Circle({0.43f, 0.44f}, 0.06f), w), RoundedBox({0.43f, 0.4f}, {0.1f, 0.05f}, 0.0f)), white);
}

void DropZoneFloor(VectorPainter& p) {
    const Shape pad = RoundedBox(centre, glm::vec2(0.47f), 0.12f);
    p.Fill(pad, Alpha(Hex("#FFD54A"), 0.95f));
    p.Fill(Grow(pad, -0.06f), Alpha(Hex("#2F3A4A"), 0.85f));
    // Hazard stripes round the rim, then a money sign in the middle.
    for (int i = -6; i <= 6; ++i) {
        // Where the stripe crosses the pad's middle height; stripes lie 0.16 apart.
        const float x = 0.16f * static_cast<float>(i);
        // Both ends lie far outside the unit square, so the rounded ends never show.
        const Shape stripe = Capsule({x - 0.5f, -0.5f}, {x + 0.5f, 1.5f}, 0.05f);
        // Taking the shrunken pad out of the full one leaves the rim of 0.06, so the stripes stay
        // off the dark middle.
        p.Fill(Intersect(Subtract(pad, Grow(pad, -0.06f)), stripe), Hex("#2F3A4A"));
    }
    p.Fill(Circle(centre, 0.22f), Hex("#FFD54A"));
    p.Fill(Star(centre, 0.15f, 0.07f, 5), Hex("#2F3A4A"));
}

void Logo(VectorPainter& p) {
    p.Shadow(Circle(centre, 0.44f), {0.0f, -0.02f}, 0.05f, 0.25f);
    p.Fill(Circle(centre, 0.44f), Paints::Vertical(Hex("#FF9E3D"), Hex("#FFD66B")));
    p.Fill(Outline(Circle(centre, 0.44f), 0.025f), Hex("#FFFFFF"));
    // The funnel: bands that narrow towards the ground and lean with the wind.
    const int bands = 6;
    for (int i = 0; i < bands; ++i) {
        // Runs from 0 for the lowest band to 1 for the highest. The division needs at least two
        // bands.
        const float k = static_cast<float>(i) / static_cast<float>(bands - 1);
        const float y = 0.24f + 0.46f * k;
        // The half width grows from 0.05 at the ground to 0.05 + 0.22 + 0.04 = 0.31 at the top;
        // the squared term makes it flare late.
        const float half = 0.05f + 0.22f * k * k + 0.04f * k;
        // The sideways shift is greatest, nearly 0.06, for the middle bands and falls back to
        // about 0.01 at the top, which bends the funnel instead of tilting it.
        const float lean = 0.06f * std::sin(k * 3.0f);
        const Shape band = Capsule({0.5f + lean - half, y}, {0.5f + lean + half, y}, 0.085f);
        p.Fill(Move(band, {0.0f, -0.012f}), Alpha(Hex("#6C7FA3"), 0.55f));
        // The gradient is given the band's own height, so each band shades from grey to white;
        // without the limits a band would show only a thin slice of it.
        p.Fill(band, Paints::Vertical(Hex("#DDE6F5"), Hex("#FFFFFF"), y - 0.04f, y + 0.04f));
    }
    // Bits of the town flying up beside it.
    p.Fill(Turn(RoundedBox({0.25f, 0.5f}, {0.035f, 0.035f}, 0.008f), {0.25f, 0.5f}, 20.0f), Hex("#E0553F"));
    // The turning point repeats the box's centre, so the piece tilts in place; turning about the
    // picture's centre would swing it elsewhere.
    p.Fill(Turn(RoundedBox({0.76f, 0.62f}, {0.03f, 0.03f}, 0.008f), {0.76f, 0.62f}, -30.0f), Hex("#3E8FE0"));
    p.Fill(Turn(RoundedBox({0.7f, 0.34f}, {0.025f, 0.025f}, 0.006f), {0.7f, 0.34f}, 40.0f), Hex("#4CAF50"));
    p.Fill(RoundedBox({0.5f, 0.15f}, {0.16f, 0.025f}, 0.025f), Alpha(Hex("#B86A1E"), 0.6f));
}

void LogoSky(VectorPainter& p) {
    // Half a size of 0.6 overshoots the unit square on each side, so no soft or empty edge is left
    // at the border.
    p.Fill(RoundedBox(centre, glm::vec2(0.6f), 0.0f), Paints::Vertical(Hex("#BDE8FF"), Hex("#3C8FD9")));
    p.Fill(Circle({0.5f, 0.58f}, 0.35f), Alpha(white, 0.12f));
}
}  // namespace

// Built on the first call and kept for the whole run, so callers get a reference to the same list
// each time.
const std::vector<SpriteArt>& GameSprites() {
    static const std::vector<SpriteArt> sprites = [] {
        std::vector<SpriteArt> s;
        // At 128 pixels the kept border of 0.32 comes to about 41 pixels a side.
        auto sliced = [&](const char* name, std::function<void(VectorPainter&)> draw) {
            s.push_back({name, 128, SpriteFit::Sliced, sliceBorder, std::move(draw)});
        };
        // Icons have no kept border. Larger or more detailed ones ask for more pixels than the
        // usual 128.
        auto icon = [&](const char* name, std::function<void(VectorPainter&)> draw, int pixels = 128) {
            s.push_back({name, pixels, SpriteFit::Icon, 0.0f, std::move(draw)});
        };
        sliced(fallbackSprite, [](VectorPainter& p) { p.Fill(FrameBox(), white); });
        sliced("panel", [](VectorPainter& p) { Panel(p, "#D3DEEB", "#FFFFFF", "#EEF3F9", 0.025f); });
        sliced("card-frame", [](VectorPainter& p) { Panel(p, "#7DB7EC", "#FFFFFF", "#EAF3FC", 0.05f); });
        sliced("leaderboard-row", [](VectorPainter& p) { Panel(p, "#CAD7E6", "#FFFFFF", "#F3F7FB", 0.02f); });
        sliced("button", [](VectorPainter& p) { Button(p, "#FFD45C", "#FF9F1C", "#C96A0A"); });
        sliced("button-green", [](VectorPainter& p) { Button(p, "#9BEA6C", "#46C144", "#2A8A2E"); });
        sliced("button-blue", [](VectorPainter& p) { Button(p, "#8FD3FF", "#3B9CF0", "#2266B3"); });
        sliced("bar-frame", [](VectorPainter& p) {
            const Shape bar = RoundedBox(centre, {0.5f - margin, 0.5f - margin}, 0.3f);
            p.Fill(bar, Alpha(Hex("#1B2A41"), 0.55f));
            p.Fill(Outline(Grow(bar, -0.02f), 0.03f), Alpha(white, 0.85f));
        });
        // Fits inside the bar frame: the half size and the radius are each 0.04 smaller (0.30
        // becomes 0.26), so the corners of the two run parallel.
        sliced("bar-fill", [](VectorPainter& p) {
            const Shape bar = RoundedBox(centre, {0.5f - margin - 0.04f, 0.5f - margin - 0.04f}, 0.26f);
            p.Fill(bar, Paints::Vertical(Hex("#3DBB4F"), Hex("#8BE86A")));
            p.Fill(Intersect(bar, RoundedBox({0.5f, 0.72f}, {0.5f, 0.08f}, 0.04f)), Alpha(white, 0.35f));
        });
        sliced("letter-tile", LetterTile);
        icon("coin", Coin);
        icon("diamond", Diamond);
        icon("lock", Lock);
        icon("arrow", Arrow);
        icon("joystick-ring", JoystickRing, 192);
        icon("joystick-knob", JoystickKnob);
        icon("icon-speed", SpeedIcon);
        icon("icon-size", SizeIcon);
        icon("icon-capacity", CapacityIcon);
        icon("icon-ad", AdIcon);
        icon("close", Close);
        icon("star", StarSprite);
        icon("trophy", Trophy);
        icon("gear", Gear);
        icon("shop", Shop);
        icon("check", Check);
        icon("theme-city", ThemeCity, 160);
        icon("theme-desert", ThemeDesert, 160);
        icon("theme-beach", ThemeBeach, 160);
        icon("theme-snow", ThemeSnow, 160);
        icon("full-sign", FullSign, 160);
        icon("logo", Logo, 288);
        // Added directly because neither helper makes a stretched sprite.
        s.push_back({"drop-zone-floor", 160, SpriteFit::Stretch, 0.0f, DropZoneFloor});
        s.push_back({"logo-sky", 64, SpriteFit::Stretch, 0.0f, LogoSky});
        return s;
    }();
    return sprites;
}

}  // namespace Brezzo
