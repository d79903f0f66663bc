#pragma once

#include "platform/time/Behaviour.h"

namespace crumble {

// The loading overlay: it outlives the scene change it covers, with the banner hidden.
class UICanvasLoading : public Behaviour {
public:
    // Removes the overlay at once.
    void Close();

protected:
    void Awake() override;
};

}  // namespace crumble
