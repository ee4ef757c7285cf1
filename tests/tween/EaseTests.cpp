/*
 * Compares each easing curve with a table of known values, then checks how easings are named and
 * which one a tween gets by default. The table holds three inner points per curve, while the ends,
 * 0 and 1, are shared by them all and tested in the loop. The last test goes through a real
 * runtime and tween, to show that the default curve is the one applied.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ValueTween.h"

using namespace Platform;

namespace {
struct EaseCase {
    Ease ease;
    std::array<float, 3> at;  // at t = 0.25, 0.5, 0.75
};

// Worked out from the standard formulas (back overshoot 1.70158, elastic
// period of a third, bounce 7.5625 / 2.75).
constexpr EaseCase easeCases[] = {
    {Ease::Linear, {0.2500000f, 0.5000000f, 0.7500000f}},
    {Ease::InQuad, {0.0625000f, 0.2500000f, 0.5625000f}},
    {Ease::OutQuad, {0.4375000f, 0.7500000f, 0.9375000f}},
    {Ease::InOutQuad, {0.1250000f, 0.5000000f, 0.8750000f}},
    {Ease::InCubic, {0.0156250f, 0.1250000f, 0.4218750f}},
    {Ease::OutCubic, {0.5781250f, 0.8750000f, 0.9843750f}},
    {Ease::InOutCubic, {0.0625000f, 0.5000000f, 0.9375000f}},
    {Ease::InQuart, {0.0039062f, 0.0625000f, 0.3164062f}},
    {Ease::OutQuart, {0.6835938f, 0.9375000f, 0.9960938f}},
    {Ease::InOutQuart, {0.0312500f, 0.5000000f, 0.9687500f}},
    {Ease::InQuint, {0.0009766f, 0.0312500f, 0.2373047f}},
    {Ease::OutQuint, {0.7626953f, 0.9687500f, 0.9990234f}},
    {Ease::InOutQuint, {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::InSine, {0.0761205f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, {0.1464466f, 0.5000000f, 0.8535534f}},
    {Ease::InExpo, {0.0055243f, 0.0312500f, 0.1767767f}},
    {Ease::OutExpo, {0.8232233f, 0.9687500f, 0.9944757f}},
    {Ease::InOutExpo, {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::InCirc, {0.0317542f, 0.1339746f, 0.3385622f}},
    {Ease::OutCirc, {0.6614378f, 0.8660254f, 0.9682458f}},
    {Ease::InOutCirc, {0.0669873f, 0.5000000f, 0.9330127f}},
    {Ease::InBack, {-0.0641366f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, {0.8174097f, 1.0876975f, 1.0641366f}},
    {Ease::InOutBack, {-0.0996818f, 0.5000000f, 1.0996818f}},
    {Ease::InElastic, {-0.0055243f, -0.0156250f, 0.0883883f}},
    {Ease::OutElastic, {0.9116117f, 1.0156250f, 1.0055243f}},
    {Ease::InOutElastic, {0.0119694f, 0.5000000f, 0.9880306f}},
    {Ease::InBounce, {0.0273438f, 0.2343750f, 0.5273438f}},
    {Ease::OutBounce, {0.4726562f, 0.7656250f, 0.9726562f}},
    {Ease::InOutBounce, {0.1171875f, 0.5000000f, 0.8828125f}},
};
// A new easing without a row here stops the build. Only the number of rows is compared, so a
// duplicated row standing in for a missing one would still pass.
static_assert(std::size(easeCases) == static_cast<std::size_t>(Ease::Count), "one row per easing");
}  // namespace

TEST(Ease, MatchesTheStandardCurves) {
    for (const EaseCase& row : easeCases) {
        SCOPED_TRACE(std::string(EaseName(row.ease)));
        // The tolerance leaves room for the table's seven decimals and for float arithmetic.
        EXPECT_NEAR(Evaluate(row.ease, 0.25f), row.at[0], 2e-6f);
        EXPECT_NEAR(Evaluate(row.ease, 0.5f), row.at[1], 2e-6f);
        EXPECT_NEAR(Evaluate(row.ease, 0.75f), row.at[2], 2e-6f);
        // The ends are compared exactly, even for the curves that overshoot in between, because a
        // finished tween has to land on its end value and not merely near it.
        EXPECT_EQ(Evaluate(row.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(row.ease, 1.0f), 1.0f);
    }
}

TEST(Ease, NamesReadBothWaysAndUnknownNamesAreRefused) {
    // Casting the index relies on the easings being numbered from 0 up to Count without gaps.
    for (std::size_t i = 0; i < static_cast<std::size_t>(Ease::Count); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(ParseEase(EaseName(ease)), ease) << EaseName(ease);
    }
    const std::pair<const char*, Ease> spellings[] = {
        {"out-back", Ease::OutBack},     {"OutBack", Ease::OutBack}, {"in-out-cubic", Ease::InOutCubic},
        {"in_quad", Ease::InQuad},       {"linear", Ease::Linear},   {"easeOutQuad", Ease::OutQuad},
        {"Out Bounce", Ease::OutBounce},
    };
    // Case, hyphens, underscores, spaces and a leading "ease" make no difference to the name.
    for (const auto& [name, ease] : spellings) EXPECT_EQ(ParseEase(name), ease) << name;
    // Leniency ends there: "ease" alone names no curve, "quad" lacks its direction, and a single
    // wrong or extra letter is refused rather than matched to the nearest name.
    for (const char* bad : {"", "out-bak", "ease", "outbackk", "quad"}) EXPECT_FALSE(ParseEase(bad)) << bad;
}

TEST(Ease, TweensWithoutANamedEasingUseOutQuad) {
    Runtime runtime;
    SceneObject& holder = runtime.CreateObject("holder");
    float value = 0.0f;
    Tween tween = TweenFloat(
        holder, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_EQ(tween.GetEase(), Ease::OutQuad);
    // Half way, OutQuad gives 1 - 0.5 * 0.5 = 0.75. Linear would give 0.5 and InQuad 0.25, so the
    // value tells which curve ran.
    runtime.Step(0.5f);
    EXPECT_NEAR(value, 0.75f, 1e-6f);
    // An unknown name throws, unlike ParseEase, which returns an empty result.
    EXPECT_THROW(tween.SetEase("sideways"), std::invalid_argument);
    tween.SetEase("in-quad");
    EXPECT_EQ(tween.GetEase(), Ease::InQuad);
}
