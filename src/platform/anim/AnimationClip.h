#pragma once

// A timeline of keyed values over an object tree, with named events.
//
//   { "length": 0.5, "loop": false,
//     "curves": [
//       { "path": "Sprite", "property": "scale",
//         "keys": [ { "time": 0, "value": [1, 1] },
//                   { "time": 0.25, "value": [1.2, 1.2], "ease": "OutBack" },
//                   { "time": 0.5, "value": 1 } ] },
//       { "path": "Glow", "property": "active", "keys": [ { "time": 0.1, "value": true } ] } ],
//     "events": [ { "time": 0.3, "function": "OnLand", "string": "thud" } ] }
//
// Each curve animates one property of the object at its child path ("" is the
// animated object itself; "A/B" walks down):
//   position  local position: [x, y] (z left as it is) or [x, y, z]
//   scale     local scale: a number (x and y), [x, y] or [x, y, z]
//   rotation  the local z angle, in degrees
//   color     the colour of the object's colour target (a sprite renderer, a
//             skeleton slot, a UI image or text): "#RRGGBB[AA]" or [r, g, b(, a)]
//   alpha     that colour's alpha only
//   sprite    the picture of its SpriteRenderer or skeleton slot: a resource
//             path, or null for none. Stepped: each key holds until the next.
//   active    the object's active flag (children only). Stepped.
// A key's "ease" (a curve name as in Ease.h) shapes the way into it from the
// key before; Linear when left out. Keys come in time order.
//
// Times are seconds in the file and ticks here. The length is "length" or,
// without one, the time of the last key or event; a clip of a single pose
// (length 0) counts as 1 s long, so normalised time and loops stay defined.
// Events carry an optional "string", "float" and "int" for the method.

#include <array>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/Ticks.h"
#include "platform/tween/Ease.h"

namespace crumble {

class JsonReader;
class Sprite;

// What an animation event hands the method it calls.
struct AnimationEvent {
    Ticks time = 0;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class AnimationClip {
public:
    enum class Property { Position, Scale, Rotation, Color, Alpha, Sprite, Active };

    // One keyed value: numbers for the continuous properties (x, y, z; the
    // angle; r, g, b, a; the alpha), the picture or the flag for the stepped ones.
    struct Value {
        std::array<float, 4> numbers{};
        std::shared_ptr<Sprite> sprite;
        bool active = true;
    };
    struct Key {
        Ticks time = 0;
        Value value;
        Ease ease = Ease::Linear;  // into this key from the one before
    };
    struct Curve {
        std::string path;
        Property property = Property::Position;
        int size = 3;  // numbers written: 2 keeps z of a position or scale as it is
        std::vector<Key> keys;

        bool stepped() const {
            return property == Property::Sprite || property == Property::Active;
        }
        Value Evaluate(Ticks time) const;
    };

    // What else a clip's file may hold, where it is embedded.
    struct Options {
        bool allowEvents = true;
        bool allowLoop = true;
    };

    static Result<std::shared_ptr<AnimationClip>> Parse(const nlohmann::json& json,
                                                        std::string name, Options options);
    // The loader Resources uses for ".clip.json" files; main thread (it loads sprites).
    static Result<std::shared_ptr<AnimationClip>> Load(const std::filesystem::path& file);
    // Within another file's reading: throws DataError naming the key path.
    static std::shared_ptr<AnimationClip> Read(const JsonReader& reader, std::string name,
                                               Options options);

    const std::string& name() const { return name_; }
    Ticks length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<Curve>& curves() const { return curves_; }
    // In time order.
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Where in the clip a playing time lands: wrapped when it loops, else held
    // at the ends (so a finished clip keeps its last pose).
    Ticks SampleTime(Ticks time, bool loop) const;
    Ticks SampleTime(Ticks time) const { return SampleTime(time, loop_); }

private:
    std::string name_;
    Ticks length_ = kTicksPerSecond;
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace crumble
