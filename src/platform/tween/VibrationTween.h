#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace crumble {

class Random;

// Punch and shake: the value swings around where it rests through a row of
// offsets and comes back to rest exactly at the end. The offsets are laid out
// when the tween is made; the rest value is read when it starts.
class VibrationTween : public TweenCore {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    VibrationTween(TweenTarget target, Getter get, Setter set, std::vector<Vector3> offsets,
                   bool snapping);

    // How many swings `vibrato` a second gives over `seconds`; at least one.
    static int SwingCount(int vibrato, double seconds);

    // A punch: out along `punch`, back past rest by `elasticity` of the way,
    // each swing smaller than the last, then home.
    static std::vector<Vector3> PunchOffsets(Vector3 punch, int swings, float elasticity);

    // A shake: each swing heads roughly opposite to the last, turned by up to
    // `randomness` degrees either way, in x and y; z, if it has strength, moves
    // by a random share of it. With fade-out the swings shrink to nothing.
    static std::vector<Vector3> ShakeOffsets(Vector3 strength, int swings, float randomness,
                                             bool fadeOut, Random& random);

protected:
    void Begin() override;
    void Apply(int loop, double eased, bool callbacks) override;

private:
    Getter get_;
    Setter set_;
    std::vector<Vector3> offsets_;  // one per swing; the last is always zero
    Vector3 rest_;
    bool snapping_;
};

}  // namespace crumble
