#pragma once

namespace crumble {

// Registers what the animation library brings to the resource folder and to
// object templates: the AnimatorController (".anim"), AnimationClip
// (".clip.json"), SkeletonData (".skel.json") and ParticleEffect (".fx.json")
// kinds, and the Animator, SkeletonAnimation and ParticleSystem components
// with their fields. The app calls it at start; calling it again does nothing.
void RegisterAnimKinds();

}  // namespace crumble
