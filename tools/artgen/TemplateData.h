#pragma once

namespace crumble::art {

class ArtSet;

// The object templates the board builds its cells, tiles, frame and pieces
// from, each showing its generated picture and naming the game components it
// carries (Node, Tile, Jelly, Lock, Oil).
namespace templatedata {

void AddAll(ArtSet& set);

}  // namespace templatedata
}  // namespace crumble::art
