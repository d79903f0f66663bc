#pragma once

namespace crumble::art {

class ArtSet;

// The time bomb's countdown numbers, 0 to 99: bold white strokes with a dark
// rim, drawn as lines since pictures here carry no text.
namespace digitart {

constexpr int kHighest = 99;

void AddAll(ArtSet& set);

}  // namespace digitart
}  // namespace crumble::art
