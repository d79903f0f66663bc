/*
 * Counts frames and elapsed time, and shows their quotient whenever a window closes.
 */
#include "services/ShowStats.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"

namespace crumble {

void ShowStats::Awake() {
    textFPS = gameObject().GetComponentInChildren<Text>(true);
    if (textFPS) textFPS->SetColor(Color(1, 0.92f, 0.016f, 1));  // yellow
    GameObject::DontDestroyOnLoad(&gameObject());
}

void ShowStats::Update() {
    ++iFrameCount;
    fTimePassed += static_cast<float>(Time::deltaTime());
    // The window closes on the first frame past the limit: 31 frames in 0.52 s give 59.6, shown as
    // 59 because the cast truncates.
    if (fTimePassed <= fFPSMeasuringDelat) return;
    fFPS = static_cast<float>(iFrameCount) / fTimePassed;
    if (textFPS) textFPS->SetText("FPS " + std::to_string(static_cast<int>(fFPS)));
    fTimePassed = 0;
    iFrameCount = 0;
    fFPS = 0;
}

}  // namespace crumble
