#pragma once

// Tweens: values that move over time, fire and forget.
//
//   Tween::Move(piece.transform(), cell, 0.2).SetEase(Ease::InOutSine).OnComplete([=] { ... });
//
// Timing, in ticks of game time (60,000 a second; one 60 Hz frame = 1,000):
//  - Tweens advance in the tween phase of the frame (phase 5 in App.cpp: after
//    calls by name, before routines, end-of-frame waits, destroys and drawing),
//    so a routine's Wait(d) next to a tween of d made with it finds the tween
//    at its end value. A routine may co_await a tween or a sequence: it
//    resumes in the tween phase in which the tween ends, however it ends.
//  - A tween made at game time t (in frame N) has its clock at zero then, and
//    the clock moves on by each frame's game time from the first tween phase
//    after it was made. So with duration d and no delay it reaches its end
//    value, and fires OnComplete, in the first tween phase at or after t + d:
//    a 0.2 s tween made in frame 1 ends in the tween phase of frame 13 at 60 Hz.
//  - With a delay, it starts (reads its start value and fires OnStart) in the
//    first tween phase at or after t + delay, and ends at or after
//    t + delay + d x loops.
//  - OnStart never runs inside the call that made the tween; made before the
//    tween phase (in Update, say), it fires in that same frame's phase; made
//    by a routine, in the next frame's.
//  - The start value is read when the tween starts, not when it is made, so a
//    tween queued after another begins where the other ended.
//
// Ownership: every tween belongs to its target (a transform, a sprite) and so
// to the target's object, holds it through a Ref and dies with it, calling
// nothing more. Exceptions thrown by callbacks are logged and go no further.
// The default ease is OutQuad; sequences, punches and shakes run Linear.

#include <cmath>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/ColorTweenable.h"
#include "platform/tween/Ease.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTarget.h"

namespace crumble {

class Component;
class Transform;

class Tween {
public:
    // --- moves (world position, or local with Local...) ---
    static TweenHandle Move(Transform& target, Vector3 to, double seconds);
    static TweenHandle MoveX(Transform& target, float x, double seconds);
    static TweenHandle MoveY(Transform& target, float y, double seconds);
    static TweenHandle LocalMove(Transform& target, Vector3 to, double seconds);
    static TweenHandle LocalMoveX(Transform& target, float x, double seconds);
    static TweenHandle LocalMoveY(Transform& target, float y, double seconds);

    // --- scale (local) and turn (the z angle, in degrees) ---
    static TweenHandle Scale(Transform& target, Vector3 to, double seconds);
    static TweenHandle Scale(Transform& target, float to, double seconds);
    // Turns by the difference as written: from 0 to 360 is one full turn.
    static TweenHandle Rotate(Transform& target, float zDegrees, double seconds);
    static TweenHandle LocalRotate(Transform& target, float zDegrees, double seconds);

    // --- alpha and colour ---
    // A component that is also ColorTweenable (a sprite, an image, a text).
    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, ColorTweenable>
    static TweenHandle Fade(T& target, float alpha, double seconds) {
        return Fade(static_cast<ColorTweenable&>(target), TweenTarget(target), alpha, seconds);
    }
    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, ColorTweenable>
    static TweenHandle Tint(T& target, Color to, double seconds) {
        return Tint(static_cast<ColorTweenable&>(target), TweenTarget(target), to, seconds);
    }
    // Anything else that is ColorTweenable, kept only while `owner` lives.
    static TweenHandle Fade(ColorTweenable& target, TweenTarget owner, float alpha, double seconds);
    static TweenHandle Tint(ColorTweenable& target, TweenTarget owner, Color to, double seconds);

    // --- any number, through a getter and a setter ---
    // The getter's type decides: an integer tween rounds to the nearest whole
    // number at every step; float and double tweens pass the value as it is.
    //   Tween::To([this] { return shown_; }, [this](int v) { Show(v); }, coins, 1.0, *this);
    template <class Get, class Set>
    static TweenHandle To(Get get, Set set, std::decay_t<std::invoke_result_t<Get&>> to,
                          double seconds, TweenTarget owner);

