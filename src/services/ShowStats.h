#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace crumble {

class Text;

// A frame-rate counter: writes "FPS " and the rate into the first text on its
// object (or below it) twice a second. Lives for the whole run.
class ShowStats : public Component {
public:
    Ref<Text> textFPS;                // where the rate is written
    float fFPSMeasuringDelat = 0.5f;  // length of one measuring window, seconds
    float fTimePassed = 0;            // time in the current window
    int iFrameCount = 0;              // frames in the current window
    float fFPS = 0;                   // last rate, zeroed right after it is shown

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace crumble
