#pragma once

#include <string>
#include <string_view>

#include "level/ConfigReader.h"
#include "level/TileType.h"
#include "services/ItemType.h"

namespace crumble {

class LevelLoader;

// A second level form, which the game's flow does not use: a JSON tile map
// ("Levels/" + the level number) with the board size, one tile set whose tiles
// are named after their pictures, and a tile layer and a piece layer of tile
// numbers (0 = empty, n = the tile whose key is n - 1).
class LevelTileMapReader {
public:
    static std::string Path(int level);

    // Reads the map of the model's level; a missing map changes nothing. The
    // tile and piece lists are appended to, not emptied first.
    static void LoadLevel(LevelLoader& model, const ConfigReader::TextLoader& load);
    static void Read(LevelLoader& model, std::string_view json);

    // A tile number through the model's tile names.
    static TileType DataToTileType(const LevelLoader& model, int number);
    static ItemType DataToItemType(const LevelLoader& model, int number);

    // The empty cells at the top of each column become pass-through cells.
    static void ConfigureTiles(LevelLoader& model);

private:
    static const std::string& NameOf(const LevelLoader& model, int number);
};

}  // namespace crumble
