#pragma once

namespace crumble::art {

class ArtSet;

// The coloured pieces: plain pieces, line breakers both ways, bombs, the
// colour piece, fish, eggs and time bombs, and the parts the special
// pieces' skeleton adds (glows, a sparkle).
namespace pieceart {

void AddAll(ArtSet& set);

}  // namespace pieceart
}  // namespace crumble::art
