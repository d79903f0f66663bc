#pragma once

namespace crumble::art {

class ArtSet;

// The pieces that stand in the way: stones, movable stones, coconuts,
// chocolate, hard stones, cakes, firefly boxes, factories (baskets), the
// monster and the two cats. Every layered blocker has a picture per layer
// that shows what is left: cracks, peeled husk, fewer slabs, bolts, fireflies.
namespace blockerart {

void AddAll(ArtSet& set);

}  // namespace blockerart
}  // namespace crumble::art
