/*
 * Turns effect JSON into a ParticleEffect and refuses bad values instead of repairing them. Load
 * parses a file and passes the JSON to Parse, which lets Read fill a new effect through a
 * JsonReader, with the helpers converting times, bursts and gravity. Errors travel as DataError up
 * to Parse, which turns them into a failed Result. Read works in a fixed order, because later
 * values lean on earlier ones: bursts are checked against the duration, and the end size and
 * colour fall back to the start ones.
 */
#include "platform/anim/ParticleEffect.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/anim/JsonReader.h"
#include "platform/assets/Resources.h"
#include "platform/render/Sprite.h"

namespace crumble {
namespace {

// The fallback is in seconds, like the file's value. Zero passes here, so a caller that needs a
// time above zero has to test for it, as Read does for the duration.
Ticks TimeAt(const JsonReader& reader, std::string_view key, double fallback) {
    const auto child = reader.Optional(key);
    if (!child) return SecondsToTicks(fallback);
    const double seconds = child->AsNumber();
    if (seconds < 0) child->Fail("a time cannot be negative");
    return SecondsToTicks(seconds);
}

std::vector<ParticleEffect::Burst> ReadBursts(const JsonReader& reader, Ticks duration) {
    std::vector<ParticleEffect::Burst> bursts;
    for (const JsonReader& entry : reader.Elements()) {
        entry.AllowOnly({"time", "count"});
        ParticleEffect::Burst burst;
        burst.time = TimeAt(entry, "time", 0);
        // Both sides are in ticks. A burst exactly at the end is accepted: with a duration of 1, a
        // time of 1 passes and 1.5 is refused.
        if (burst.time > duration) entry.Fail("a burst comes after the end of the duration");
        burst.count = entry.Int("count", 0);
        if (burst.count < 0) entry.Fail("a burst's count cannot be negative");
        bursts.push_back(burst);
    }
    // The file may list bursts in any order. The stable sort keeps those with equal times in file
    // order.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return bursts;
}

Vector2 ReadGravity(const JsonReader& reader) {
    const auto gravity = reader.Optional("gravity");
    if (!gravity) return {};
    // A single number is a pull downwards, so its sign is turned: 9.8 becomes (0, -9.8). A pair is
    // taken as written, so [0, 9.8] pulls up.
    if (gravity->value().is_number()) return {0, -static_cast<float>(gravity->AsNumber())};
    const std::vector<float> xy = gravity->AsNumbers(2, 2);
    return {xy[0], xy[1]};
}

void Read(const JsonReader& reader, ParticleEffect& effect) {
    reader.AllowOnly({"duration", "looping", "maxParticles", "rate", "bursts", "lifetime", "speed",
                      "angle", "spread", "gravity", "startSize", "endSize", "startColor",
                      "endColor", "sprite"});
    effect.duration = TimeAt(reader, "duration", 1);
    // Tested after the conversion, so a tiny time that comes out as no ticks is refused too.
    // ParticleSystem divides by the duration when looping.
    if (effect.duration <= 0) reader.Child("duration").Fail("the duration must be above 0");
    effect.looping = reader.Bool("looping", false);
    effect.maxParticles = reader.Int("maxParticles", 100);
    if (effect.maxParticles < 0) reader.Fail("\"maxParticles\" cannot be negative");
    effect.rate = reader.Number("rate", 0);
    if (effect.rate < 0) reader.Fail("\"rate\" cannot be negative");
    if (const auto bursts = reader.Optional("bursts")) {
        effect.bursts = ReadBursts(*bursts, effect.duration);
    }
    const auto lifetime = reader.Range("lifetime", {1, 1});
    if (lifetime.first <= 0) reader.Child("lifetime").Fail("a lifetime must be above 0");
    effect.lifetime = {SecondsToTicks(lifetime.first), SecondsToTicks(lifetime.second)};
    const auto speed = reader.Range("speed", {1, 1});
    effect.speed = {static_cast<float>(speed.first), static_cast<float>(speed.second)};
    effect.angle = static_cast<float>(reader.Number("angle", 90));
    effect.spread = static_cast<float>(reader.Number("spread", 360));
    effect.gravity = ReadGravity(reader);
    effect.startSize = static_cast<float>(reader.Number("startSize", 0.25));
    // With only "startSize" given, the particle keeps that size for life. The colours below follow
    // the same rule.
    effect.endSize = static_cast<float>(reader.Number("endSize", effect.startSize));
    if (effect.startSize < 0 || effect.endSize < 0) reader.Fail("a size cannot be negative");
    effect.startColor = reader.Colour("startColor", Color::white());
    effect.endColor = reader.Colour("endColor", effect.startColor);
    if (const auto sprite = reader.Optional("sprite")) {
        const std::string path = sprite->AsString();
        effect.sprite = Resources::Load<Sprite>(path);
        // A missing "sprite" key is fine and leaves the pointer null, but a sprite that is named
        // and does not load fails the whole effect.
        if (!effect.sprite) sprite->Fail("the sprite \"" + path + "\" did not load (see above)");
    }
}

}  // namespace

Result<std::shared_ptr<ParticleEffect>> ParticleEffect::Parse(const nlohmann::json& json,
                                                              std::string name) {
    using R = Result<std::shared_ptr<ParticleEffect>>;
    auto effect = std::make_shared<ParticleEffect>();
    effect->name = name;
    try {
        Read(JsonReader(json, ""), *effect);
    } catch (const DataError& error) {
        // The partly filled effect is dropped here, so callers never receive one that stopped
        // halfway.
        return R::Failure(name + ": " + error.what());
    }
    return effect;
}

Result<std::shared_ptr<ParticleEffect>> ParticleEffect::Load(const std::filesystem::path& file) {
    using R = Result<std::shared_ptr<ParticleEffect>>;
    const auto json = JsonReader::ParseFile(file);
    if (!json) return R::Failure(json.error());
    return Parse(*json.value(), file.string());
}

}  // namespace crumble
