#pragma once

#include "platform/time/Behaviour.h"

namespace crumble {

// The picture behind the board: kept centred on the main camera and just big
// enough to cover its whole view, whatever the window's shape (the picture's
// edges are cropped rather than leaving a bare border).
class PlayBackground : public Behaviour {
public:
    // The picture is under every world drawing.
    static constexpr int kSortingOrder = -1000;

protected:
    void Start() override;
    void Update() override;

private:
    void Cover();
};

}  // namespace crumble
