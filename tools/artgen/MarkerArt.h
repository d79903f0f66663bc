#pragma once

namespace crumble::art {

class ArtSet;

// What lies on a cell besides its piece: jelly under it, a carpet on the
// tile, chains and oil over it, the oil shell a piece carries, and the
// icon of a collected bomb target.
namespace markerart {

void AddAll(ArtSet& set);

}  // namespace markerart
}  // namespace crumble::art
