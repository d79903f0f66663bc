#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace crumble {

// Sound through SDL2_mixer: every voice, music included, is a mixer channel
// with its own volume, so any number of sources play side by side.
class MixerAudio final : public AudioBackend {
public:
    // Opens the default device; null (with a warning logged) when there is none.
    static std::unique_ptr<MixerAudio> Open();
    ~MixerAudio() override;

    const char* name() const override { return "mixer"; }
    Result<std::unique_ptr<AudioClip::Decoded>> Decode(std::span<const std::uint8_t> bytes,
                                                       const std::string& where) override;
    VoiceId Start(const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    void Release(VoiceId voice) override;

    // The channel a live voice plays on, or -1.
    int ChannelOf(VoiceId voice) const;

private:
    MixerAudio();
    int FreeChannel();

    std::mutex decoding_;          // background loads decode on worker threads
    std::vector<VoiceId> owners_;  // the voice each channel was last started for
    VoiceId lastVoice_ = kNoVoice;
};

}  // namespace crumble
