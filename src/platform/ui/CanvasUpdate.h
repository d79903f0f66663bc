#pragma once

namespace crumble {

class Transform;

// Brings the interface up to date: every root canvas is fitted to its screen,
// then, when anything under it changed since its last pass (Transform::
// MarkLayoutChanged), its tree is walked top-down, each rectangle put where
// its anchors say and each content-size fitter and layout group applied,
// across first and down second. It runs before the pointer's events and
// before drawing. A canvas with no change is not walked: an idle interface
// costs only the fitting of its root canvases. Every root canvas laid out
// again is an interface change (InterfaceChanges).
class CanvasUpdate {
public:
    static void Run();
    // The same for one subtree only (the chain above it is placed first).
    static void RunUnder(Transform& top);
};

}  // namespace crumble
