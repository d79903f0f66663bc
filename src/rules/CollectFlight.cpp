/*
 * Turns elapsed time into positions on a bowed path and moves an object along them frame by frame.
 * The constructor fixes the duration and the bend once; PositionAt then needs only a time. Fly
 * holds its own copy of the flight, so the time that Step adds up belongs to that one routine.
 */
#include "rules/CollectFlight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"

namespace crumble {
namespace {

constexpr float kQuarterTurn = kPi / 2;
constexpr float kBendDivisor = 5;

}  // namespace

CollectFlight::CollectFlight(Vector3 start, Vector3 end, float speed, float bendFactor)
    : start_(start), end_(end) {
    const float planar = Vector2::Distance(start.xy(), end.xy());
    // A speed of zero or less gives duration 0, which Progress, Over and Fly all take as already
    // arrived.
    duration_ = speed > 0 ? planar / speed : 0;
    bend_ = bendFactor * Vector3::Distance(start, end) / kBendDivisor;
}

float CollectFlight::Progress(float t) const {
    if (duration_ <= 0) return 1;
    return 1 - std::cos(kQuarterTurn * t / duration_);
}

Vector3 CollectFlight::PositionAt(float t) const {
    const float p = Progress(t);
    Vector3 position = start_ + (end_ - start_) * std::clamp(p, 0.0f, 1.0f);
    // Halfway through the time p is 1 - cos(pi/4) = 0.293, so the bow is (0.896 - 0.707) x bend_,
    // about 0.19 of it.
    const float b = (std::cos(kQuarterTurn * p) - (1 - p)) * bend_;
    position.x += b;
    position.y += b;
    return position;
}

bool CollectFlight::Over() const {
    return duration_ <= 0 || elapsed_ > duration_;
}

Vector3 CollectFlight::Step(float frame) {
    elapsed_ += frame;
    return PositionAt(elapsed_);
}

Routine CollectFlight::Fly(Ref<GameObject> object, CollectFlight flight, FrameStep perFrame) {
    if (!object) co_return;
    object->transform().SetPosition(flight.start());
    if (flight.duration() <= 0) {
        // Start and end coincide in the plane: the object simply arrives.
        object->transform().SetPosition(flight.end());
        co_return;
    }
    while (!flight.Over()) {
        object->transform().SetPosition(flight.Step(static_cast<float>(Time::deltaTime())));
        if (perFrame) perFrame(*object, flight);
        co_await WaitNextFrame{};
        // The object can be destroyed during the wait, so it is tested again before the next move.
        if (!object) co_return;
    }
}

}  // namespace crumble
