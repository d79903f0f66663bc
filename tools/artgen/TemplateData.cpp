#include "tools/artgen/TemplateData.h"

#include <nlohmann/json.hpp>
#include <string>

#include "tools/artgen/ArtSet.h"

namespace crumble::art::templatedata {
namespace {

using Json = nlohmann::ordered_json;

// Pieces draw at order 3 on the board; a piece is one 128 px cell of the
// unscaled board (nodeSize 2), so its collider is a little inside the cell.
constexpr int kPieceOrder = 3;
constexpr double kPieceCollider = 1.28;

void Write(ArtSet& set, const std::string& path, const Json& prefab) {
    set.Data(path + ".json", prefab.dump(2) + "\n");
}

std::string LastSegment(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

Json Sprite(const std::string& picture, int order) {
    return {{"type", "SpriteRenderer"}, {"sprite", picture}, {"order", order}};
}

Json Collider() {
    return {{"type", "BoxCollider2D"}, {"size", {kPieceCollider, kPieceCollider}}};
}

// A picture with a sprite renderer and nothing else.
Json Picture(const std::string& name, const std::string& picture, int order) {
    return {{"name", name}, {"components", Json::array({Sprite(picture, order)})}};
}

// A piece: its picture, a collider for taps, and the hint shake controller.
Json Piece(const std::string& name, const std::string& picture) {
    return {
        {"name", name},
        {"components", Json::array({Sprite(picture, kPieceOrder),
                                    Collider(),
                                    {{"type", "Animator"}, {"controller", "Animations/col0"}}})}};
}

void PiecePicture(ArtSet& set, const std::string& path, const std::string& picture) {
    Write(set, path, Piece(LastSegment(path), picture));
}

void Cells(ArtSet& set) {
    Write(set, "Prefabs/PlayScene/Node",
          {{"name", "Node"}, {"components", Json::array({{{"type", "Node"}}})}});
    Write(set, "Prefabs/PlayScene/Mask", {{"name", "Mask"}});
    Write(set, "Prefabs/PlayScene/TileLayer/NoneTile",
          {{"name", "NoneTile"}, {"components", Json::array({{{"type", "Tile"}}})}});
    for (const char* shade : {"Light", "Dark"}) {
        std::string lower = shade;
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        Write(set, std::string("Prefabs/PlayScene/TileLayer/") + shade + "Tile",
              {{"name", std::string(shade) + "Tile"},
               {"components",
                Json::array({Sprite("Textures/map/tile_" + lower, 0), {{"type", "Tile"}}})}});
    }
    for (const char* kind : {"outer", "line", "inner"}) {
        for (int side = 0; side < 4; ++side) {
            const std::string name = std::string("map_bar_") + kind + "_" + std::to_string(side);
            Write(set, "Prefabs/PlayScene/TileLayer/" + name,
                  Picture(name, "Textures/map/" + name, 0));
        }
    }
    // d0 lies between two rows (a horizontal stroke), d1 between two columns.
    for (const char* name : {"map_bar_d0", "map_bar_d1"})
        Write(set, std::string("Prefabs/PlayScene/") + name,
              Picture(name, std::string("Textures/map/") + name, kPieceOrder));
}

void ColouredPieces(ArtSet& set) {
    for (int c = 0; c < 6; ++c) {
        const std::string n = std::to_string(c);
        PiecePicture(set, "Prefabs/Cookies/f" + n, "Textures/symbol/f" + n);
        PiecePicture(set, "Prefabs/Items/fish" + n, "Textures/symbol/fish" + n);
        PiecePicture(set, "Prefabs/Items/egg" + n, "Textures/symbol/egg" + n);
        // The countdown sits on the bomb: its digit is swapped in at
        // "timer_bomb/bomb_timer_frame/num".
        const Json num = {{"name", "num"},
                          {"components", Json::array({Sprite("Textures/symbol/num0", 5)})}};
        const Json frame = {
            {"name", "bomb_timer_frame"},
            {"components", Json::array({Sprite("Textures/symbol/bomb_timer_frame", 4)})},
            {"children", Json::array({num})}};
        const Json body = {
            {"name", "timer_bomb"},
            {"components", Json::array({Sprite("Textures/symbol/timer_bomb" + n, kPieceOrder)})},
            {"children", Json::array({frame})}};
        Write(set, "Prefabs/Items/timer_bomb" + n,
              {{"name", "timer_bomb" + n},
               {"components", Json::array({Collider()})},
               {"children", Json::array({body})}});
    }
    PiecePicture(set, "Prefabs/Items/f12", "Textures/symbol/f12");
    PiecePicture(set, "Prefabs/Items/f13", "Textures/symbol/f13");
}

void Blockers(ArtSet& set) {
    for (int n = 1; n <= 5; ++n) {
        const std::string d = std::to_string(n);
        PiecePicture(set, "Prefabs/Items/stone" + d, "Textures/symbol/stone" + d);
        PiecePicture(set, "Prefabs/Items/move_static_stone" + d,
                     "Textures/symbol/move_static_stone" + d);
        PiecePicture(set, "Prefabs/Items/move_stone" + d, "Textures/symbol/move_stone" + d);
    }
    PiecePicture(set, "Prefabs/Items/stone_oil", "Textures/symbol/stone_oil");
    for (int n = 3; n <= 6; ++n)
        PiecePicture(set, "Prefabs/Items/chocolate_" + std::to_string(n),
                     "Textures/symbol/chocolate" + std::to_string(n));
    // Two chocolate templates live beside their pictures, at the paths the
    // pieces ask for ("sumbol" included).
    PiecePicture(set, "Textures/sumbol/chocolate1", "Textures/sumbol/chocolate1");
    PiecePicture(set, "Textures/symbol/chocolate2", "Textures/symbol/chocolate2");
    // The chocolate target's icon.
    Write(set, "Prefabs/Items/chocolate1",
          Picture("chocolate1", "Textures/symbol/chocolate1", kPieceOrder));
    // The target bar's icons of the stones and fireflies.
    Write(set, "Prefabs/Items/move_static_stone_target_sprite",
          Picture("move_static_stone_target_sprite", "Textures/symbol/move_static_stone1",
                  kPieceOrder));
    Write(set, "Prefabs/Items/hard_stone_target_sprite",
          Picture("hard_stone_target_sprite", "Sprites/hardstone1", kPieceOrder));
    Write(set, "Prefabs/Items/target_firefly",
          Picture("target_firefly", "Textures/symbol/firefly", kPieceOrder));
    PiecePicture(set, "Prefabs/Items/QT_vbr", "Textures/symbol/monster");
    Write(set, "Prefabs/Items/monsterItem",
          Picture("monsterItem", "Textures/symbol/monster", kPieceOrder));
    // The box shows one light per layer left: children past the count are switched off.
    Json box = Piece("symbol_firfly_box", "Textures/symbol/symbol_firfly_box");
    box["children"] = Json::array();
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "firfly_light" + std::to_string(n);
        box["children"].push_back(Picture(name, "Textures/symbol/" + name, kPieceOrder + 1));
    }
    Write(set, "Prefabs/Items/symbol_firfly_box", box);
}

// A marker's picture with its component; the board sets the strength.
Json Marker(const std::string& name, const std::string& picture, int order,
            const std::string& component) {
    return {{"name", name},
            {"components", Json::array({Sprite(picture, order), {{"type", component}}})}};
}

void Markers(ArtSet& set) {
    for (int n = 1; n <= 2; ++n) {
        const std::string d = std::to_string(n);
        Write(set, "Prefabs/JellyBear/jelly" + d,
              Marker("jelly" + d, "Textures/symbol/jelly" + d, 2, "Jelly"));
        Write(set, "Prefabs/Items/lock" + d,
              Marker("lock" + d, "Textures/symbol/lock" + d, 11, "Lock"));
        Write(set, "Prefabs/Items/Oil" + d,
              Marker("Oil" + d, "Textures/symbol/oil" + d, 10, "Oil"));
    }
    Write(set, "Prefabs/Items/footcloth", Picture("footcloth", "Textures/symbol/footcloth", 1));
    Write(set, "Prefabs/JellyBear/jellybear", Picture("jellybear", "Textures/symbol/jellybear", 1));
}

// The rings lie on the cell's edge under the pieces (order 3): a piece goes
// into the ring, it is not cut by it.
void Portals(ArtSet& set) {
    constexpr int kRingOrder = 2;
    Write(set, "Effects/Common/effect_chuansongmen",
          Picture("effect_chuansongmen", "Textures/map/map_portal_in", kRingOrder));
    Write(set, "Effects/Common/effect_chuansongmen1",
          Picture("effect_chuansongmen1", "Textures/map/map_portal_out", kRingOrder));
}

// An effect of a special piece: its controller plays the picture on the
// child "Sprite" once, and the pool takes it back after `seconds`.
Json Effect(const std::string& name, const std::string& picture, const std::string& controller,
            double seconds, double turn) {
    constexpr int kEffectOrder = 8;  // over the pieces and their markers
    Json effect = {{"name", name}};
    if (turn != 0) effect["transform"] = {{"rotation", turn}};
    effect["components"] = Json::array({{{"type", "FXSelfDestroy"}, {"destroyTime", seconds}},
                                        {{"type", "Animator"}, {"controller", controller}}});
    effect["children"] = Json::array(
        {{{"name", "Sprite"}, {"components", Json::array({Sprite(picture, kEffectOrder)})}}});
    return effect;
}

void SpecialEffects(ArtSet& set) {
    const std::string folder = "Effects/Common/";
    Write(set, folder + "effect_hengxiao_jianhua1",
          Effect("effect_hengxiao_jianhua1", "Textures/fx/streak", "Animations/fx_beam", 0.4, 0));
    Write(set, folder + "effect_shuxiao_jianhua1",
          Effect("effect_shuxiao_jianhua1", "Textures/fx/streak", "Animations/fx_beam", 0.4, 90));
    Write(set, folder + "effect_bomb_explode_new",
          Effect("effect_bomb_explode_new", "Textures/fx/ring", "Animations/fx_burst", 0.5, 0));
    Write(set, folder + "effect_xiaochu_hengshuxiao_top",
          Effect("effect_xiaochu_hengshuxiao_top", "Textures/fx/big_cross",
                 "Animations/fx_big_cross", 0.45, 0));
}

// The magic tools' hits and the charge meter's orb. The orb flies over the
// play screen's bars, so it draws on the "UI" sorting layer.
void ToolEffects(ArtSet& set) {
    const std::string folder = "Effects/Common/";
    Write(
        set, folder + "effect_chuizi_daji",
        Effect("effect_chuizi_daji", "Textures/ingame/hammer_hit", "Animations/fx_burst", 0.5, 0));
    Json blast = Effect("effect_bomb_explode", "Textures/fx/ring", "Animations/fx_burst", 0.7, 0);
    blast["children"].push_back(
        {{"name", "Sparks"},
         {"components", Json::array({{{"type", "ParticleSystem"},
                                      {"effect", "Effects/Common/same_hit_sparks"},
                                      {"order", 9}}})}});
    Write(set, folder + "effect_bomb_explode", blast);
    constexpr int kOrbOrder = 112;
    Json orb = {{"name", "effect_juneng_fly"}};
    orb["components"] = Json::array({{{"type", "SpriteRenderer"},
                                      {"sprite", "Textures/ingame/charge_orb"},
                                      {"sortingLayer", "UI"},
                                      {"order", kOrbOrder}},
                                     {{"type", "ParticleSystem"},
                                      {"effect", "Effects/Common/same_sparks"},
                                      {"order", kOrbOrder - 1}}});
    Write(set, folder + "effect_juneng_fly", orb);
}

}  // namespace

void AddAll(ArtSet& set) {
    Cells(set);
    ColouredPieces(set);
    Blockers(set);
    Markers(set);
    Portals(set);
    SpecialEffects(set);
    ToolEffects(set);
}

}  // namespace crumble::art::templatedata
