#include "platform/audio/AudioKinds.h"

#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"

namespace crumble {

void RegisterAudioKinds() {
    // Reading and decoding touch no game state, so background loads run on the workers.
    Resources::RegisterKind<AudioClip>({".ogg", ".wav"}, &AudioClip::Load);
}

}  // namespace crumble
