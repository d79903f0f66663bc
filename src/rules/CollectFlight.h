#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace crumble {

class GameObject;

// The hand-animated arc of everything the board sends up to a bar: collected
// target icons, freed bears, bonus coins, and the charge meter's and gift
// box's colour-piece icons.
//
// The progress eases in, p = 1 - cos(pi/2 x t / T), so an icon leaves slowly
// and arrives fast; on top of the straight line it bows by
// b = (cos(pi/2 x p) - (1 - p)) x k on both x and y, which is 0 at both ends
// and always towards +x and +y, whatever the direction of travel. T is the
// distance in the x-y plane over the speed; k is the bend factor times the
// full distance over 5.
//
// The arc itself is a pure function of elapsed time; Fly() is the routine
// that moves an object along it, one step per frame.
class CollectFlight {
public:
    CollectFlight(Vector3 start, Vector3 end, float speed, float bendFactor);

    Vector3 start() const { return start_; }
    Vector3 end() const { return end_; }
    float duration() const { return duration_; }
    float bend() const { return bend_; }
    float elapsed() const { return elapsed_; }

    // The eased progress at `t` seconds into the flight (not clamped).
    float Progress(float t) const;
    // Where the arc puts the object `t` seconds into the flight.
    Vector3 PositionAt(float t) const;

    // Whether the flight is over: its time has passed (a flight of no length
    // is over at once).
    bool Over() const;
    // One frame of flight: the elapsed time grows by `frame` and the new
    // position is returned.
    Vector3 Step(float frame);

    // What a user does in each frame after the move (a shrink, a scale),
    // with the object and the flight so far.
    using FrameStep = std::function<void(GameObject&, const CollectFlight&)>;

    // Places `object` at the start, then moves it one step per frame, the
    // first in this frame; ends on the frame after the step that passed the
    // duration, or as soon as the object is gone.
    static Routine Fly(Ref<GameObject> object, CollectFlight flight, FrameStep perFrame = {});

private:
    Vector3 start_;
    Vector3 end_;
    float duration_ = 0;
    float bend_ = 0;
    float elapsed_ = 0;
};

}  // namespace crumble
