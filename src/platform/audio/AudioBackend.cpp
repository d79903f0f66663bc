#include "platform/audio/AudioBackend.h"

#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentAudio.h"

namespace crumble {
namespace {
AudioBackend* g_current = nullptr;
}

AudioBackend::AudioBackend() : previous_(g_current) {
    g_current = this;
}
AudioBackend::~AudioBackend() {
    g_current = previous_;
}

AudioBackend& AudioBackend::Current() {
    if (!g_current) {
        // Clips loaded and sources played outside an app still need their lengths.
        static SilentAudio fallback;
    }
    return *g_current;
}

std::unique_ptr<AudioBackend> AudioBackend::Create(bool headless) {
    if (!headless) {
        if (auto mixer = MixerAudio::Open()) return mixer;
    }
    return std::make_unique<SilentAudio>();
}

}  // namespace crumble
