#pragma once

#include <string>

#include "tools/artgen/Shapes.h"

namespace crumble::art {

class ArtSet;

// The twelve frame pieces a tile lays along the sides of its cell that face
// no playable cell (straight bars, outer corners, inner corners), drawn so
// that together they outline any board shape, holes and inner corners
// included.
//
// A tile places each piece at fixed offsets from the cell's centre (world
// units: a straight bar 0.32 along and 0.675 across, an outer corner 0.36
// on both axes, an inner corner 0.3 along and 0.95 across). The pictures are
// drawn for the board's own scale, a cell of 2 units (128 px), and each
// picture's pivot puts its band just outside the cell edges from that
// offset. The same straight bar serves both halves of a side, so it reaches
// past the middle of the side both ways; the pieces overlap only where they
// are alike and opaque.
namespace frameart {

// A frame piece's placement: where the tile puts it (cell pixels from the
// cell's centre, y up) and its picture's path.
struct Piece {
    std::string name;  // "map_bar_line_1", ...
    Point anchor;
};

// The sprite path of a frame piece's picture.
std::string PicturePath(const std::string& name);

void AddAll(ArtSet& set);

}  // namespace frameart
}  // namespace crumble::art
