/*
 * Turns the values of a checked level into the paths of the templates and sprites they call for,
 * each with a short reason. Of hands one map by reference through the board, the pieces, the
 * spawned kinds, the bombs, the markers and the targets, and adds the lesson's picture last, so
 * the order of the calls is the order of the paths. Pieces and Spawned both rely on Kind, which
 * maps one item kind to its paths; layered art goes through Layered or Lower, which walk from the
 * top layer down. Whether a path exists is left to ResourceCheck.
 */
#include "tools/levelcheck/LevelResources.h"

#include <algorithm>
#include <array>

#include "level/LevelText.h"
#include "services/Configure.h"

namespace crumble {
namespace {

using Paths = LevelResources::Paths;

void Add(Paths& paths, std::string path, std::string_view why) {
    paths.Insert(std::move(path), std::string(why));
}

std::string Numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

// Gives a kind's place in its family, counted from 0. The result fits a table or a picture number
// only while the family's enum values follow one another without gaps.
int Offset(ItemType kind, ItemType first) {
    return ItemTypes::Value(kind) - ItemTypes::Value(first);
}

// The path of a layered kind and of every layer below it.
void Lower(const std::array<std::string_view, 5>& layers, int top, std::string_view why,
           Paths& paths) {
    // top must be at most 4, the last index of the table; a negative top adds nothing. For top 2
    // the paths at 2, 1 and 0 are added, in that order.
    for (int n = top; n >= 0; --n)
        Add(paths, std::string(layers[static_cast<std::size_t>(n)]), why);
}

// False for an empty layer, so a layer the level does not have asks for no art.
template <class Layer>
bool Has(const std::vector<Layer>& layer, Layer value) {
    return std::find(layer.begin(), layer.end(), value) != layer.end();
}

}  // namespace

Paths LevelResources::Of(const CheckedLevel& level) {
    Paths paths;
    Board(level, paths);
    Pieces(level, paths);
    Spawned(level, paths);
    Timebombs(level, paths);
    Markers(level, paths);
    Targets(level, paths);
    // The picture is asked for only when the level has a lesson, the lesson names an image and the
    // name is not empty.
    if (level.model().hasHelp && level.model().helpImage && !level.model().helpImage->empty()) {
        const std::string& image = *level.model().helpImage;
        // The name is cut at its first dot, so "swap.png" becomes "Textures/help/swap". Without a
        // dot, find gives npos and substr keeps the whole name.
        Add(paths, "Textures/help/" + image.substr(0, image.find('.')), "the lesson's picture");
    }
    return paths;
}

void LevelResources::Board(const CheckedLevel& level, Paths& paths) {
    Add(paths, std::string(Configure::NodePrefabPath), "every cell");
    Add(paths, std::string(Configure::NodeBlurMaskPrefabPath), "every cell");
    Add(paths, std::string(Configure::Mask), "every piece's cell");
    // The three paths above are needed whatever the grid holds; a tile's path is added only if
    // some cell has that tile.
    const auto& tiles = level.model().tileLayerData;
    if (Has(tiles, TileType::None)) Add(paths, std::string(Configure::NoneTilePrefabPath), "holes");
    if (Has(tiles, TileType::LightTile))
        Add(paths, std::string(Configure::LightTilePrefabPath), "light tiles");
    if (Has(tiles, TileType::DarkTile))
        Add(paths, std::string(Configure::DarkTilePrefabPath), "dark tiles");
}

// A layered piece loses one layer a hit, so every lower layer shows too.
void LevelResources::Layered(std::string_view prefix, int layers, std::string_view why,
                             Paths& paths) {
    // A count below 1 is raised to 1, so a layered piece asks for at least its last layer. A count
    // of 3 adds the numbers 3, 2 and 1.
    for (int n = std::max(layers, 1); n >= 1; --n) Add(paths, Numbered(prefix, n), why);
}

// The first family that matches returns, so the order of the tests matters. The record is read
// only for the kinds whose layers or colour are not in the kind itself: hard stones, chocolate and
// factories. Callers without a cell's record pass a default one.
void LevelResources::Kind(ItemType kind, const ItemData& record, Paths& paths) {
    if (ItemTypes::IsCookie(kind)) {
        // The picture number is one below the colour number, so colour 3 ends in 2. value() throws
        // on an empty result, so each kind that IsCookie accepts must have a fruit colour.
        return Add(paths,
                   Numbered(Configure::cookiePrefix, ItemTypes::FruitColor(kind).value() - 1),
                   "plain pieces");
    }
    if (ItemTypes::IsBreaker(kind) || kind == ItemType::CookieRainbow) {
        return Add(paths, std::string(Configure::SpineSymbol), "special pieces");
    }
    if (ItemTypes::IsCollectable(kind)) {
        // The icon's number is one above the cat's: Cat1 takes 2, and another collectable takes 3.
        const int colour = kind == ItemType::Cat1 ? 1 : 2;
        Add(paths, std::string(kind == ItemType::Cat1 ? Configure::Cat1 : Configure::Cat2), "cats");
        return Add(paths, Numbered(Configure::CatSpritePrefix, colour + 1), "the cat's icon");
    }
    // StoneOil is kept out of the layer table so that it reaches its own case in the switch below.
    if (ItemTypes::IsStone(kind) && kind != ItemType::StoneOil) {
        static constexpr std::array<std::string_view, 5> kStones = {
            Configure::Stone1, Configure::Stone2, Configure::Stone3, Configure::Stone4,
            Configure::Stone5};
        // With consecutive enum values, a three-layer stone has offset 2 and asks for Stone3,
        // Stone2 and Stone1.
        return Lower(kStones, Offset(kind, ItemType::Stone1Layer), "stones", paths);
    }
    // The layer count is taken from the kind's name here, and a name that gives none counts as one
    // layer.
    if (ItemTypes::IsMoveStaticStone(kind)) {
        return Layered(Configure::MoveStaticStonePrefabPrefix,
                       ItemTypes::LayersInName(kind).value_or(1), "movable stones", paths);
    }
    if (ItemTypes::IsCoconut(kind)) {
        static constexpr std::array<std::string_view, 5> kCoconuts = {
            Configure::Coconut1, Configure::Coconut2, Configure::Coconut3, Configure::Coconut4,
            Configure::Coconut5};
        return Lower(kCoconuts, Offset(kind, ItemType::Coconut1Layer), "coconuts", paths);
    }
    if (ItemTypes::IsButterfly(kind)) {
        return Add(paths, Numbered(Configure::butterflyPrefix, Offset(kind, ItemType::Butterfly1)),
                   "fish");
    }
    if (ItemTypes::IsEgg(kind)) {
        return Add(paths, Numbered(Configure::eggPrefix, Offset(kind, ItemType::Egg1)), "eggs");
    }
    switch (kind) {
        case ItemType::StoneOil:
            return Add(paths, std::string(Configure::StoneOil), "stones in oil");
        case ItemType::HardStone:
            // The kind does not tell how thick the piece is, so the count comes from the cell's
            // record. A record with 0 layers still asks for layer 1, through the minimum in
            // Layered.
            return Layered(Configure::HardStone, record.layerNumber, "hard stones", paths);
        case ItemType::Chocolate:
            return Layered(Configure::chocolatePrefix, record.layerNumber, "chocolate", paths);
        case ItemType::Monster:
            return Add(paths, std::string(Configure::monster), "monsters");
        case ItemType::FireflyBox:
            return Add(paths, std::string(Configure::FireflyBoxPrefab), "firefly boxes");
        case ItemType::Factory:
            Add(paths, std::string(Configure::basketFrame), "factories");
            // The colour stands between the prefix and a fixed ending: colour 2 gives the prefix
            // followed by "2_3".
            return Add(paths, Numbered(Configure::factoryPrefix, record.color) + "_3", "factories");
        case ItemType::Cake:
            // Four quarters with three layers each make twelve requests; the cell's record plays
            // no part.
            for (const std::string_view part :
                 {Configure::CakeLeftTop, Configure::CakeRightTop, Configure::CakeLeftBottom,
                  Configure::CakeRightBottom})
                Layered(part, 3, "cakes", paths);
            return;
        // Kinds without a case add nothing here. Timebomb has none in this switch, as its pictures
        // depend on the colour and countdown that Timebombs reads.
        default:
            return;
    }
}

void LevelResources::Pieces(const CheckedLevel& level, Paths& paths) {
    const LevelLoader& model = level.model();
    const ItemData none;
    for (int k = 0; k < level.cells(); ++k) {
        if (!level.Playable(k)) continue;
        // The item and record layers are indexed without a bounds test, so both must have an entry
        // for each playable cell.
        const std::size_t at = static_cast<std::size_t>(k);
        Kind(model.itemLayerData[at], model.itemDetailedInfomation[at], paths);
        // The hidden layer may be shorter than the board or empty, so it is tested first. A hidden
        // kind has no record of its own and is looked up with the default one.
        if (at < model.hideConfigItemLayerData.size()) {
            Kind(model.hideConfigItemLayerData[at], none, paths);
        }
        const auto& oil = model.itemDetailedInfomation[at].movableOil;
        // Zero layers must be stopped here, since Layered would raise them to one and ask for oil
        // that is not there.
        if (oil && oil->layerNumber > 0)
            Layered(Configure::MovableOil, oil->layerNumber, "moving oil", paths);
    }
}

// New pieces: the level's colours, the kinds its ratios add, cats and coconuts for their targets.
void LevelResources::Spawned(const CheckedLevel& level, Paths& paths) {
    const LevelLoader& model = level.model();
    const ItemData none;
    // The cap at 6 keeps value() from being called for a colour past the sixth. A ColorCount of 0
    // adds no colours.
    for (int colour = 1; colour <= std::min(model.ColorCount, 6); ++colour) {
        Kind(ItemTypes::Cookie(colour).value(), none, paths);
    }
    for (const auto& [name, value] : model.ratioDict) {
        const auto& kinds = Configure::ratioConfigItemTypeDict();
        const auto found = kinds.find(name);
        // A ratio name that is not in the table stands for no item kind and is passed over.
        if (found != kinds.end()) Kind(found->second, none, paths);
    }
    for (const auto& target : model.gameTargetData) {
        if (target->type == GameTargetType::Cat) Kind(target->itemType, none, paths);
        // Coconuts enter with a single layer, so only the lowest coconut path is added, while a
        // cat target names its own kind.
        if (target->type == GameTargetType::Coconut) Kind(ItemType::Coconut1Layer, none, paths);
    }
}

// A bomb shows its countdown as a picture per number, down to 0.
void LevelResources::Timebombs(const CheckedLevel& level, Paths& paths) {
    const LevelLoader& model = level.model();
    for (int k = 0; k < level.cells(); ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        if (!level.Playable(k) || model.itemLayerData[at] != ItemType::Timebomb) continue;
        const int colour = model.itemDetailedInfomation[at].color;
        for (int c = 1; c <= 6; ++c) {
            // Colour -1 matches on each pass and asks for the six bomb pictures; a colour of 4
            // asks only for number 3, as the pictures count from 0.
            if (colour == c || colour == -1)
                Add(paths, Numbered(Configure::timebombPrefix, c - 1), "time bombs");
        }
        // The value list may be shorter than the board, and a text may not parse. Both leave the
        // count empty, and then only the picture for 0 is added.
        const std::optional<int> count = at < model.timebombValue.size()
                                             ? LevelText::ParseInt(model.timebombValue[at])
                                             : std::nullopt;
        for (int n = count.value_or(0); n >= 0; --n) {
            Add(paths, Numbered(Configure::timebombNumberPrefix, n), "time-bomb countdowns");
        }
    }
}

void LevelResources::Markers(const CheckedLevel& level, Paths& paths) {
    const LevelLoader& model = level.model();
    // For jelly, locks and oil the second layer also asks for the first, because the lower layer
    // shows once the upper one is gone. A grid with only first layers does not ask for the second.
    if (Has(model.jellyLayerData, JellyType::Jelly2))
        Add(paths, std::string(Configure::Jelly2), "jelly");
    if (!model.jellyLayerData.empty() && (Has(model.jellyLayerData, JellyType::Jelly1) ||
                                          Has(model.jellyLayerData, JellyType::Jelly2)))
        Add(paths, std::string(Configure::Jelly1), "jelly");
    if (Has(model.lockLayerData, LockType::Lock2))
        Add(paths, std::string(Configure::Lock2), "locks");
    if (Has(model.lockLayerData, LockType::Lock1) || Has(model.lockLayerData, LockType::Lock2))
        Add(paths, std::string(Configure::Lock1), "locks");
    if (Has(model.oilLayerData, OilType::Oil2)) Add(paths, std::string(Configure::Oil2), "oil");
    if (Has(model.oilLayerData, OilType::Oil1) || Has(model.oilLayerData, OilType::Oil2))
        Add(paths, std::string(Configure::Oil1), "oil");
    if (!model.bearLayerData.empty()) {
        Add(paths, std::string(Configure::JellyBear), "bears");
        Add(paths, std::string(Configure::SpineJellyBear), "freed bears");
    }
    if (!model.roadData.empty()) {
        Add(paths, std::string(Configure::MapRoadBar), "roads");
        Add(paths, std::string(Configure::MapRoadAngle), "roads");
    }
    for (const auto& bar : model.barData) {
        // Cells (2, 5) and (3, 5) differ in x and take the horizontal bar; (2, 5) and (2, 6) share
        // x and take the vertical one.
        const bool acrossRows = bar[0].x != bar[1].x;
        Add(paths, std::string(acrossRows ? Configure::horizontalBar : Configure::verticalBar),
            "frame bars");
    }
    // Either portal map is enough, since one-to-one and one-to-many portals use the same two
    // effects.
    if (!model.fromToDict.empty() || !model.dictMultipleFromTo.empty()) {
        Add(paths, std::string(Configure::effect_chuansongmen), "portal entrances");
        Add(paths, std::string(Configure::effect_chuansongmen1), "portal exits");
    }
}

void LevelResources::Targets(const CheckedLevel& level, Paths& paths) {
    for (const auto& target : level.model().gameTargetData) {
        // The icon is added for each target, whatever its type; the switch then adds the extra art
        // that some types need.
        Add(paths, target->spritePath, "the target's icon");
        switch (target->type) {
            case GameTargetType::Cat:
                Add(paths, std::string(Configure::map_exit), "exits");
                break;
            case GameTargetType::Bomb:
                Add(paths, std::string(Configure::TargetBombSprite), "the flying bomb icon");
                break;
            case GameTargetType::Firefly:
                Add(paths, std::string(Configure::FireflyAnim), "the flying firefly");
                break;
            case GameTargetType::Footcloth:
                Add(paths, std::string(Configure::Footcloth), "carpet");
                break;
            default:
                break;
        }
    }
}

}  // namespace crumble
