#pragma once

namespace crumble::art {

class ArtSet;

// The colour piece's effects: the glow it lifts with, the trails it sends,
// the mark on each piece a trail reaches, its end flash and blast, and the
// two-colour-piece beam and burst; their pictures, particle files and the
// templates the board spawns.
namespace rainbowart {

void AddAll(ArtSet& set);

}  // namespace rainbowart
}  // namespace crumble::art
