/*
 * Lays out the turning points of a punch or shake and plays them as swings about a rest value.
 * PunchOffsets and ShakeOffsets build the row before the tween exists, Begin reads the rest value,
 * and Apply turns progress into a pair of neighbouring offsets and blends them. Each offset is a
 * distance from rest, so the same row works wherever the value starts.
 */
#include "platform/tween/VibrationTween.h"

#include <algorithm>
#include <cmath>

#include "platform/sys/Random.h"
#include "platform/tween/TweenValues.h"

namespace crumble {
namespace {

Vector3 Snap(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

}  // namespace

// The linear default ease gives each swing an equal share of the duration.
VibrationTween::VibrationTween(TweenTarget target, Getter get, Setter set,
                               std::vector<Vector3> offsets, bool snapping)
    : TweenCore(std::move(target), Ease::Linear),
      get_(std::move(get)),
      set_(std::move(set)),
      offsets_(std::move(offsets)),
      snapping_(snapping) {
    // Keeps the row from being empty, which Apply relies on when it takes size() - 1.
    if (offsets_.empty() || !(offsets_.back() == Vector3::zero())) offsets_.push_back({});
}

// Ten a second over 0.25 seconds is 2.5, which rounds to 3; a negative input counts as zero and so
// gives 1.
int VibrationTween::SwingCount(int vibrato, double seconds) {
    const double swings = std::max(0, vibrato) * std::max(0.0, seconds);
    return std::max(1, static_cast<int>(std::lround(swings)));
}

// Four swings at elasticity 0.5 give 1, -0.375, 0.5, -0.125 and 0 times the punch. At elasticity 0
// the odd swings stop at rest.
std::vector<Vector3> VibrationTween::PunchOffsets(Vector3 punch, int swings, float elasticity) {
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<std::size_t>(swings) + 1);
    for (int k = 0; k < swings; ++k) {
        const float size = static_cast<float>(swings - k) / static_cast<float>(swings);
        offsets.push_back(punch * (k % 2 == 0 ? size : -size * back));
    }
    offsets.push_back({});
    return offsets;
}

std::vector<Vector3> VibrationTween::ShakeOffsets(Vector3 strength, int swings, float randomness,
                                                  bool fadeOut, Random& random) {
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<std::size_t>(swings) + 1);
    float angle = random.Range(0.0f, 360.0f);
    for (int k = 0; k < swings; ++k) {
        // With no randomness this is a plain half turn, so the shake stays on one line.
        if (k > 0) angle += 180.0f + random.Range(-spread, spread);
        const float size =
            fadeOut ? static_cast<float>(swings - k) / static_cast<float>(swings) : 1.0f;
        const float depth = strength.z != 0 ? random.Range(-1.0f, 1.0f) : 0.0f;
        const float radians = angle * kDeg2Rad;
        offsets.push_back(Vector3(std::cos(radians) * strength.x, std::sin(radians) * strength.y,
                                  depth * strength.z) *
                          size);
    }
    offsets.push_back({});
    return offsets;
}

void VibrationTween::Begin() {
    rest_ = get_();
}

// With 4 offsets, progress 0.4 gives x = 1.6: index 1, 0.6 of the way from offset 0 to offset 1,
// smoothed to about 0.65.
void VibrationTween::Apply(int, double progress, bool) {
    const auto eased = static_cast<float>(progress);
    // Exactly at rest at both ends, so a finished punch leaves no drift.
    if (eased <= 0 || eased >= 1) {
        set_(rest_);
        return;
    }
    const auto segments = static_cast<float>(offsets_.size());
    const float x = eased * segments;
    // Progress just under 1 can round up to x = size() in the multiplication; the cap keeps the
    // index in range.
    const auto index = std::min(offsets_.size() - 1, static_cast<std::size_t>(x));
    const float within = x - static_cast<float>(index);
    const Vector3 from = index == 0 ? Vector3::zero() : offsets_[index - 1];
    // Each swing eases into its turn, the way a spring slows at the top.
    const float smooth = (1.0f - std::cos(within * kPi)) / 2.0f;
    const Vector3 value = rest_ + tween_values::Interpolate(from, offsets_[index], smooth);
    // Snapping rounds the final value, rest included, not the offset alone.
    set_(snapping_ ? Snap(value) : value);
}

}  // namespace crumble
