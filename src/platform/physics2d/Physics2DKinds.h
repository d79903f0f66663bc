#pragma once

namespace crumble {

// Registers BoxCollider2D for object templates: "size" [w, h], "offset"
// [x, y], "enabled". The app calls it at start; calling it again does nothing.
void RegisterPhysics2DKinds();

}  // namespace crumble
