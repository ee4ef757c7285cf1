/*
 * Computes the easing curves and converts between them and their names. Evaluate settles both ends
 * first and then picks a formula, with helpers for the power and bounce families. EaseName indexes
 * a table by enum value, and ParseEase searches that same table after reducing both spellings to a
 * common form.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace Platform {

namespace {
constexpr float pi = std::numbers::pi_v<float>;
// Sets how far the back curves overshoot, about a tenth of the way: OutBack peaks near 1.1 at t =
// 0.58.
constexpr float backOvershoot = 1.70158f;
constexpr float backInOutOvershoot = backOvershoot * 1.525f;
constexpr float elasticPeriod = 2.0f * pi / 3.0f;
constexpr float elasticInOutPeriod = 2.0f * pi / 4.5f;

// Must follow the order of the enumerators, as the enum value is the index. A surplus name fails
// to compile, but a missing one compiles and leaves an empty entry at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Ease::Count)> names = {
    "Linear",    "InQuad",     "OutQuad",    "InOutQuad",    "InCubic",    "OutCubic",  "InOutCubic",  "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",    "OutQuint",     "InOutQuint", "InSine",    "OutSine",     "InOutSine",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

// Four parabolas that meet at height 1. Each later branch shifts t to put its lowest point at
// zero, then adds that point's height: t = 0.5 becomes -0.04545 and gives 0.015625 + 0.75 =
// 0.765625. As n is d squared, changing one alone breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The power curves share one shape: in = t^n, out mirrors it, in-out joins
// the two halves.
float InPower(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPower(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
float InOutPower(float t, int n) {
    const float p = static_cast<float>(n);
    // The factor 2^(p-1) makes the halves meet at 0.5: for a cubic at t = 0.5 the first gives 4 *
    // 0.125 = 0.5 and the second 1 - 1/2 = 0.5.
    return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p) : 1.0f - std::pow(-2.0f * t + 2.0f, p) / 2.0f;
}

// Lower case with the separators dropped: "Out-Back" and "out_back" -> "outback".
std::string Folded(std::string_view name) {
    std::string folded;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Checked after folding, so "Ease-OutBack" loses the prefix as well. A bare "ease" is kept and
    // matches no curve.
    if (folded.size() > 4 && folded.starts_with("ease")) folded.erase(0, 4);
    return folded;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are returned directly because some formulas miss them: InExpo would give 2^-10 at t
    // = 0. This also clamps t outside the range, which would make the circular curves take the
    // root of a negative number.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InSine: return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine: return std::sin(t * pi / 2.0f);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        // Negative until t = 1.70158 / 2.70158, about 0.63, so the value first backs away from its
        // target.
        case Ease::InBack: return (backOvershoot + 1.0f) * t * t * t - backOvershoot * t * t;
        case Ease::OutBack: {
            // Runs from -1 to 0, which turns InBack around both axes.
            const float u = t - 1.0f;
            return 1.0f + (backOvershoot + 1.0f) * u * u * u + backOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = backInOutOvershoot;
            if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * elasticPeriod);
        case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * elasticPeriod) + 1.0f;
        case Ease::InOutElastic: {
            // Both halves share this wave, growing before the middle and fading after it. At t =
            // 0.5 it is -1, so both formulas give 0.5 and the curve has no jump.
            const float wave = std::sin((20.0f * t - 11.125f) * elasticInOutPeriod);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * wave) / 2.0f + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Two half-height bounces, the first mirrored: t = 0.25 gives (1 - OutBounce(0.5)) / 2
            // = 0.1171875.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        // Falls through to the return below, as does a value outside the enum, and so behaves as
        // linear.
        case Ease::Count: break;
    }
    return t;
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // The bound keeps Ease::Count, or a bad cast, from reading past the table.
    return index < names.size() ? names[index] : std::string_view("Unknown");
}

std::optional<Ease> ParseEase(std::string_view name) {
    // Table names are folded too, so the table can keep the enumerators' spelling. An empty name
    // matches nothing.
    const std::string wanted = Folded(name);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (Folded(names[i]) == wanted) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace Platform
