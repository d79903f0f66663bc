#pragma once

namespace crumble {

// Names the game's own components for object templates, beside the engine's.
void RegisterGameComponents();

}  // namespace crumble
