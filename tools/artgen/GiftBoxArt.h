#pragma once

namespace crumble::art {

class ArtSet;

// The reward box: its two pictures (box and lid), its skeleton
// ("Prefabs/SpineAnim/Lihe": "idle" and the opening "animation3_3") and the
// template that carries the box's component.
namespace giftboxart {

void AddAll(ArtSet& set);

}  // namespace giftboxart
}  // namespace crumble::art
