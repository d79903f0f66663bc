#include "tools/artgen/MotionData.h"

#include <nlohmann/json.hpp>
#include <string>

#include "tools/artgen/ArtSet.h"

namespace crumble::art::motiondata {
namespace {

using Json = nlohmann::ordered_json;

std::string Text(const Json& json) {
    return json.dump(2) + "\n";
}

Json Key(double time, Json value, const char* ease = nullptr) {
    Json key = {{"time", time}, {"value", std::move(value)}};
    if (ease) key["ease"] = ease;
    return key;
}

Json Curve(const char* path, const char* property, Json keys) {
    return {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
}

Json Part(const char* slot, int order, const std::string& sprite, double x = 0, double y = 0) {
    Json part = {{"slot", slot}, {"order", order}, {"sprite", sprite}};
    if (x != 0 || y != 0) part["offset"] = {x, y};
    return part;
}

Json EmptyPart(const char* slot, int order) {
    return {{"slot", slot}, {"order", order}, {"sprite", nullptr}};
}

// Each special piece wears its own picture as its body; bombs and the
// colour piece have a glow behind it; every skin shares the sparkle.
Json Skins() {
    Json skins;
    skins["default"] = Json::array({Part("shine", 2, "Textures/symbol/spark", -0.5, 0.52)});
    skins["same"] = Json::array(
        {Part("aura", 0, "Textures/symbol/same_glow"), Part("body", 1, "Textures/symbol/same")});
    for (const char* kind : {"row", "col", "bomb"}) {
        for (int c = 0; c < 6; ++c) {
            const std::string name = kind + std::to_string(c);
            const bool bomb = std::string(kind) == "bomb";
            skins[name] = Json::array(
                {bomb ? Part("aura", 0, "Textures/symbol/bomb_glow") : EmptyPart("aura", 0),
                 Part("body", 1, "Textures/symbol/" + name)});
        }
    }
    return skins;
}

// "create" pops the piece in with an overshoot; "normal" breathes gently,
// the glow turning an eighth of a turn a pass (it has eight-fold symmetry,
// so the loop does not jump) and the sparkle twinkling.
Json Animations() {
    Json create = {
        {"length", 0.6},
        {"curves",
         {Curve("body", "scale", {Key(0, 0), Key(0.32, 1.22, "OutQuad"), Key(0.6, 1, "InOutSine")}),
          Curve("aura", "scale", {Key(0, 0.3), Key(0.45, 1.12, "OutBack"), Key(0.6, 1)}),
          Curve("aura", "alpha", {Key(0, 0), Key(0.3, 1)}),
          Curve("shine", "alpha", {Key(0, 0), Key(0.4, 0), Key(0.6, 1)})}}};
    Json normal = {
        {"length", 1.6},
        {"curves",
         {Curve("body", "scale",
                {Key(0, 1), Key(0.8, 1.06, "InOutSine"), Key(1.6, 1, "InOutSine")}),
          Curve("aura", "scale",
                {Key(0, 0.96), Key(0.8, 1.06, "InOutSine"), Key(1.6, 0.96, "InOutSine")}),
          Curve("aura", "alpha",
                {Key(0, 0.65), Key(0.8, 1, "InOutSine"), Key(1.6, 0.65, "InOutSine")}),
          Curve("aura", "rotation", {Key(0, 0), Key(1.6, 45)}),
          Curve("shine", "scale",
                {Key(0, 0.5), Key(0.5, 1.1, "OutSine"), Key(1, 0.5, "InSine"), Key(1.6, 0.5)}),
          Curve("shine", "alpha",
                {Key(0, 0), Key(0.5, 1, "OutSine"), Key(1, 0, "InSine"), Key(1.6, 0)})}}};
    return {{"create", create}, {"normal", normal}};
}

void Skeleton(ArtSet& set) {
    const std::string path = "Prefabs/SpineAnim/SpineSymbol";
    set.Data(path + ".skel.json", Text({{"skins", Skins()}, {"animations", Animations()}}));
    const Json prefab = {{"name", "SpineSymbol"},
                         {"components",
                          {{{"type", "SkeletonAnimation"},
                            {"skeleton", path},
                            {"skin", "default"},
                            {"animation", "normal"},
                            {"loop", true},
                            {"order", 3}}}}};
    set.Data(path + ".json", Text(prefab));
}

// On the piece's own object: "Idle" holds it upright; "HintShake" wiggles it
// for the hint and then rests, telling the board when the shake starts and
// ends. Only the turn is animated, so the board's own scale and move tweens
// on the piece are never overwritten.
void PieceController(ArtSet& set) {
    const Json idle = {{"name", "Idle"},
                       {"clip", {{"curves", {Curve("", "rotation", {Key(0, 0)})}}}}};
    const Json shake = {{"name", "HintShake"},
                        {"clip",
                         {{"length", 1.4},
                          {"loop", true},
                          {"curves",
                           {Curve("", "rotation",
                                  {Key(0, 0), Key(0.08, 12, "OutSine"), Key(0.2, -11, "InOutSine"),
                                   Key(0.32, 8, "InOutSine"), Key(0.44, -5, "InOutSine"),
                                   Key(0.56, 0, "InSine"), Key(1.4, 0)})}},
                          {"events",
                           {{{"time", 0}, {"function", "OnShakeHintStart"}},
                            {{"time", 0.56}, {"function", "OnShakeHintComplete"}}}}}}};
    set.Data("Animations/col0.anim", Text({{"defaultState", "Idle"}, {"states", {idle, shake}}}));
}

// The cell's flash: "Blur" shows the soft square and fades it out, then the
// controller goes back to "Idle", which keeps the square hidden. The
// template starts switched off, so a board at rest runs none of them.
void BlurMask(ArtSet& set) {
    const Json idle = {
        {"name", "Idle"},
        {"clip",
         {{"curves",
           {Curve("Sprite", "alpha", {Key(0, 0)}), Curve("Sprite", "active", {Key(0, false)})}}}}};
    const Json blur = {
        {"name", "Blur"},
        {"clip",
         {{"length", 0.45},
          {"curves",
           {Curve("Sprite", "active", {Key(0, true)}),
            Curve("Sprite", "alpha", {Key(0, 0), Key(0.08, 0.9, "OutQuad"), Key(0.4, 0, "InQuad")}),
            Curve("Sprite", "scale", {Key(0, 0.8), Key(0.12, 1.05, "OutQuad"), Key(0.4, 1)})}}}}};
    const Json back = {{"from", "Blur"}, {"to", "Idle"}, {"exitTime", 1}};
    set.Data("Animations/node_blur.anim",
             Text({{"defaultState", "Idle"}, {"states", {idle, blur}}, {"transitions", {back}}}));
    const Json prefab = {
        {"name", "NodeBlurMask"},
        {"active", false},
        {"components", {{{"type", "Animator"}, {"controller", "Animations/node_blur"}}}},
        {"children",
         {{{"name", "Sprite"},
           {"components",
            {{{"type", "SpriteRenderer"}, {"sprite", "Textures/map/node_blur"}, {"order", 2}}}}}}}};
    set.Data("Prefabs/PlayScene/NodeBlurMask.json", Text(prefab));
}

// The effects of the special pieces play once on their child "Sprite", so
// the turn and place the effect was given stay as they are: a beam flashes
// along its line and thins out, a burst swells and fades, the big cross
// opens out from its centre.
void EffectControllers(ArtSet& set) {
    const auto once = [&set](const std::string& path, double length, Json curves) {
        const Json play = {{"name", "Play"},
                           {"clip", {{"length", length}, {"curves", std::move(curves)}}}};
        set.Data(path, Text({{"defaultState", "Play"}, {"states", {play}}}));
    };
    once("Animations/fx_beam.anim", 0.4,
         {Curve("Sprite", "scale",
                {Key(0, Json::array({0.6, 1.4})), Key(0.12, Json::array({5, 1}), "OutQuad"),
                 Key(0.4, Json::array({5.4, 0.2}), "InQuad")}),
          Curve("Sprite", "alpha", {Key(0, 0), Key(0.06, 1, "OutQuad"), Key(0.4, 0, "InQuad")})});
    once("Animations/fx_burst.anim", 0.5,
         {Curve("Sprite", "scale", {Key(0, 0.4), Key(0.5, 2.8, "OutQuad")}),
          Curve("Sprite", "alpha", {Key(0, 1), Key(0.15, 1), Key(0.5, 0, "InQuad")})});
    once("Animations/fx_big_cross.anim", 0.45,
         {Curve("Sprite", "scale", {Key(0, 0.6), Key(0.3, 1.6, "OutBack")}),
          Curve("Sprite", "alpha", {Key(0, 0), Key(0.1, 1, "OutQuad"), Key(0.45, 0, "InQuad")})});
}

// The fish's flight: one state per colour (the sprite carries the colour);
// only the turn is animated, so the mirror the board gives a fish stays.
void FishController(ArtSet& set) {
    Json states = Json::array();
    for (int colour = 0; colour < 6; ++colour) {
        states.push_back({{"name", "FishAnim" + std::to_string(colour)},
                          {"clip",
                           {{"length", 0.36},
                            {"loop", true},
                            {"curves",
                             {Curve("", "rotation",
                                    {Key(0, 0), Key(0.09, 9, "OutSine"), Key(0.27, -9, "InOutSine"),
                                     Key(0.36, 0, "InSine")})}}}}});
    }
    set.Data("Animator/Fish.anim", Text({{"defaultState", "FishAnim0"}, {"states", states}}));
}

}  // namespace

void AddAll(ArtSet& set) {
    Skeleton(set);
    PieceController(set);
    BlurMask(set);
    EffectControllers(set);
    FishController(set);
}

}  // namespace crumble::art::motiondata
