#pragma once

namespace crumble {

// The settings handed to a punch (duration, vibrato) or a shake (duration,
// strength, vibrato, randomness, snapping) tween.
struct TweenPunchStruct {
    static constexpr float kDefaultDuration = 0.35f;
    static constexpr int kDefaultVibrato = 10;
    static constexpr bool kDefaultSnapping = false;
    static constexpr float kDefaultRandomness = 0;
    static constexpr float kDefaultStrength = 0;

    float duration = kDefaultDuration;      // seconds
    int vibrato = kDefaultVibrato;          // oscillations
    bool snapping = kDefaultSnapping;       // snap to whole numbers
    float randomness = kDefaultRandomness;  // of a shake
    float strength = kDefaultStrength;      // of a shake

    constexpr TweenPunchStruct() = default;
    constexpr TweenPunchStruct(float duration_, int vibrato_)
        : duration(duration_), vibrato(vibrato_) {}
    constexpr TweenPunchStruct(float duration_, int vibrato_, bool snapping_, float randomness_,
                               float strength_)
        : duration(duration_),
          vibrato(vibrato_),
          snapping(snapping_),
          randomness(randomness_),
          strength(strength_) {}

    constexpr bool operator==(const TweenPunchStruct&) const = default;
};

}  // namespace crumble
