/*
 * Checks how a Curve turns a time into a value: by a cubic Hermite segment between two keys, and
 * by the nearest end value outside them. Keys are written as time, value, incoming tangent and
 * outgoing tangent. The constructor and AddKey both have to keep the keys in time order.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/content/Curve.h"

using Platform::Curve;
using Platform::Keyframe;

namespace {

TEST(CurveTest, EvaluatesHermiteSegmentsClampedOutsideTheKeys) {
    const float infinity = std::numeric_limits<float>::infinity();
    const Curve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    const Curve linear = Curve::Linear(0, 0, 2, 4);
    // At a quarter the values give 0.15625 and the tangents add 4 * (0.140625 - 0.046875) = 0.375,
    // together 0.53125.
    const Curve steep({{0, 0, 0, 4}, {1, 1, 4, 0}});
    // Tangents are slopes per unit of time, so the segment's length of 2 multiplies them: at time
    // 0.5 that is 0.3125 + 2 * 0.09375 = 0.5. Without the factor it would be 0.40625.
    const Curve wide({{0, 0, 0, 1}, {2, 2, 1, 0}});
    const Curve three({{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 0, 0, 0}});
    const Curve step({{0, 2, 0, infinity}, {1, 5, 0, 0}});
    struct Case {
        const char* name;
        const Curve& curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {"before the first key", flat, -5.0f, 0.0f},
        {"after the last key", flat, 7.0f, 1.0f},
        {"flat tangents: smoothstep at the middle", flat, 0.5f, 0.5f},
        {"flat tangents: smoothstep at a quarter", flat, 0.25f, 0.15625f},
        {"matching tangents: a straight line", linear, 0.5f, 1.0f},
        {"matching tangents: a straight line", linear, 1.5f, 3.0f},
        {"slope 1 over a segment of 2: the line y = t", wide, 0.5f, 0.5f},
        {"steep tangents rise faster than a line", steep, 0.25f, 0.53125f},
        {"on a key", three, 1.0f, 10.0f},
        {"second segment", three, 2.0f, 5.0f},
        {"infinite tangent holds the value", step, 0.9f, 2.0f},
        {"infinite tangent reaches the next key", step, 1.0f, 5.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name << " at " << c.time;
}

TEST(CurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(Curve().Evaluate(3.0f), 0.0f);
    EXPECT_EQ(Curve({{2, 7, 1, 1}}).Evaluate(-1.0f), 7.0f);
    EXPECT_EQ(Curve({{2, 7, 1, 1}}).Evaluate(9.0f), 7.0f);
}

TEST(CurveTest, KeysStayInTimeOrder) {
    // The keys are given in the wrong order, so the constructor has to sort them; AddKey then has
    // to insert 0.5 in the middle rather than append it.
    Curve curve({{1, 10, 0, 0}, {0, 0, 0, 0}});
    curve.AddKey({0.5f, 3, 0, 0});
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].time, 0.5f);
    EXPECT_EQ(curve.Evaluate(0.5f), 3.0f);
}

}  // namespace