    // --- punch and shake: swing about the rest value, and end exactly on it ---
    // vibrato: swings a second; elasticity (0..1): how far each swing comes
    // back past rest, as a share of the way out; snapping rounds to whole units.
    static TweenHandle PunchPosition(Transform& target, Vector3 punch, double seconds,
                                     int vibrato = 10, float elasticity = 1, bool snapping = false);
    static TweenHandle PunchScale(Transform& target, Vector3 punch, double seconds,
                                  int vibrato = 10, float elasticity = 1, bool snapping = false);
    // strength: the largest swing on each axis (a number: x and y alike, z not
    // at all); randomness (0..180): degrees each swing may turn off the last
    // one's opposite; fadeOut shrinks the swings to nothing. The random turns
    // come from Random::Global(), so a seed replays the same shake.
    static TweenHandle ShakePosition(Transform& target, double seconds, Vector3 strength,
                                     int vibrato = 10, float randomness = 90, bool snapping = false,
                                     bool fadeOut = true);
    static TweenHandle ShakePosition(Transform& target, double seconds, float strength = 1,
                                     int vibrato = 10, float randomness = 90, bool snapping = false,
                                     bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& target, double seconds, Vector3 strength,
                                  int vibrato = 10, float randomness = 90, bool snapping = false,
                                  bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& target, double seconds, float strength = 1,
                                  int vibrato = 10, float randomness = 90, bool snapping = false,
                                  bool fadeOut = true);

    // --- a path (world positions) from where the target stands through each point ---
    static TweenHandle Path(Transform& target, std::vector<Vector3> points, double seconds,
                            PathType type = PathType::Linear);

    // --- by target, or by owner ---
    // The tweens that animate this target: a component (a transform, a
    // sprite, the owner given to To) kills only the tweens made on that very
    // component; an object, every tween it owns. Tweens inside sequences
    // count too. Returns how many were killed.
    static int KillTarget(const TweenTarget& target, bool complete = false);
    // Every tween the object owns: made on it or on any of its components,
    // inside sequences too. Returns how many were killed.
    static int KillOwned(const GameObject& owner, bool complete = false);
    static bool IsTweening(const TweenTarget& target);

private:
    template <class F>
    struct IsFunction : std::false_type {};
    template <class R, class... A>
    struct IsFunction<std::function<R(A...)>> : std::true_type {};
    // An empty std::function or a null function pointer cannot be called.
    template <class F>
    static bool Callable(const F& f) {
        if constexpr (IsFunction<F>::value || std::is_pointer_v<F>) {
            return static_cast<bool>(f);
        } else {
            return true;
        }
    }
    static TweenHandle Launch(std::shared_ptr<TweenCore> tween, double seconds);
    static TweenHandle Number(std::function<float()> get, std::function<void(float)> set, float to,
                              double seconds, TweenTarget owner);
};

template <class Get, class Set>
TweenHandle Tween::To(Get get, Set set, std::decay_t<std::invoke_result_t<Get&>> to, double seconds,
                      TweenTarget owner) {
    using Value = std::decay_t<std::invoke_result_t<Get&>>;
    static_assert(std::is_arithmetic_v<Value>, "Tween::To drives a number");
    if (!Callable(get) || !Callable(set)) return Number({}, {}, 0, seconds, std::move(owner));
    if constexpr (std::is_integral_v<Value>) {
        return Tween::Number([get]() mutable { return static_cast<float>(get()); },
                             [set](float v) mutable { set(static_cast<Value>(std::lround(v))); },
                             static_cast<float>(to), seconds, std::move(owner));
    } else {
        return Tween::Number([get]() mutable { return static_cast<float>(get()); },
                             [set](float v) mutable { set(static_cast<Value>(v)); },
                             static_cast<float>(to), seconds, std::move(owner));
    }
}

}  // namespace crumble
