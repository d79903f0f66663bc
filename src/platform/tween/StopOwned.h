#pragma once

namespace crumble {

class GameObject;

// Ends everything the object owns, in one call: the routines (with the
// nested routines they await) and calls by name of each of its components,
// and its tweens, killed where they are. Costs what the object owns, not
// what the game runs, so clearing a board is linear in its pieces.
void StopOwned(GameObject& object);

}  // namespace crumble
