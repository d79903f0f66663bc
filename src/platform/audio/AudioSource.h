#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Playhead.h"
#include "platform/core/Component.h"

namespace crumble {

// Plays clips from an object: one clip of its own (Play, with loop, pause and
// a position) and any number of overlapping one-shots on top.
//
// When a voice ends follows the clip's sample count and the clock's real time
// exactly: a 0.5 s clip played in frame N is no longer playing from the first
// frame whose time is at or past its start plus 0.5 s. A looping clip never
// ends; a paused one keeps its place. Disabling or destroying the source stops it.
class AudioSource : public Component {
public:
    AudioSource() { SkipUpdates(); }
    // A copy has the settings, never the voices.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // --- settings ---
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    // Taken by the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; applies to sounding voices too
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // --- playback ---
    // Starts the clip from its beginning (again, if it was playing or paused).
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    // Freezes the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever is sounding, at volume() times volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // The clip or any one-shot is sounding (not paused, not ended).
    bool isPlaying() const;
    // Seconds into the clip: frozen while paused, 0 when stopped or ended.
    double time() const;

protected:
    void OnDisable() override { Stop(); }

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        Playhead head;
        AudioBackend::VoiceId id = AudioBackend::kNoVoice;
        float scale = 1.0f;  // the one-shot's volume factor
        bool loop = false;
    };

    static Ticks Now();
    bool Sounding(const Voice& voice, Ticks now) const;
    bool Ended(const Voice& voice, Ticks now) const;
    Voice StartVoice(std::shared_ptr<AudioClip> clip, bool loop, float scale);
    void EndVoice(Voice& voice);
    void ReleaseEnded();
    float Level(const Voice& voice) const;
    void ApplyVolume();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;

    std::optional<Voice> main_;    // the clip's own voice, while started
    std::vector<Voice> oneShots_;  // in start order; ended ones are dropped lazily
};

}  // namespace crumble
