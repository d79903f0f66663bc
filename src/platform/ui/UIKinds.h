#pragma once

namespace crumble {

// Registers the interface components with the object templates, each with its
// fields (the readers in UIKinds*.cpp list them). RectTransform goes in a
// template's "components" like any other; it replaces the object's transform.
// The app calls it at start; calling it again does nothing.
void RegisterUIKinds();

}  // namespace crumble
