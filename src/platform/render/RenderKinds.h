#pragma once

namespace crumble {

// Registers what the render library brings to the resource folder and to
// object templates: the Sprite (".svg", ".png") and Font (".ttf", ".otf")
// kinds, and the SpriteRenderer and Camera components with their fields.
// The app calls it at start; calling it again does nothing.
void RegisterRenderKinds();

}  // namespace crumble
