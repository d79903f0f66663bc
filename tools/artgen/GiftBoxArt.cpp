/*
 * Draws the reward box and its lid as two separate pictures, so that the skeleton can move the lid
 * on its own, and writes the data that animates them. The picture paths link the drawings to the
 * skin's slots, and the slot names "box" and "lid" link the curves to those slots, so a rename has
 * to be made on both sides. The template then starts the skeleton looping in "idle".
 */
#include "tools/artgen/GiftBoxArt.h"

#include <nlohmann/json.hpp>
#include <string>

#include "tools/artgen/ArtSet.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Svg.h"

namespace crumble::art::giftboxart {
namespace {

using Json = nlohmann::ordered_json;

const std::string kWrap = "#E2415B";
const std::string kRibbon = "#FFD34E";
const std::string kBoxPicture = "Textures/fx/giftbox";
const std::string kLidPicture = "Textures/fx/giftbox_lid";
const std::string kSkeleton = "Prefabs/SpineAnim/Lihe";

// A wrapped box with a ribbon down its front.
void Box(ArtSet& set) {
    Svg svg(128, 128);
    svg.Rect(14, 40, 100, 82, 10, Paint::Outlined(kWrap, colour::Darker(kWrap, 0.3), 4));
    // The ribbon spans x 56 to 72, centred on the canvas; the lid's ribbon has the same span, so
    // the two line up.
    svg.Rect(56, 40, 16, 82, 0, Paint::Fill(kRibbon));
    svg.Rect(22, 48, 26, 10, 5, Paint::Fill(colour::kWhite, 0.35));
    set.Picture(kBoxPicture, svg);
}

// The lid with its bow, which flies off when the box opens.
void Lid(ArtSet& set) {
    Svg svg(128, 128);
    svg.Ellipse({46, 40}, 20, 13, Paint::Outlined(kRibbon, colour::Darker(kRibbon, 0.3), 3));
    svg.Ellipse({82, 40}, 20, 13, Paint::Outlined(kRibbon, colour::Darker(kRibbon, 0.3), 3));
    // Drawn after the bow loops, so that the band covers their lower edges. It is 116 wide against
    // the box's 100 and overhangs it by 8 on each side.
    svg.Rect(6, 52, 116, 30, 8,
             Paint::Outlined(colour::Lighter(kWrap, 0.1), colour::Darker(kWrap, 0.3), 4));
    svg.Rect(56, 52, 16, 30, 0, Paint::Fill(kRibbon));
    set.Picture(kLidPicture, svg);
}

Json Key(double time, Json value, const char* ease = nullptr) {
    Json key = {{"time", time}, {"value", std::move(value)}};
    if (ease) key["ease"] = ease;
    return key;
}

Json Curve(const char* path, const char* property, Json keys) {
    return {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
}

// "idle" bobs the lid; "animation3_3" shakes the box, throws the lid up and
// fades both out, after which the box's object goes.
void Skeleton(ArtSet& set) {
    Json skins;
    skins["default"] = Json::array(
        {{{"slot", "box"}, {"order", 0}, {"sprite", kBoxPicture}},
         {{"slot", "lid"}, {"order", 1}, {"sprite", kLidPicture}, {"offset", {0, 0.35}}}});
    // The first and last keys hold the same scale, so the loop restarts without a jump.
    const Json idle = {
        {"length", 1.2},
        {"curves",
         {Curve("lid", "scale",
                {Key(0, 1), Key(0.6, 1.05, "InOutSine"), Key(1.2, 1, "InOutSine")})}}};
    // The lid starts to turn and grow at 0.24, just as the shake ends, and fades from 0.4 to 0.8,
    // ahead of the box's 0.5 to 0.9. The length equals that last key, so neither fade is cut
    // short.
    const Json open = {{"length", 0.9},
                       {"curves",
                        {Curve("box", "rotation",
                               {Key(0, 0), Key(0.08, 8, "InOutSine"), Key(0.16, -8, "InOutSine"),
                                Key(0.24, 0, "InOutSine")}),
                         Curve("lid", "rotation", {Key(0.24, 0), Key(0.6, 30, "OutQuad")}),
                         Curve("lid", "scale", {Key(0.24, 1), Key(0.6, 1.3, "OutQuad")}),
                         Curve("box", "alpha", {Key(0.5, 1), Key(0.9, 0, "InQuad")}),
                         Curve("lid", "alpha", {Key(0.4, 1), Key(0.8, 0, "InQuad")})}}};
    set.Data(
        kSkeleton + ".skel.json",
        Json({{"skins", skins}, {"animations", {{"idle", idle}, {"animation3_3", open}}}}).dump(2) +
            "\n");
    const Json prefab = {{"name", "Lihe"},
                         {"components",
                          {{{"type", "SkeletonAnimation"},
                            {"skeleton", kSkeleton},
                            {"skin", "default"},
                            {"animation", "idle"},
                            {"loop", true},
                            {"order", 20}},
                           {{"type", "GiftBox"}}}}};
    set.Data(kSkeleton + ".json", prefab.dump(2) + "\n");
}

}  // namespace

void AddAll(ArtSet& set) {
    Box(set);
    Lid(set);
    Skeleton(set);
}

}  // namespace crumble::art::giftboxart
