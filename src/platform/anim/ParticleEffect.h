#pragma once

// How a particle system emits and what its particles do, from a ".fx.json" file:
//
//   { "duration": 1, "looping": false, "maxParticles": 60,
//     "rate": 0, "bursts": [ { "time": 0, "count": 24 } ],
//     "lifetime": [0.4, 0.8], "speed": [3, 6], "angle": 90, "spread": 360,
//     "gravity": 9.8, "startSize": 0.5, "endSize": 0.1,
//     "startColor": "#FFFFFF", "endColor": "#FFFFFF00", "sprite": "Textures/fx/star" }
//
// Times are seconds, distances world units. Particles leave the object's
// position in world space (they stay where they were emitted when the object
// moves), in a direction `angle` degrees from +x (90 is up; the object's turn
// adds to it) give or take half of `spread`, at a speed, for a lifetime, each
// drawn from its [min, max] (or a single number). Gravity is a downward pull,
// or an [x, y] acceleration. Size and colour go in a straight line from their
// start to their end values over each particle's life; without a sprite a
// particle is a plain square of its colour. Emission runs for `duration`
// (then again when looping): `rate` particles a second plus each burst at its
// time, never more than `maxParticles` alive at once.

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/core/Ticks.h"

namespace crumble {

class Sprite;

struct ParticleEffect {
    struct Burst {
        Ticks time = 0;
        int count = 0;
    };

    std::string name;
    Ticks duration = kTicksPerSecond;
    bool looping = false;
    int maxParticles = 100;
    double rate = 0;            // particles a second
    std::vector<Burst> bursts;  // in time order
    std::pair<Ticks, Ticks> lifetime{kTicksPerSecond, kTicksPerSecond};
    std::pair<float, float> speed{1, 1};
    float angle = 90;
    float spread = 360;
    Vector2 gravity;
    float startSize = 0.25f;
    float endSize = 0.25f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::shared_ptr<Sprite> sprite;

    static Result<std::shared_ptr<ParticleEffect>> Parse(const nlohmann::json& json,
                                                         std::string name);
    // The loader Resources uses for ".fx.json" files; main thread (it loads the sprite).
    static Result<std::shared_ptr<ParticleEffect>> Load(const std::filesystem::path& file);
};

}  // namespace crumble
