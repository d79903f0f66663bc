#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/ClipFormat.h"
#include "platform/core/Result.h"
#include "platform/core/Ticks.h"

namespace crumble {

// A sound loaded from a WAV or Ogg Vorbis file. Its length always comes from
// the file's own sample count, so a clip lasts exactly as long in a headless
// run as in the window. The samples themselves are decoded only when a
// backend needs them to make sound.
class AudioClip {
public:
    // Samples decoded by a backend for its own output (a mixer chunk).
    class Decoded {
    public:
        virtual ~Decoded() = default;
    };

    AudioClip(std::string name, ClipFormat format, std::unique_ptr<Decoded> decoded = nullptr);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Reads the file (the format from its first bytes) and lets the current
    // backend decode it. Errors name the file.
    static Result<std::shared_ptr<AudioClip>> Load(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    double length() const;                                   // seconds
    std::int64_t samples() const { return format_.frames; }  // frames per channel
    int frequency() const { return format_.frequency; }
    int channels() const { return format_.channels; }
    const Decoded* decoded() const { return decoded_.get(); }

    // Whether a playback `elapsed` ticks in has reached the clip's end; exact,
    // with no rounding of the length to ticks.
    bool EndedAfter(Ticks elapsed) const;
    // The frame a playback `elapsed` ticks in has reached, wrapped when looping.
    std::int64_t FrameAt(Ticks elapsed, bool loop) const;

private:
    std::string name_;
    ClipFormat format_;
    std::unique_ptr<Decoded> decoded_;
};

}  // namespace crumble
