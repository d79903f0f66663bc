#pragma once

#include "platform/audio/AudioBackend.h"

namespace crumble {

// Sound that goes nowhere, for headless runs and machines without a device.
// It needs no samples and keeps no voices: timing lives in the sources.
class SilentAudio final : public AudioBackend {
public:
    SilentAudio() = default;

    const char* name() const override { return "silent"; }
    Result<std::unique_ptr<AudioClip::Decoded>> Decode(std::span<const std::uint8_t>,
                                                       const std::string&) override {
        return std::unique_ptr<AudioClip::Decoded>();
    }
    VoiceId Start(const AudioClip&, bool, float) override { return ++lastVoice_; }
    void SetVolume(VoiceId, float) override {}
    void SetPaused(VoiceId, bool) override {}
    void Stop(VoiceId) override {}
    void Release(VoiceId) override {}

private:
    VoiceId lastVoice_ = kNoVoice;
};

}  // namespace crumble
