#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {

// The standard easing curves: progress t in [0, 1] of a tween's time gives the
// fraction of the way its value has gone (back and elastic leave [0, 1] on
// the way, every curve gives exactly 0 at t = 0 and 1 at t = 1).
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

// The easing of every tween that names none.
inline constexpr Ease DefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

// "OutBack" as the enumerator reads.
std::string_view EaseName(Ease ease);

// Level data names easings either way, "OutBack" or "out-back"; case, '-',
// '_', spaces and a leading "ease" are ignored. Empty for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Platform
