/*
 * Reads animation clips from JSON and samples their curves at a given time. Reading goes from clip
 * to curve to key, and the first broken rule throws out of the whole read; Parse turns that into a
 * failed result, while Read lets it pass to an enclosing reader. The checks made on the way in are
 * what sampling relies on: each curve has a key, key times strictly rise and the length is above
 * zero. A player first maps its running time with SampleTime, then asks each curve for its value.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/anim/JsonReader.h"
#include "platform/assets/Resources.h"
#include "platform/render/Sprite.h"

namespace crumble {
namespace {

using Property = AnimationClip::Property;
using Value = AnimationClip::Value;

Property ReadProperty(const JsonReader& reader) {
    const std::string name = reader.AsString();
    if (name == "position") return Property::Position;
    if (name == "scale") return Property::Scale;
    if (name == "rotation") return Property::Rotation;
    if (name == "color") return Property::Color;
    if (name == "alpha") return Property::Alpha;
    if (name == "sprite") return Property::Sprite;
    if (name == "active") return Property::Active;
    reader.Fail("unknown property \"" + name +
                "\" (known: position, scale, rotation, color, alpha, sprite, active)");
}

Ticks ReadTime(const JsonReader& reader) {
    const double seconds = reader.AsNumber();
    if (seconds < 0) reader.Fail("a time cannot be negative");
    return SecondsToTicks(seconds);
}

// Null and an empty path both mean no picture and are valid; a path that names a picture which
// fails to load rejects the clip.
std::shared_ptr<Sprite> ReadSprite(const JsonReader& reader) {
    if (reader.value().is_null()) return nullptr;
    const std::string path = reader.AsString();
    if (path.empty()) return nullptr;
    std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(path);
    if (!sprite) reader.Fail("the sprite \"" + path + "\" did not load (see above)");
    return sprite;
}

// The value of one key, and how many numbers it gave (for positions and scales).
Value ReadValue(const JsonReader& reader, Property property, int& size) {
    Value value;
    switch (property) {
        case Property::Position: {
            const std::vector<float> xyz = reader.AsNumbers(2, 3);
            // With two numbers z stays 0 here, and size 2 records that it was not given.
            std::copy(xyz.begin(), xyz.end(), value.numbers.begin());
            size = static_cast<int>(xyz.size());
            break;
        }
        case Property::Scale: {
            if (reader.value().is_number()) {
                const auto both = static_cast<float>(reader.AsNumber());
                // A single number scales x and y alike: 1.2 becomes {1.2, 1.2, 1, 0} with size 2,
                // so it may share a curve with [x, y] keys.
                value.numbers = {both, both, 1, 0};
                size = 2;
                break;
            }
            const std::vector<float> xyz = reader.AsNumbers(2, 3);
            value.numbers = {xyz[0], xyz[1], xyz.size() > 2 ? xyz[2] : 1.0f, 0};
            size = static_cast<int>(xyz.size());
            break;
        }
        case Property::Rotation:
        case Property::Alpha:
            value.numbers[0] = static_cast<float>(reader.AsNumber());
            size = 1;
            break;
        case Property::Color: {
            const Color c = reader.AsColour();
            value.numbers = {c.r, c.g, c.b, c.a};
            size = 4;
            break;
        }
        case Property::Sprite:
            value.sprite = ReadSprite(reader);
            size = 0;
            break;
        case Property::Active:
            if (!reader.value().is_boolean()) reader.Fail("expected true or false");
            value.active = reader.value().get<bool>();
            size = 0;
            break;
    }
    return value;
}

// Reads one key and checks it against the curve so far. The first key fixes the curve's size and
// later ones must match it: after [1, 1] a plain 1 passes, since both count as 2, but [1, 1, 1]
// fails. Equal times are refused as well, which keeps the span that Evaluate divides by above
// zero.
AnimationClip::Key ReadKey(const JsonReader& reader, AnimationClip::Curve& curve, Ticks after,
                           bool first) {
    reader.AllowOnly({"time", "value", "ease"});
    AnimationClip::Key key;
    key.time = ReadTime(reader.Child("time"));
    if (!first && key.time <= after)
        reader.Fail("keys must come in time order, each after the last");
    int size = 0;
    key.value = ReadValue(reader.Child("value"), curve.property, size);
    if (first) {
        curve.size = size;
    } else if (size != curve.size) {
        reader.Fail("every key of a curve gives the same number of values");
    }
    if (const auto ease = reader.Optional("ease")) {
        if (curve.stepped()) ease->Fail("sprite and active keys are stepped and take no ease");
        const std::string name = ease->AsString();
        const std::optional<Ease> found = EaseFromName(name);
        if (!found) ease->Fail("unknown ease \"" + name + "\"");
        key.ease = *found;
    }
    return key;
}

AnimationClip::Curve ReadCurve(const JsonReader& reader) {
    reader.AllowOnly({"path", "property", "keys"});
    AnimationClip::Curve curve;
    curve.path = reader.String("path", "");
    curve.property = ReadProperty(reader.Child("property"));
    if (curve.property == Property::Active && curve.path.empty()) {
        reader.Fail(
            "the active flag can be animated on children only: the animated object "
            "would switch itself off");
    }
    const std::vector<JsonReader> keys = reader.Child("keys").Elements();
    if (keys.empty()) reader.Fail("a curve needs at least one key");
    for (const JsonReader& key : keys) {
        // For the first key this 0 is only a filler, as ReadKey skips the order check then; a
        // first key at time 0 is fine.
        const Ticks after = curve.keys.empty() ? 0 : curve.keys.back().time;
        curve.keys.push_back(ReadKey(key, curve, after, curve.keys.empty()));
    }
    return curve;
}

AnimationEvent ReadEvent(const JsonReader& reader) {
    reader.AllowOnly({"time", "function", "string", "float", "int"});
    AnimationEvent event;
    event.time = ReadTime(reader.Child("time"));
    event.function = reader.String("function");
    if (event.function.empty()) reader.Fail("an event needs the name of a function");
    event.stringParameter = reader.String("string", "");
    event.floatParameter = static_cast<float>(reader.Number("float", 0));
    event.intParameter = reader.Int("int", 0);
    return event;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// Needs at least one key and keys in rising time order, as ReadCurve ensures. With linear keys of
// 2 at 1 s and 6 at 3 s, a time of 1.5 s gives progress 0.25 and the value 3.
Value AnimationClip::Curve::Evaluate(Ticks time) const {
    // The first key after `time`; the value is on the way into it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](Ticks t, const Key& key) { return t < key.time; });
    // Before the first key its value already holds, so a curve need not start at 0.
    if (next == keys.begin()) return keys.front().value;
    // Past the last key its value is held. A stepped curve returns the key at or before the time,
    // so a change shows exactly at its key's time.
    if (next == keys.end() || stepped()) return std::prev(next)->value;
    const Key& from = *std::prev(next);
    const double span = static_cast<double>(next->time - from.time);
    // Ticks are turned into doubles before dividing, so the fraction is not lost.
    const auto progress = static_cast<float>(static_cast<double>(time - from.time) / span);
    const float eased = crumble::Evaluate(next->ease, progress);
    Value value;
    // All four slots are blended whatever the property. The ones it does not use hold the same
    // number in both keys, so they come out unchanged.
    for (std::size_t i = 0; i < value.numbers.size(); ++i) {
        value.numbers[i] = Lerp(from.value.numbers[i], next->value.numbers[i], eased);
    }
    return value;
}

// The remainder needs a length above zero, which Read guarantees. For a 0.5 s clip, 1.2 s lands on
// 0.2 s when looping and on 0.5 s when not; looping at exactly 0.5 s lands on 0, so the end pose
// itself is not sampled.
Ticks AnimationClip::SampleTime(Ticks time, bool loop) const {
    if (time <= 0) return 0;
    if (loop) return time % length_;
    return std::min(time, length_);
}

std::shared_ptr<AnimationClip> AnimationClip::Read(const JsonReader& reader, std::string name,
                                                   Options options) {
    // The key list follows the options, so an embedded clip that gives a "loop" or "events" it may
    // not have is rejected instead of having it ignored.
    if (options.allowEvents && options.allowLoop) {
        reader.AllowOnly({"length", "loop", "curves", "events"});
    } else if (options.allowLoop) {
        reader.AllowOnly({"length", "loop", "curves"});
    } else if (options.allowEvents) {
        reader.AllowOnly({"length", "curves", "events"});
    } else {
        reader.AllowOnly({"length", "curves"});
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = std::move(name);
    clip->loop_ = reader.Bool("loop", false);
    if (const auto curves = reader.Optional("curves")) {
        for (const JsonReader& curve : curves->Elements())
            clip->curves_.push_back(ReadCurve(curve));
    }
    if (const auto events = reader.Optional("events")) {
        for (const JsonReader& event : events->Elements())
            clip->events_.push_back(ReadEvent(event));
    }
    // Events may be written in any order. The stable sort keeps those with equal times in file
    // order.
    std::stable_sort(
        clip->events_.begin(), clip->events_.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    Ticks last = 0;
    // Taking the last key needs no check, since ReadCurve refuses a curve without keys.
    for (const Curve& curve : clip->curves_) last = std::max(last, curve.keys.back().time);
    for (const AnimationEvent& event : clip->events_) last = std::max(last, event.time);
    if (const auto length = reader.Optional("length")) {
        const Ticks given = ReadTime(*length);
        // The test is on ticks, so a length that comes out as 0 ticks is refused too. A key or
        // event exactly at the end is allowed.
        if (given <= 0) length->Fail("a clip's length must be above 0");
        if (given < last) length->Fail("a key or an event comes after the clip's end");
        clip->length_ = given;
    } else {
        clip->length_ = last > 0 ? last : kTicksPerSecond;
    }
    return clip;
}

// The name is passed on as a copy because the failure message still needs it after Read has
// thrown.
Result<std::shared_ptr<AnimationClip>> AnimationClip::Parse(const nlohmann::json& json,
                                                            std::string name, Options options) {
    try {
        return Read(JsonReader(json, ""), name, options);
    } catch (const DataError& error) {
        return Result<std::shared_ptr<AnimationClip>>::Failure(name + ": " + error.what());
    }
}

Result<std::shared_ptr<AnimationClip>> AnimationClip::Load(const std::filesystem::path& file) {
    using R = Result<std::shared_ptr<AnimationClip>>;
    const auto json = JsonReader::ParseFile(file);
    if (!json) return R::Failure(json.error());
    // Default options apply to a clip in its own file, so it may hold both a loop flag and events.
    // The file path serves as the clip's name and so leads any error message.
    return Parse(*json.value(), file.string(), {});
}

}  // namespace crumble
