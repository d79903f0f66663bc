#pragma once

namespace crumble::art {

class ArtSet;

// The bursts a removal or a marker hit leaves: one pop controller
// ("Animations/fx_pop") and a small effect template per burst the pieces and
// cells ask for (a plain piece's burst per colour, stones, coconuts,
// chocolate, eggs, jelly, locks, oil, cakes, hard stones, the time bomb, a
// group member's collect flash).
namespace removalart {

void AddAll(ArtSet& set);

}  // namespace removalart
}  // namespace crumble::art
