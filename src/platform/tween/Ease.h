#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace crumble {

// The easing curves, by their usual names. Each maps a tween's progress in
// [0, 1] onto how far along its value is: exactly 0 at the start and exactly 1
// at the end, whatever happens in between (Back and Elastic overshoot).
// clang-format off
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

// The knobs a few curves take; the other curves ignore them. A value left
// unset means the curve's usual default.
//   Back     overshoot: how far past the end it swings (1.70158 = about 10%)
//   Elastic  overshoot: amplitude (at least 1); period: length of one wobble
//            as a share of the duration (0.3, or 0.45 for InOutElastic)
//   Flash    overshoot: how many times the value reaches the end, rounded
//            (the default 1.70158 rounds to 2: there, back, there again)
struct EaseParams {
    std::optional<float> overshoot;
    std::optional<float> period;
};

constexpr float kBackOvershoot = 1.70158f;
constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

// The eased value at progress t; t below 0 counts as 0 and above 1 as 1.
float Evaluate(Ease ease, float t, const EaseParams& params = {});

std::string_view EaseName(Ease ease);
// The curve named exactly as above ("OutBack"); nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace crumble
