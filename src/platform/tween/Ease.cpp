/*
 * Turns a tween's linear progress into eased progress. Evaluate settles the two ends itself and
 * hands what lies between, widened to double, to Curve, which picks one formula by enum value.
 * Back, Elastic and Flash also read EaseParams and fall back to a default for a value left unset.
 * Nothing is stored between calls, so the result depends on the arguments alone. The two name
 * lookups rely on kNames standing in the same order as the enum.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace crumble {
namespace {

constexpr double kPiD = 3.14159265358979323846;

// --- the power curves -------------------------------------------------------

double InPower(double t, int power) {
    return std::pow(t, power);
}
double OutPower(double t, int power) {
    // The In curve turned round, 1 - in(1 - t): for power 3 at t = 0.5 it gives 1 - 0.125 = 0.875.
    return 1 - std::pow(1 - t, power);
}
double InOutPower(double t, int power) {
    // Each half runs the power curve at double speed and half height, so both sides meet at 0.5.
    // With power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5 ? std::pow(2 * t, power) / 2 : 1 - std::pow(2 - 2 * t, power) / 2;
}

// --- Expo, Circ, Back, Bounce -----------------------------------------------

double InExpo(double t) {
    // The bare power is 2^-10, about 0.001, at t = 0 and never reaches 0, hence the special case.
    return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
}
double OutExpo(double t) {
    return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
}
double InOutExpo(double t) {
    if (t == 0 || t == 1) return t;
    // Both halves give 0.5 in the middle, where each exponent is 0.
    return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
}

double InCirc(double t) {
    // A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. Beyond 1 the root would be of a negative
    // number, so callers must keep t within [0, 1].
    return 1 - std::sqrt(1 - t * t);
}
double OutCirc(double t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}
double InOutCirc(double t) {
    // 2t and 2t - 1 stretch each half back over [0, 1], the range both circle helpers need.
    return t < 0.5 ? InCirc(2 * t) / 2 : (1 + OutCirc(2 * t - 1)) / 2;
}

double InBack(double t, double s) {
    // The value is negative while t is below s / (s + 1), which makes the pull back before the
    // start. With s = 1.70158, t = 0.5 gives about -0.088.
    return t * t * ((s + 1) * t - s);
}
double OutBack(double t, double s) {
    const double u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}
double InOutBack(double t, double s) {
    // Each half is drawn at half height, which would shrink the swing too; the larger s makes up
    // for that.
    s *= 1.525;
    const double u = 2 * t;
    if (u < 1) return u * u * ((s + 1) * u - s) / 2;
    const double v = u - 2;
    // At t = 0.5, v is -1 and this gives 0.5 for whatever s, the same value the first half arrives
    // at.
    return (v * v * ((s + 1) * v + s) + 2) / 2;
}

// Four parabolas of the same steepness, each moved so that it meets the next at exactly 1. The
// second one touches 1 at t = 1 / 2.75, drops to 0.75 at 1.5 / 2.75 and is back at 1 at 2 / 2.75.
// The offsets and the added constants belong together: changing one alone makes the value jump.
double OutBounce(double t) {
    constexpr double k = 7.5625, w = 2.75;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        t -= 1.5 / w;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / w) {
        t -= 2.25 / w;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}
double InBounce(double t) {
    // Plays the Out bounce backwards and upside down, so the small bounces come first.
    return 1 - OutBounce(1 - t);
}
double InOutBounce(double t) {
    return t < 0.5 ? InBounce(2 * t) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

// --- Elastic ------------------------------------------------------------------

struct Wobble {
    double amplitude, period, shift;
};

Wobble MakeWobble(const EaseParams& params, double defaultPeriod) {
    // A period of zero or less would break the division in Swing, so it counts as unset.
    const double period = params.period && *params.period > 0 ? *params.period : defaultPeriod;
    const double amplitude = params.overshoot ? *params.overshoot : 1.0;
    // Below 1 the curve could not reach its ends; the usual rule lifts it to 1.
    if (amplitude < 1) return {1.0, period, period / 4};
    // The shift makes Swing(w, 0) equal -1, which is what lets the elastic curves meet their ends.
    // Amplitude 2 with period 0.3 gives 0.3 / 12 = 0.025. The asin needs an amplitude of at least
    // 1, which the line above ensures.
    return {amplitude, period, period / (2 * kPiD) * std::asin(1 / amplitude)};
}

double Swing(const Wobble& w, double u) {
    return w.amplitude * std::sin((u - w.shift) * (2 * kPiD) / w.period);
}

double InElastic(double t, const EaseParams& params) {
    if (t == 0 || t == 1) return t;
    const Wobble w = MakeWobble(params, 0.3);
    const double u = t - 1;
    // u runs from -1 to 0, so the power grows from about 0.001 to 1 while the wobble swells; at u
    // = 0 the swing is -1 and the result 1.
    return -(std::pow(2, 10 * u) * Swing(w, u));
}
double OutElastic(double t, const EaseParams& params) {
    if (t == 0 || t == 1) return t;
    const Wobble w = MakeWobble(params, 0.3);
    // The wobble dies away around 1. At t = 0 it would be -1, cancelling the 1.
    return std::pow(2, -10 * t) * Swing(w, t) + 1;
}
double InOutElastic(double t, const EaseParams& params) {
    if (t == 0 || t == 1) return t;
    const Wobble w = MakeWobble(params, 0.45);
    // u is 0 in the middle, where the swing is -1 and both formulas below give 0.5.
    const double u = 2 * t - 1;
    if (u < 0) return -0.5 * std::pow(2, 10 * u) * Swing(w, u);
    return 0.5 * std::pow(2, -10 * u) * Swing(w, u) + 1;
}

// --- Flash ----------------------------------------------------------------------
// The value runs to the end and back again, reaching the end `flashes` times:
// 2 x flashes - 1 equal strokes, each shaped by the base curve.

double FlashCurve(double t, const EaseParams& params, double (*stroke)(double)) {
    const double wanted = params.overshoot ? *params.overshoot : kBackOvershoot;
    const long flashes = std::max(1L, std::lround(wanted));
    // An odd number of strokes makes the last one run forwards and finish at 1. The default
    // 1.70158 rounds to 2 flashes, so 3 strokes; t = 0.5 is then s = 1.5, halfway through the
    // middle stroke.
    const long strokes = 2 * flashes - 1;
    const double s = t * static_cast<double>(strokes);
    // The cap keeps s = strokes in the last stroke instead of opening one more.
    const long index = std::min(strokes - 1, static_cast<long>(std::floor(s)));
    const double shaped = stroke(s - static_cast<double>(index));
    // Odd strokes run back from 1 to 0, so neighbouring strokes join without a jump.
    return index % 2 == 0 ? shaped : 1 - shaped;
}

double LinearStroke(double t) {
    return t;
}
double InStroke(double t) {
    return t * t;
}
double OutStroke(double t) {
    return 1 - (1 - t) * (1 - t);
}
double InOutStroke(double t) {
    return InOutPower(t, 2);
}

double Curve(Ease ease, double t, const EaseParams& p) {
    // Meant for the Back cases only; Elastic and Flash take overshoot from p themselves, with
    // other meanings.
    const double back = p.overshoot ? *p.overshoot : kBackOvershoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPiD / 2);
        case Ease::OutSine:
            return std::sin(t * kPiD / 2);
        case Ease::InOutSine:
            return (1 - std::cos(kPiD * t)) / 2;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InBack:
            return InBack(t, back);
        case Ease::OutBack:
            return OutBack(t, back);
        case Ease::InOutBack:
            return InOutBack(t, back);
        case Ease::InElastic:
            return InElastic(t, p);
        case Ease::OutElastic:
            return OutElastic(t, p);
        case Ease::InOutElastic:
            return InOutElastic(t, p);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutBounce(t);
        case Ease::Flash:
            return FlashCurve(t, p, LinearStroke);
        case Ease::InFlash:
            return FlashCurve(t, p, InStroke);
        case Ease::OutFlash:
            return FlashCurve(t, p, OutStroke);
        case Ease::InOutFlash:
            return FlashCurve(t, p, InOutStroke);
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

// clang-format off
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash", "InFlash", "OutFlash", "InOutFlash",
};
// clang-format on

}  // namespace

// NaN fails the t > 0 test and so gives 0, like a negative t.
float Evaluate(Ease ease, float t, const EaseParams& params) {
    // The ends are pinned so a finished tween lands exactly on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(Curve(ease, t, params));
}

std::string_view EaseName(Ease ease) {
    // The bounds check lets a number cast to Ease from elsewhere give "?" rather than read past
    // the table.
    const auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The position in the table is the enum value. The match is exact, including case.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace crumble
