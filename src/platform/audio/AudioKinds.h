#pragma once

namespace crumble {

// Lets Resources load "Sound/..." paths as AudioClip from .ogg and .wav files.
// The app calls it at start, after its audio backend is up, so clips are
// decoded for that backend (registering again forgets clips made before).
void RegisterAudioKinds();

}  // namespace crumble
