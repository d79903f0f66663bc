#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace crumble {

class RippleEffect;

// A ripple over the main camera's picture, started at a world position and
// growing by waveSpeed a second. Lives on the main camera; while it is
// switched off the picture passes unchanged.
class WaterWaveEffect : public Component {
public:
    using Vector4 = std::array<float, 4>;

    WaterWaveEffect() = default;
    WaterWaveEffect(const WaterWaveEffect& other) = default;

    // --- the ripple's values, pushed to the effect every frame ---
    float distanceFactor = 60;           // "_distanceFactor"
    float timeFactor = -30;              // "_timeFactor"
    float totalFactor = 1;               // "_totalFactor"
    float waveWidth = 0.3f;              // "_waveWidth"
    float waveSpeed = 0.3f;              // radius growth a second, in screen fractions
    float waveStartTime = 0;             // game seconds when the ripple began
    Vector4 startPos{0.5f, 0.5f, 0, 0};  // centre as screen fractions (x, y), then zeros
    bool enableEffect = false;           // set along with StartWave by its callers

    // Restarts the ripple from radius 0 where the main camera shows worldPos.
    void StartWave(Vector3 worldPos);

    // The radius now: game time since the start, times waveSpeed.
    float CurrentWaveDistance() const;
    // The drawing effect made at start; null before.
    RippleEffect* ripple() const { return ripple_.get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { PushValues(); }
    void OnCopied(const CopyMap& map) override;

private:
    void PushValues();

    Ref<RippleEffect> ripple_;
};

}  // namespace crumble
