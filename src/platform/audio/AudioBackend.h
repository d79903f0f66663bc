#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Result.h"

namespace crumble {

// Where sound goes: the sound card through a mixer, or nowhere. A backend
// only makes sound; when a voice ends is decided by the sources from the
// clip's length and the clock, so the window and a headless run agree.
//
// The app owns one; the newest backend alive is the current one. With none,
// Current() is a silent backend, so clips and sources work in any test.
class AudioBackend {
public:
    using VoiceId = std::uint64_t;  // 0 is no voice
    static constexpr VoiceId kNoVoice = 0;

    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    static AudioBackend& Current();
    // The mixer when `headless` is false and a device opens, else the silent backend.
    static std::unique_ptr<AudioBackend> Create(bool headless);

    virtual const char* name() const = 0;
    // Samples of a clip file in the form this backend plays; null when it needs none.
    virtual Result<std::unique_ptr<AudioClip::Decoded>> Decode(std::span<const std::uint8_t> bytes,
                                                               const std::string& where) = 0;

    // --- voices ---
    virtual VoiceId Start(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Cuts the voice off. A voice that already ended, or an unknown id, is ignored.
    virtual void Stop(VoiceId voice) = 0;
    // The source is done with a voice that played to its end.
    virtual void Release(VoiceId voice) = 0;

protected:
    AudioBackend();

private:
    AudioBackend* previous_ = nullptr;
};

}  // namespace crumble
