/*
 * Writes one shared scale-and-fade animation, then a small JSON template for each burst that plays
 * it. AddAll is the table of bursts: each entry gives a path, a picture and whether the burst is
 * pooled, and Numbered expands a range into single Burst calls. A template refers to the animation
 * and the picture by path, so those strings tie the files together.
 */
#include "tools/artgen/RemovalArt.h"

#include <nlohmann/json.hpp>
#include <string>

#include "tools/artgen/ArtSet.h"

namespace crumble::art::removalart {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kEffectOrder = 8;       // over the pieces and their markers
// Longer than the 0.4 s pop, so the fade has ended before the burst goes back.
constexpr double kPoolSeconds = 0.6;  // a pooled burst goes back after this
// Kept without an extension: PopController adds .anim when writing the file, while Burst's
// Animator refers to the bare path.
const std::string kController = "Animations/fx_pop";
const std::string kSparkle = "Textures/fx/sparkle";
const std::string kRing = "Textures/fx/ring";

// The ease entry is left out altogether when none is given, rather than written as null.
Json Key(double time, Json value, const char* ease = nullptr) {
    Json key = {{"time", time}, {"value", std::move(value)}};
    if (ease) key["ease"] = ease;
    return key;
}

Json Curve(const char* path, const char* property, Json keys) {
    return {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
}

// The burst grows out of the cell and fades within 0.4 s, then stays hidden.
void PopController(ArtSet& set) {
    // Both curves address "Sprite", the name Burst gives its child object, so the two must be
    // renamed together. Alpha holds at 1 until 0.1 s while the scale is already growing.
    const Json pop = {
        {"name", "Pop"},
        {"clip",
         {{"length", 0.4},
          {"curves",
           {Curve("Sprite", "scale", {Key(0, 0.5), Key(0.4, 1.3, "OutQuad")}),
            Curve("Sprite", "alpha", {Key(0, 1), Key(0.1, 1), Key(0.4, 0, "InQuad")})}}}}};
    set.Data(kController + ".anim",
             Json({{"defaultState", "Pop"}, {"states", {pop}}}).dump(2) + "\n");
}

// A pooled burst goes back to the pool by itself; the others are made from
// their template and destroyed by whoever made them.
enum class Kept { Pooled, Made };

void Burst(ArtSet& set, const std::string& path, const std::string& picture, Kept kept) {
    // The object is named after the last part of its path: "Effects/hd/effect_destroy_f3" gives
    // "effect_destroy_f3". Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    Json components = Json::array({{{"type", "Animator"}, {"controller", kController}}});
    if (kept == Kept::Pooled)
        components.insert(components.begin(),
                          Json{{"type", "FXSelfDestroy"}, {"destroyTime", kPoolSeconds}});
    const Json sprite = {{"type", "SpriteRenderer"}, {"sprite", picture}, {"order", kEffectOrder}};
    // The picture sits on a child, so the animation scales and fades that child and leaves the
    // root's own scale alone.
    const Json effect = {
        {"name", name},
        {"components", components},
        {"children", Json::array({{{"name", "Sprite"}, {"components", Json::array({sprite})}}})}};
    set.Data(path + ".json", effect.dump(2) + "\n");
}

void Numbered(ArtSet& set, const std::string& prefix, int first, int last,
              const std::string& picture, Kept kept) {
    // Both ends are included: 0 to 5 writes six templates. A last below first writes none.
    for (int n = first; n <= last; ++n) Burst(set, prefix + std::to_string(n), picture, kept);
}

}  // namespace

void AddAll(ArtSet& set) {
    PopController(set);
    Numbered(set, "Effects/hd/effect_destroy_f", 0, 5, kSparkle, Kept::Pooled);
    Numbered(set, "Effects/Common/effect_egg_f", 0, 5, kSparkle, Kept::Pooled);
    Numbered(set, "Effects/hd/effect_destroy_jelly", 1, 2, kRing, Kept::Pooled);
    Burst(set, "Effects/hd/effect_xiaochu_stone1", kRing, Kept::Pooled);
    Burst(set, "Effects/Common/effect_collect", kSparkle, Kept::Pooled);
    Burst(set, "Effects/Common/effect_shijianboom", kRing, Kept::Pooled);
    // Stone 1 is pooled and written above, so this range starts at 2; starting at 1 would write
    // the same path twice with different components.
    Numbered(set, "Effects/hd/effect_xiaochu_stone", 2, 5, kRing, Kept::Made);
    Numbered(set, "Effects/hd/effect_xiaochu_move_stone", 1, 2, kRing, Kept::Made);
    Numbered(set, "Effects/hd/effect_destroy_lock", 1, 2, kRing, Kept::Made);
    Numbered(set, "FX/FXExplosionCake", 1, 3, kRing, Kept::Made);
    Numbered(set, "FX/FXExplosionHardStone", 1, 5, kRing, Kept::Made);
    Burst(set, "Effects/hd/effect_xiaochu_stone_oil", kRing, Kept::Made);
    Burst(set, "Effects/Common/effect_xiaochu_chocolate", kRing, Kept::Made);
    Burst(set, "Effects/Common/effect_xiaochu_move_oil", kRing, Kept::Made);
}

}  // namespace crumble::art::removalart
