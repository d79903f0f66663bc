#include "tools/artgen/RainbowArt.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/artgen/ArtSet.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Svg.h"

namespace crumble::art::rainbowart {
namespace {

using namespace shapes;
using Json = nlohmann::ordered_json;

const std::string kFx = "Textures/fx/";
const std::string kEffects = "Effects/Common/";
// Above the pieces (3) and their markers (up to 11), below the interface.
constexpr int kEffectOrder = 20;

// The six piece colours in order, the colour piece's own speckles.
std::string Hue(std::size_t c) {
    return kPieceHues[c % kPieceHues.size()].fill;
}

// A ring of the six colours around a white core: the colour piece's glow.
void Glow(ArtSet& set) {
    Svg svg(128, 128);
    const std::string halo = svg.RadialGradient(
        {64, 64}, 62, {{0, colour::kWhite, 0.9}, {0.45, "#FFF3C4", 0.55}, {1, "#FFF3C4", 0}});
    svg.Circle({64, 64}, 62, Paint::Fill(halo));
    for (std::size_t c = 0; c < 6; ++c) {
        const double from = -90 + static_cast<double>(c) * 60;
        svg.Shape(RingArc({64, 64}, 44, 54, from + 4, from + 56), Paint::Fill(Hue(c), 0.9));
    }
    svg.Shape(Star({64, 64}, 26, 8, 4), Paint::Fill(colour::kWhite));
    set.Picture(kFx + "same_glow", svg);
}

// The trail's head: a white star with a short tail of the six colours behind
// it (the tail points left; the trail is not turned, so it reads as a comet
// from any side).
void TrailHead(ArtSet& set) {
    Svg svg(96, 48);
    for (std::size_t c = 0; c < 6; ++c) {
        const double y = 14 + static_cast<double>(c) * 4;
        svg.Rect(6, y, 52, 4, 2, Paint::Fill(Hue(c), 0.75));
    }
    const std::string core = svg.RadialGradient(
        {70, 24}, 24, {{0, colour::kWhite}, {0.55, "#FFE68A", 0.9}, {1, "#FFD23A", 0}});
    svg.Circle({70, 24}, 24, Paint::Fill(core));
    svg.Shape(Star({70, 24}, 18, 5, 4), Paint::Fill(colour::kWhite));
    set.Picture(kFx + "same_trail", svg);
}

// The mark on a piece a trail has reached: a bright ring with four rays.
void HitMark(ArtSet& set) {
    Svg svg(128, 128);
    const std::string ring = svg.RadialGradient({64, 64}, 60,
                                                {{0, colour::kWhite, 0},
                                                 {0.7, "#FFE27A", 0},
                                                 {0.84, colour::kWhite, 0.95},
                                                 {1, "#FF9A2E", 0}});
    svg.Circle({64, 64}, 60, Paint::Fill(ring));
    svg.Shape(Star({64, 64}, 40, 7, 4), Paint::Fill(colour::kWhite, 0.9));
    set.Picture(kFx + "same_hit", svg);
}

// The beam between two colour pieces: every colour in one band, white along
// its middle; drawn across, turned for two pieces one above the other.
void TwinBeam(ArtSet& set) {
    Svg svg(512, 128);
    for (std::size_t c = 0; c < 6; ++c) {
        const double y = 34 + static_cast<double>(c) * 10;
        svg.Rect(8, y, 496, 10, 5, Paint::Fill(Hue(c), 0.85));
    }
    svg.Rect(16, 58, 480, 12, 6, Paint::Fill(colour::kWhite));
    for (const double x : {64.0, 256.0, 448.0})
        svg.Shape(Star({x, 64}, 56, 10, 4), Paint::Fill(colour::kWhite, 0.9));
    set.Picture(kFx + "same_twin", svg);
}

Json Particles(const std::string& colour, int count, double speedLow, double speedHigh,
               bool looping) {
    return {{"duration", looping ? 0.5 : 1.0},
            {"looping", looping},
            {"maxParticles", count * 2},
            {"rate", looping ? count * 2 : 0},
            {"bursts", Json::array({{{"time", 0}, {"count", count}}})},
            {"lifetime", {0.3, 0.7}},
            {"speed", {speedLow, speedHigh}},
            {"angle", 90},
            {"spread", 360},
            {"gravity", 0},
            {"startSize", 0.5},
            {"endSize", 0.1},
            {"startColor", colour},
            {"endColor", colour + "00"},
            {"sprite", kFx + "sparkle"}};
}

void WriteParticles(ArtSet& set, const std::string& name, const Json& effect) {
    set.Data(kEffects + name + ".fx.json", effect.dump(2) + "\n");
}

Json PictureComponent(const std::string& picture) {
    return {{"type", "SpriteRenderer"}, {"sprite", kFx + picture}, {"order", kEffectOrder}};
}

Json ParticleComponent(const std::string& particles) {
    return {
        {"type", "ParticleSystem"}, {"effect", kEffects + particles}, {"order", kEffectOrder + 1}};
}

// An effect object: a picture, particles, or both.
void Effect(ArtSet& set, const std::string& name, const std::string& picture,
            const std::string& particles) {
    Json components = Json::array();
    if (!picture.empty()) components.push_back(PictureComponent(picture));
    if (!particles.empty()) components.push_back(ParticleComponent(particles));
    set.Data(kEffects + name + ".json",
             Json{{"name", name}, {"components", components}}.dump(2) + "\n");
}

void Templates(ArtSet& set) {
    WriteParticles(set, "same_sparks", Particles("#FFE68A", 6, 1, 2.5, true));
    WriteParticles(set, "same_burst", Particles("#FFFFFF", 24, 4, 9, false));
    WriteParticles(set, "same_hit_sparks", Particles("#FFD23A", 10, 2, 4, false));
    WriteParticles(set, "same_twin_burst", Particles("#FFF3C4", 48, 8, 16, false));
    Effect(set, "effect_same_fashe", "same_glow", "same_sparks");
    Effect(set, "effect_same_fly1", "same_trail", "same_sparks");
    Effect(set, "effect_same_shouji_normal", "same_hit", "");
    Effect(set, "effect_same_shouji", "same_hit", "same_hit_sparks");
    Effect(set, "effect_same_fly_end", "same_glow", "");
    Effect(set, "effect_rainbow_blast", "", "same_burst");
    Effect(set, "effect_same_tow", "same_twin", "same_sparks");
    Effect(set, "effect_xiaochu_same_tow1", "same_glow", "same_twin_burst");
    // The play screen's: the praise word's burst, and the charge meter's hit.
    WriteParticles(set, "score_middle", Particles("#FFE68A", 36, 3, 7, false));
    WriteParticles(set, "charge_hit", Particles("#FFF1A8", 16, 1.5, 3.5, false));
    Effect(set, "effect_score_middle", "", "score_middle");
}

}  // namespace

void AddAll(ArtSet& set) {
    Glow(set);
    TrailHead(set);
    HitMark(set);
    TwinBeam(set);
    Templates(set);
}

}  // namespace crumble::art::rainbowart
