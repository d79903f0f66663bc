#pragma once

namespace crumble {

// What a cell is. Level screen files give only None, LightTile and DarkTile;
// spawners are kept apart, in LevelLoader::spawnerTileData.
enum class TileType {
    None = 0,         // no cell
    PassThrough = 1,  // no playable cell, pieces fall through it
    Spawner = 2,
    LightTile = 3,  // playable cells, in two shades
    DarkTile = 4,
};

}  // namespace crumble
