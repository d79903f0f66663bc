#pragma once

#include <vector>

#include "autoplay/AutoMove.h"
#include "autoplay/MoveGesture.h"
#include "game/ReplayRunner.h"
#include "pieces/SwapFixture.h"

namespace crumble::test {

// A board under the camera that takes the autoplayer's moves as the
// pointer events of their gestures, each in its own frame.
class GestureFixture : public SwapFixture {
protected:
    void Gesture(const AutoMove& move) {
        const std::vector<MoveGesture::Step> steps = MoveGesture::For(board(), move);
        std::size_t next = 0;
        for (int frame = 0; frame < MoveGesture::Length(steps); ++frame) {
            for (; next < steps.size() && steps[next].frame == frame; ++next)
                ReplayRunner::Inject(steps[next].type, ScreenOf(steps[next].world));
            Frames(1);
        }
    }
};

}  // namespace crumble::test
