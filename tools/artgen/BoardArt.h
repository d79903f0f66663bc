#pragma once

namespace crumble::art {

class ArtSet;

// The board under and around the pieces: light and dark tiles, the bars
// between two cells, conveyor roads, exit markers, portals in and out, the
// cell's blur flash, the bear that hides under jelly, and the effect
// pictures of sweeps, blasts and the big cross.
namespace boardart {

void AddAll(ArtSet& set);

}  // namespace boardart
}  // namespace crumble::art
