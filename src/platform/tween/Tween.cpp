/*
 * Turns requests such as a move, a fade or a shake into tween objects and hands them to a manager.
 * The factories pair a getter with a setter, or build a path, and pass the result through Launch,
 * which picks the manager, sets the duration, registers the tween and returns a handle. The
 * closures hold raw pointers, so they rely on the TweenTarget given alongside: the core checks
 * that it is alive before stepping. The calls by target or owner build nothing and go straight to
 * the owner's manager.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/sys/Random.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/VibrationTween.h"

namespace crumble {
namespace {

using VectorTween = PropertyTween<Vector3>;
using FloatTween = PropertyTween<float>;

// A tween of one axis of a vector the transform reads and writes.
template <class Read, class Write>
std::shared_ptr<FloatTween> AxisTween(Transform& t, float Vector3::*axis, float to, Read read,
                                      Write write) {
    // Captured as a pointer because [=] on the reference would copy the Transform, and the tween
    // would then read and write the copy.
    Transform* const tp = &t;
    return std::make_shared<FloatTween>(
        TweenTarget(t), [=] { return (tp->*read)().*axis; },
        [=](float v) {
            // Reads the whole vector again at each step and replaces one axis, so tweens on other
            // axes can run alongside. With the position at (1, 5, 0), an x step to 2 writes (2, 5,
            // 0) and keeps whatever y another tween has just set.
            Vector3 value = (tp->*read)();
            value.*axis = v;
            (tp->*write)(value);
        },
        to);
}

// Drives all three components at once, so unlike AxisTween it overwrites what another tween wrote
// to any axis of the same property.
std::shared_ptr<VectorTween> VectorOf(Transform& t, Vector3 (Transform::*read)() const,
                                      void (Transform::*write)(Vector3), Vector3 to) {
    Transform* const tp = &t;
    return std::make_shared<VectorTween>(
        TweenTarget(t), [=] { return (tp->*read)(); }, [=](Vector3 v) { (tp->*write)(v); }, to);
}

}  // namespace

// The common way out of the factories. It takes the tween before any manager knows it, and returns
// an empty handle, on which calls do nothing, if there is no manager to run it.
TweenHandle Tween::Launch(std::shared_ptr<TweenCore> tween, double seconds) {
    const GameObject* owner = tween->target().owner.get();
    // The current manager is used only when the target has no owner. An owner whose own lookup
    // gives null is not retried against the current one, so that tween is dropped with an error.
    TweenManager* manager = owner ? TweenManager::For(*owner) : TweenManager::TryCurrent();
    if (!manager) {
        Log::Error("tween on '", tween->TargetName(),
                   "' made with no app running; it does nothing");
        return {};
    }
    // Set before the manager receives the tween. A negative or non-finite time is logged and
    // becomes 0, which makes the tween reach its end at its first step after any delay.
    tween->SetDuration(seconds);
    manager->Add(tween);
    // The handle keeps only a weak pointer, so dropping it does not stop the tween, and holding it
    // does not keep the tween alive.
    return TweenHandle(tween);
}

// ---------------------------------------------------------------------------
// Transforms

TweenHandle Tween::Move(Transform& target, Vector3 to, double seconds) {
    return Launch(VectorOf(target, &Transform::position, &Transform::SetPosition, to), seconds);
}

TweenHandle Tween::MoveX(Transform& target, float x, double seconds) {
    return Launch(AxisTween(target, &Vector3::x, x, &Transform::position, &Transform::SetPosition),
                  seconds);
}

TweenHandle Tween::MoveY(Transform& target, float y, double seconds) {
    return Launch(AxisTween(target, &Vector3::y, y, &Transform::position, &Transform::SetPosition),
                  seconds);
}

TweenHandle Tween::LocalMove(Transform& target, Vector3 to, double seconds) {
    return Launch(VectorOf(target, &Transform::localPosition, &Transform::SetLocalPosition, to),
                  seconds);
}

TweenHandle Tween::LocalMoveX(Transform& target, float x, double seconds) {
    return Launch(
        AxisTween(target, &Vector3::x, x, &Transform::localPosition, &Transform::SetLocalPosition),
        seconds);
}

TweenHandle Tween::LocalMoveY(Transform& target, float y, double seconds) {
    return Launch(
        AxisTween(target, &Vector3::y, y, &Transform::localPosition, &Transform::SetLocalPosition),
        seconds);
}

TweenHandle Tween::Scale(Transform& target, Vector3 to, double seconds) {
    return Launch(VectorOf(target, &Transform::localScale, &Transform::SetLocalScale, to), seconds);
}

TweenHandle Tween::Scale(Transform& target, float to, double seconds) {
    // Fills z as well as x and y, unlike the single-number shakes below, which leave z at 0.
    return Scale(target, Vector3(to, to, to), seconds);
}

TweenHandle Tween::Rotate(Transform& target, float zDegrees, double seconds) {
    // Only z is driven; the x and y angles are read back and written unchanged with it.
    return Launch(AxisTween(target, &Vector3::z, zDegrees, &Transform::eulerAngles,
                            &Transform::SetEulerAngles),
                  seconds);
}

TweenHandle Tween::LocalRotate(Transform& target, float zDegrees, double seconds) {
    return Launch(AxisTween(target, &Vector3::z, zDegrees, &Transform::localEulerAngles,
                            &Transform::SetLocalEulerAngles),
                  seconds);
}

// ---------------------------------------------------------------------------
// Colour

TweenHandle Tween::Fade(ColorTweenable& target, TweenTarget owner, float alpha, double seconds) {
    // The reference alone says nothing about lifetime, so owner must be an object or component
    // that does not outlive the target's use: once owner is gone the closures are no longer run.
    ColorTweenable* const tp = &target;
    // Only alpha moves; the colour is read afresh each step so a tint may run alongside.
    return Launch(std::make_shared<FloatTween>(
                      std::move(owner), [=] { return tp->GetTweenColor().a; },
                      [=](float a) { tp->SetTweenColor(tp->GetTweenColor().WithAlpha(a)); }, alpha),
                  seconds);
}

TweenHandle Tween::Tint(ColorTweenable& target, TweenTarget owner, Color to, double seconds) {
    // Writes the whole colour, alpha included, so a Fade running on the same target competes with
    // it for alpha.
    ColorTweenable* const tp = &target;
    return Launch(std::make_shared<PropertyTween<Color>>(
                      std::move(owner), [=] { return tp->GetTweenColor(); },
                      [=](Color c) { tp->SetTweenColor(c); }, to),
                  seconds);
}

// ---------------------------------------------------------------------------
// Numbers

TweenHandle Tween::Number(std::function<float()> get, std::function<void(float)> set, float to,
                          double seconds, TweenTarget owner) {
    // Tween::To passes two empty functions here when either of its callables is empty, so the
    // mistake is logged once, in this place. The check comes before owner is moved from, because
    // the message still needs its name.
    if (!get || !set) {
        Log::Error("Tween::To on '", owner.owner ? owner.owner->name() : "?",
                   "' needs both a getter and a setter; nothing tweens");
        return {};
    }
    return Launch(
        std::make_shared<FloatTween>(std::move(owner), std::move(get), std::move(set), to),
        seconds);
}

// ---------------------------------------------------------------------------
// Punch and shake

TweenHandle Tween::PunchPosition(Transform& target, Vector3 punch, double seconds, int vibrato,
                                 float elasticity, bool snapping) {
    Transform* const tp = &target;
    // The number of swings is settled now, from the seconds passed in. Making the tween speed
    // based later changes its length but not this count.
    const int swings = VibrationTween::SwingCount(vibrato, seconds);
    // The offsets are relative to a rest value that comes from the getter, which is why the punch
    // itself is handed over as a list and not as end positions.
    return Launch(std::make_shared<VibrationTween>(
                      TweenTarget(target), [=] { return tp->localPosition(); },
                      [=](Vector3 v) { tp->SetLocalPosition(v); },
                      VibrationTween::PunchOffsets(punch, swings, elasticity), snapping),
                  seconds);
}

TweenHandle Tween::PunchScale(Transform& target, Vector3 punch, double seconds, int vibrato,
                              float elasticity, bool snapping) {
    Transform* const tp = &target;
    // Same scheme as PunchPosition, on the local scale: here punch is an amount added to the
    // scale, not a factor.
    const int swings = VibrationTween::SwingCount(vibrato, seconds);
    return Launch(std::make_shared<VibrationTween>(
                      TweenTarget(target), [=] { return tp->localScale(); },
                      [=](Vector3 v) { tp->SetLocalScale(v); },
                      VibrationTween::PunchOffsets(punch, swings, elasticity), snapping),
                  seconds);
}

TweenHandle Tween::ShakePosition(Transform& target, double seconds, Vector3 strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut) {
    Transform* const tp = &target;
    // Offsets are built while the shake is being made, from the shared generator. Under a fixed
    // seed, the order in which shakes are created therefore matters, as do other draws from that
    // generator in between.
    const int swings = VibrationTween::SwingCount(vibrato, seconds);
    return Launch(
        std::make_shared<VibrationTween>(
            TweenTarget(target), [=] { return tp->localPosition(); },
            [=](Vector3 v) { tp->SetLocalPosition(v); },
            VibrationTween::ShakeOffsets(strength, swings, randomness, fadeOut, Random::Global()),
            snapping),
        seconds);
}

TweenHandle Tween::ShakePosition(Transform& target, double seconds, float strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut) {
    // A strength of 0.5 becomes (0.5, 0.5, 0), which keeps a flat piece from shaking in depth.
    return ShakePosition(target, seconds, Vector3(strength, strength, 0), vibrato, randomness,
                         snapping, fadeOut);
}

TweenHandle Tween::ShakeScale(Transform& target, double seconds, Vector3 strength, int vibrato,
                              float randomness, bool snapping, bool fadeOut) {
    Transform* const tp = &target;
    const int swings = VibrationTween::SwingCount(vibrato, seconds);
    return Launch(
        std::make_shared<VibrationTween>(
            TweenTarget(target), [=] { return tp->localScale(); },
            [=](Vector3 v) { tp->SetLocalScale(v); },
            VibrationTween::ShakeOffsets(strength, swings, randomness, fadeOut, Random::Global()),
            snapping),
        seconds);
}

TweenHandle Tween::ShakeScale(Transform& target, double seconds, float strength, int vibrato,
                              float randomness, bool snapping, bool fadeOut) {
    // The zero is an offset, not a scale: z keeps its rest scale while x and y swing.
    return ShakeScale(target, seconds, Vector3(strength, strength, 0), vibrato, randomness,
                      snapping, fadeOut);
}

// ---------------------------------------------------------------------------
// Paths

TweenHandle Tween::Path(Transform& target, std::vector<Vector3> points, double seconds,
                        PathType type) {
    // The points arrive by value and are moved on, so later changes to the caller's own list do
    // not reach the path.
    return Launch(std::make_shared<PathTween>(target, std::move(points), type), seconds);
}

// ---------------------------------------------------------------------------
// By target

int Tween::KillTarget(const TweenTarget& target, bool complete) {
    // Without a live owner there is no manager to ask, and the answer is 0. Launch's fallback to
    // the current manager is not used here, so a tween made without an owner cannot be killed by
    // this route.
    TweenManager* manager = target.owner ? TweenManager::For(*target.owner) : nullptr;
    return manager ? manager->KillTarget(target, complete) : 0;
}

int Tween::KillOwned(const GameObject& owner, bool complete) {
    TweenManager* manager = TweenManager::For(owner);
    return manager ? manager->KillOwned(owner, complete) : 0;
}

bool Tween::IsTweening(const TweenTarget& target) {
    // Follows the same lookup as KillTarget, so a target whose owner is gone reports false.
    const TweenManager* manager = target.owner ? TweenManager::For(*target.owner) : nullptr;
    return manager && manager->IsTweening(target);
}

}  // namespace crumble
