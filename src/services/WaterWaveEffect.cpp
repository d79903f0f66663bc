/*
 * Feeds a ripple to a RippleEffect on the same object. Start finds or adds that effect, StartWave
 * sets the centre and start time, and PushValues sends the settings with the current radius on
 * each Update.
 */
#include "services/WaterWaveEffect.h"

#include "platform/anim/RippleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/time/Clock.h"

namespace crumble {

void WaterWaveEffect::Start() {
    ripple_ = GetComponent<RippleEffect>();
    if (!ripple_) ripple_ = gameObject().AddComponent<RippleEffect>();
    PushValues();
}

void WaterWaveEffect::OnEnable() {
    // The effect is null until Start has run, so an earlier enable has nothing to switch.
    if (ripple_) ripple_->SetEnabled(true);
}

void WaterWaveEffect::OnDisable() {
    if (ripple_) ripple_->SetEnabled(false);
}

void WaterWaveEffect::OnCopied(const CopyMap& map) {
    // The copy constructor takes the reference as it stands, which would leave the copy driving
    // the source's effect.
    ripple_ = map.Remap(ripple_);
}

void WaterWaveEffect::StartWave(Vector3 worldPos) {
    const Camera* camera = Camera::main();
    if (!camera) {
        Log::Error("WaterWaveEffect on '", gameObject().name(),
                   "': no main camera to place the ripple");
        return;
    }
    const Vector3 screen = camera->WorldToScreenPoint(worldPos);
    // On a 1920 x 1080 screen, pixel (480, 270) becomes (0.25, 0.25).
    startPos = {screen.x / static_cast<float>(Screen::width()),
                screen.y / static_cast<float>(Screen::height()), 0, 0};
    waveStartTime = static_cast<float>(Time::time());
    PushValues();
}

float WaterWaveEffect::CurrentWaveDistance() const {
    // Two seconds at speed 0.3 give 0.6; the radius has no upper limit and grows until the next
    // StartWave.
    return (static_cast<float>(Time::time()) - waveStartTime) * waveSpeed;
}

void WaterWaveEffect::PushValues() {
    if (!ripple_) return;
    ripple_->SetFloat("_distanceFactor", distanceFactor);
    ripple_->SetFloat("_timeFactor", timeFactor);
    ripple_->SetFloat("_totalFactor", totalFactor);
    ripple_->SetFloat("_waveWidth", waveWidth);
    ripple_->SetFloat("_curWaveDis", CurrentWaveDistance());
    ripple_->SetVector("_startPos", startPos);
}

}  // namespace crumble
