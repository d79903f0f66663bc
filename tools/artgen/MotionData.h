#pragma once

namespace crumble::art {

class ArtSet;

// The moving parts that go with the pictures, in the engine's data formats:
// the special pieces' skeleton ("Prefabs/SpineAnim/SpineSymbol": a skin per
// special piece, "create" and "normal"), the blocker and hint controller
// ("Animations/col0": "Idle" and "HintShake"), and the cell's blur flash
// ("Prefabs/PlayScene/NodeBlurMask" with its controller's "Blur").
namespace motiondata {

void AddAll(ArtSet& set);

}  // namespace motiondata
}  // namespace crumble::art
