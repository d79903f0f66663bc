/*
 * Reads the JSON tile map of a level into the model: its size, the tile names and the tile and
 * item layers. LoadLevel fetches the text and hands it to Read, which parses it and fills the
 * model in a fixed order, because the layer numbers are turned into types through the names read
 * before them. Malformed structure is reported as a LevelLoadError that says which part is wrong.
 * ConfigureTiles is a separate step for after the read, as it needs the size and the tile layer.
 */
#include "level/LevelTileMapReader.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "level/LevelLoadError.h"
#include "level/LevelLoader.h"
#include "level/LevelText.h"

namespace crumble {
namespace {

using Json = nlohmann::json;

// NameOf returns a reference, so its answer for number 0 has to be an object that outlives the
// call.
const std::string kEmpty;

// Feeds the messages of Member. The integer, unsigned and floating-point kinds of the library all
// end in the default.
std::string KindName(Json::value_t type) {
    switch (type) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        default:
            return "a number";
    }
}

// Returns a reference into the given object, so the parsed root has to stay alive while the result
// is used.
const Json& Member(const Json& object, const char* key, Json::value_t type,
                   std::string_view where) {
    // Tested before the lookup, so that a list or a number in this place is reported by its
    // position in the map.
    if (!object.is_object()) throw LevelLoadError(std::string(where) + " is not an object");
    const auto found = object.find(key);
    if (found == object.end()) {
        throw LevelLoadError(std::string(where) + " has no \"" + key + "\"");
    }
    if (found->type() != type) {
        throw LevelLoadError("\"" + std::string(key) + "\" of " + std::string(where) + " is " +
                             KindName(found->type()) + ", not " + KindName(type));
    }
    return *found;
}

// The size may be written as a number or as the text of one.
int SizeOf(const Json& root, const char* key) {
    // Must come before root[key]: on a const object, that operator requires the key to exist.
    if (!root.contains(key)) throw LevelLoadError(std::string("the map has no \"") + key + "\"");
    const Json& value = root[key];
    std::optional<int> number;
    // A fraction such as 9.0 is not an integer for the library, and no text either, so it ends in
    // the error below.
    if (value.is_number_integer()) number = value.get<int>();
    if (value.is_string()) number = LevelText::ParseInt(value.get<std::string>());
    if (!number) throw LevelLoadError(std::string("\"") + key + "\" is not an integer");
    return *number;
}

// "Textures/pieces/blue.png" is named "blue".
std::string TileName(std::string_view image) {
    const std::size_t slash = image.rfind('/');
    std::string_view name = slash == std::string_view::npos ? image : image.substr(slash + 1);
    // Cuts at the first dot of the file name, so "blue.small.png" also gives "blue". Without a dot
    // the whole name stays.
    return std::string(name.substr(0, name.find('.')));
}

void ReadNames(LevelLoader& model, const Json& root) {
    const Json& tilesets = Member(root, "tilesets", Json::value_t::array, "the map");
    // A map without tilesets is accepted, but it adds no names, and NameOf throws for a layer
    // number it cannot find.
    if (tilesets.empty()) return;
    // Only the first tileset supplies names; later ones are not looked at.
    const Json& tiles = Member(tilesets[0], "tiles", Json::value_t::object, "tilesets[0]");
    for (const auto& [key, tile] : tiles.items()) {
        const Json& image = Member(tile, "image", Json::value_t::string, "tile \"" + key + "\"");
        model.names.Insert(key, TileName(image.get<std::string>()));
    }
}

template <class Convert>
void ReadLayer(const Json& data, std::string_view name, Convert convert) {
    // Values are converted one by one in file order. When a later one throws, those already
    // converted stay in the model.
    for (const Json& number : data) {
        if (!number.is_number_integer()) {
            throw LevelLoadError("layer \"" + std::string(name) + "\" holds " + number.dump() +
                                 ", not a tile number");
        }
        convert(number.get<int>());
    }
}

void ReadLayers(LevelLoader& model, const Json& root) {
    const Json& layers = Member(root, "layers", Json::value_t::array, "the map");
    for (const Json& layer : layers) {
        const std::string name =
            Member(layer, "name", Json::value_t::string, "a layer").get<std::string>();
        // Layers of other names are skipped before their data is asked for, so they may lack it.
        if (name != "tile_layer" && name != "item_layer") continue;
        const Json& data = Member(layer, "data", Json::value_t::array, "layer \"" + name + "\"");
        if (name == "tile_layer") {
            ReadLayer(data, name, [&](int n) {
                // Appends, so the order in the file becomes the cell index that ConfigureTiles
                // computes with.
                model.tileLayerData.push_back(LevelTileMapReader::DataToTileType(model, n));
            });
        } else {
            ReadLayer(data, name, [&](int n) {
                model.itemLayerData.push_back(LevelTileMapReader::DataToItemType(model, n));
            });
        }
    }
}

}  // namespace

