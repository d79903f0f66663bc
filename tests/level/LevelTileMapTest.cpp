/*
 * Hands JSON tile maps to the level model through the fixture's text loader and checks the size,
 * the names and the two layers read from them. The level number of the model picks the path, so a
 * map is stored under the path of the level in use. ConfigureTiles is a separate step that works
 * on the layer already loaded.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/LevelTileMapReader.h"

namespace crumble {
namespace {

using test::LevelTest;
using test::LogLines;

class LevelTileMapTest : public LevelTest {};

// A number in a layer is one above the tile key, and 0 is an empty cell: the 3 in tile_layer means
// key "2", the light tile, and the 1 in item_layer means key "0", blue. The height is given as a
// string, and an image may come with or without folder and extension.
const char* kMap = R"({
  "width": 2, "height": "4",
  "tilesets": [
    { "tiles": { "0": { "image": "Textures/pieces/blue.png" },
                 "1": { "image": "tiles/dark_tile.svg" },
                 "2": { "image": "light_tile" },
                 "0 ": { "image": "ignored/blue" } } },
    { "tiles": { "3": { "image": "second/set.png" } } } ],
  "layers": [
    { "name": "tile_layer", "data": [0, 0, 0, 0, 0, 0, 3, 0] },
    { "name": "decor", "data": "not read" },
    { "name": "item_layer", "data": [1, 0, 2, 0, 0, 0, 0, 0] } ]
})";

TEST_F(LevelTileMapTest, ReadsSizeNamesAndBothLayers) {
    model().level = 7;
    AddFile("Levels/7", kMap);
    ASSERT_TRUE(model().LoadTileMap().ok());
    EXPECT_EQ(requested_.back(), "Levels/7");
    EXPECT_EQ(model().column, 2);
    EXPECT_EQ(model().row, 4);
    EXPECT_EQ(model().names.At("0"), "blue");
    EXPECT_EQ(model().names.At("1"), "dark_tile");
    EXPECT_FALSE(model().names.Contains("3"));  // only the first tile set
    EXPECT_EQ(model().tileLayerData[6], TileType::LightTile);
    EXPECT_EQ(model().tileLayerData[0], TileType::None);
    EXPECT_EQ(model().itemLayerData[0], ItemType::Cookie1);
    EXPECT_EQ(model().itemLayerData[1], ItemType::None);
    EXPECT_EQ(model().itemLayerData[2], ItemType::None);  // "dark_tile" names no piece
    // Takes the number as a layer holds it, so 2 leads to key "1".
    EXPECT_EQ(LevelTileMapReader::DataToTileType(model(), 2), TileType::DarkTile);
}

TEST_F(LevelTileMapTest, EmptyTopCellsOfEachColumnPassPiecesThrough) {
    AddFile("Levels/1", kMap);
    ASSERT_TRUE(model().LoadTileMap().ok());
    // Needs the tile layer filled by LoadTileMap. The light tile is cell 6, row 3 of column 0, and
    // ends the run of empty cells there.
    LevelTileMapReader::ConfigureTiles(model());
    // Column 0: three empty cells above a light tile; column 1: empty all the way down.
    EXPECT_EQ(
        model().tileLayerData,
        (std::vector<TileType>{TileType::PassThrough, TileType::PassThrough, TileType::PassThrough,
                               TileType::PassThrough, TileType::PassThrough, TileType::PassThrough,
                               TileType::LightTile, TileType::PassThrough}));
}

TEST_F(LevelTileMapTest, MissingMapChangesNothing) {
    model().row = 3;
    // The text loader finds no file, which counts as success and leaves the size as it was.
    EXPECT_TRUE(model().LoadTileMap().ok());
    EXPECT_EQ(model().row, 3);
}

TEST_F(LevelTileMapTest, MalformedMapsFailSayingWhat) {
    // Tile number 4 is looked up as key "3", one less, which is why the message names both.
    const std::pair<const char*, const char*> maps[] = {
        {"{ \"width\": 2,", "not JSON"},
        {R"({"width": 1e309, "height": 1, "tilesets": [], "layers": []})", "a number too large to read"},
        {"[1, 2]", "not a JSON object"},
        {R"({"width": 1, "height": 1, "tilesets": {}, "layers": []})",
         "\"tilesets\" of the map is an object, not a list"},
        {R"({"width": 1, "height": 1, "tilesets": [], "layers": [{"name": "item_layer", "data": [4]}]})",
         "tile number 4 has no tile with key \"3\""},
        {R"({"width": 1, "height": 1, "tilesets": [], "layers": [{"name": "tile_layer", "data": ["1"]}]})",
         "not a tile number"},
        {R"({"width": "wide", "height": 1, "tilesets": [], "layers": []})",
         "\"width\" is not an integer"},
    };
    for (const auto& [json, why] : maps) {
        // A new capture for each map, so that the single error counted below belongs to this map.
        LogLines log;
        AddFile("Levels/1", json);
        const Status status = model().LoadTileMap();
        ASSERT_FALSE(status.ok()) << json;
        EXPECT_NE(status.error().find("section Levels/1: "), std::string::npos) << status.error();
        EXPECT_NE(status.error().find(why), std::string::npos) << status.error();
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

}  // namespace
}  // namespace crumble