std::string LevelTileMapReader::Path(int level) {
    return "Levels/" + std::to_string(level);
}

void LevelTileMapReader::LoadLevel(LevelLoader& model, const ConfigReader::TextLoader& load) {
    // An empty loader function is treated like a level that has no map.
    const std::optional<std::string> text = load ? load(Path(model.level)) : std::nullopt;
    // Having no map is not an error; the model is left as it was.
    if (!text) return;
    LevelLoadError::InSection(Path(model.level), [&] { Read(model, *text); });
}

void LevelTileMapReader::Read(LevelLoader& model, std::string_view json) {
    Json root;
    try {
        // Library exceptions are turned into LevelLoadError here, so callers have one error type
        // to handle.
        root = Json::parse(json);
    } catch (const Json::exception& error) {  // syntax, or a number out of range
        throw LevelLoadError(std::string("the map is not JSON: ") + error.what());
    }
    if (!root.is_object()) throw LevelLoadError("the map is not a JSON object");
    // Width is the number of columns and height the number of rows. Neither is compared with the
    // length of the layers.
    model.column = SizeOf(root, "width");
    model.row = SizeOf(root, "height");
    // Names before layers: each non-zero number in a layer is looked up in model.names as it is
    // read.
    ReadNames(model, root);
    ReadLayers(model, root);
}

const std::string& LevelTileMapReader::NameOf(const LevelLoader& model, int number) {
    if (number == 0) return kEmpty;
    // Numbers in a layer are one higher than the tile keys, as 0 is kept for no tile: number 3
    // looks for key "2".
    const std::string key = std::to_string(number - 1);
    if (const std::string* name = model.names.Find(key)) return *name;
    throw LevelLoadError("tile number " + std::to_string(number) + " has no tile with key \"" +
                         key + "\"");
}

// An unknown name quietly becomes None, whereas a number without any tile throws from NameOf.
TileType LevelTileMapReader::DataToTileType(const LevelLoader& model, int number) {
    const std::string& name = NameOf(model, number);
    if (name == "pass_through_tile") return TileType::PassThrough;
    if (name == "light_tile") return TileType::LightTile;
    if (name == "dark_tile") return TileType::DarkTile;
    return TileType::None;  // "none_tile" and any other name
}

ItemType LevelTileMapReader::DataToItemType(const LevelLoader& model, int number) {
    const std::string& name = NameOf(model, number);
    static const std::pair<std::string_view, ItemType> kinds[] = {
        {"blue", ItemType::Cookie1},
        {"green", ItemType::Cookie2},
        {"orange", ItemType::Cookie3},
        {"purple", ItemType::Cookie4},
        {"red", ItemType::Cookie5},
        {"yellow", ItemType::Cookie6},
        {"rainbow", ItemType::CookieRainbow},
        {"yellow_bomb_breaker", ItemType::Cookie6BombBreaker},
        {"random_item", ItemType::CookieRandom},
        {"chocolate_1", ItemType::Chocolate1Layer},
        {"chocolate_2", ItemType::Chocolate2Layer},
        {"chocolate_3", ItemType::Chocolate3Layer},
        {"chocolate_4", ItemType::Chocolate4Layer},
        {"chocolate_5", ItemType::Chocolate5Layer},
        {"chocolate_6", ItemType::Chocolate6Layer},
    };
    // Names must match in full and in case. One that is not in the table gives None without an
    // error, so a new piece needs a row here.
    for (const auto& [known, kind] : kinds) {
        if (name == known) return kind;
    }
    return ItemType::None;
}

// Goes down each column from row 0 and turns None into PassThrough until the first other tile. A
// column of None, None, LightTile, None becomes PassThrough, PassThrough, LightTile, None.
void LevelTileMapReader::ConfigureTiles(LevelLoader& model) {
    for (int j = 0; j < model.column; ++j) {
        for (int i = 0; i < model.row; ++i) {
            // Cells are stored row by row: with 9 columns, row 2 and column 3 give 21. The bounds
            // test that follows covers a layer shorter than the size promises.
            const std::size_t cell = static_cast<std::size_t>(i * model.column + j);
            if (cell >= model.tileLayerData.size() || model.tileLayerData[cell] != TileType::None)
                break;
            model.tileLayerData[cell] = TileType::PassThrough;
        }
    }
}

}  // namespace crumble
