/*
 * Keeps the time of playing sounds itself and tells the audio backend what to do with them. A
 * voice pairs a playhead, read against the clock's real time, with a backend id; whether it has
 * ended is worked out from those ticks and the clip's length, not asked of the backend. Ended
 * voices stay listed until a later Play, PlayOneShot or Stop clears them, so the queries test for
 * the end themselves.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"

namespace crumble {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_) {
    // The default constructor does not run for a copy, so its call is repeated here.
    SkipUpdates();
}

AudioSource::~AudioSource() {
    // Destroying a Voice does not tell the backend anything, so voices still held must be ended
    // here.
    Stop();
}

Ticks AudioSource::Now() {
    return Clock::Current().realTime();
}

// --- settings ---

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // The backend has to be told before reset drops the id, or the sound would play on with
    // nothing left to stop it.
    if (main_) EndVoice(*main_);
    main_.reset();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

// --- playback ---

void AudioSource::Play() {
    ReleaseEnded();
    if (!clip_) {
        Log::Warning("audio: ", gameObject().name(), ": Play with no clip set");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: ", gameObject().name(), ": cannot play ", clip_->name(),
                     " on a disabled source");
        return;
    }
    // ReleaseEnded may have cleared this id already; the mixer then finds no channel for it and
    // does nothing.
    if (main_) EndVoice(*main_);
    main_ = StartVoice(clip_, loop_, 1.0f);
    const Ticks now = Now();
    // Pause freezes the one-shots too, so a Play after it sets them going again. Those not paused
    // keep their place, as Resume ignores them.
    for (Voice& shot : oneShots_) {
        shot.head.Resume(now);
        AudioBackend::Current().SetPaused(shot.id, false);
    }
}

void AudioSource::Stop() {
    if (main_) EndVoice(*main_);
    main_.reset();
    for (Voice& shot : oneShots_) EndVoice(shot);
    oneShots_.clear();
}

void AudioSource::Pause() {
    // One reading of the clock serves all the voices, so they freeze at the same moment.
    const Ticks now = Now();
    auto pause = [&](Voice& voice) {
        voice.head.Pause(now);
        AudioBackend::Current().SetPaused(voice.id, true);
    };
    if (main_) pause(*main_);
    for (Voice& shot : oneShots_) pause(shot);
}

void AudioSource::UnPause() {
    const Ticks now = Now();
    auto resume = [&](Voice& voice) {
        voice.head.Resume(now);
        AudioBackend::Current().SetPaused(voice.id, false);
    };
    if (main_) resume(*main_);
    for (Voice& shot : oneShots_) resume(shot);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    ReleaseEnded();
    if (!clip) {
        Log::Warning("audio: ", gameObject().name(), ": PlayOneShot with no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: ", gameObject().name(), ": cannot play ", clip->name(),
                     " on a disabled source");
        return;
    }
    // The scale has no upper limit: volume 0.25 with scale 2 gives 0.5, and the mixer clamps a
    // product above 1.
    oneShots_.push_back(StartVoice(std::move(clip), false, std::max(volumeScale, 0.0f)));
}

bool AudioSource::isPlaying() const {
    const Ticks now = Now();
    if (main_ && Sounding(*main_, now)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const Voice& shot) { return Sounding(shot, now); });
}

double AudioSource::time() const {
    if (!main_ || Ended(*main_, Now())) return 0;
    const AudioClip& clip = *main_->clip;
    const std::int64_t frame = clip.FrameAt(main_->head.Elapsed(Now()), main_->loop);
    return static_cast<double>(frame) / clip.frequency();
}

// --- voices ---

bool AudioSource::Ended(const Voice& voice, Ticks now) const {
    // Tested before the loop flag, so an empty clip counts as ended even when looping instead of
    // playing for ever.
    if (voice.clip->samples() <= 0) return true;
    return !voice.loop && voice.clip->EndedAfter(voice.head.Elapsed(now));
}

bool AudioSource::Sounding(const Voice& voice, Ticks now) const {
    return !voice.head.paused() && !Ended(voice, now);
}

AudioSource::Voice AudioSource::StartVoice(std::shared_ptr<AudioClip> clip, bool loop,
                                           float scale) {
    Voice voice;
    voice.clip = std::move(clip);
    voice.loop = loop;
    voice.scale = scale;
    voice.head.Start(Now());
    // Level reads the scale, so that is set first. The mixer returns an id even when it finds no
    // channel, and the playhead runs all the same.
    voice.id = AudioBackend::Current().Start(*voice.clip, loop, Level(voice));
    return voice;
}

void AudioSource::EndVoice(Voice& voice) {
    // A voice past its end by the clock may still have its last samples on the way out, so it is
    // released to finish; one cut short is stopped at once.
    if (Ended(voice, Now())) {
        AudioBackend::Current().Release(voice.id);
    } else {
        AudioBackend::Current().Stop(voice.id);
    }
    voice.id = AudioBackend::kNoVoice;
}

void AudioSource::ReleaseEnded() {
    const Ticks now = Now();
    // main_ stays in place with its id cleared, and the id test keeps a later pass from releasing
    // it twice.
    if (main_ && main_->id != AudioBackend::kNoVoice && Ended(*main_, now)) {
        AudioBackend::Current().Release(main_->id);
        main_->id = AudioBackend::kNoVoice;
    }
    std::erase_if(oneShots_, [&](Voice& shot) {
        if (!Ended(shot, now)) return false;
        AudioBackend::Current().Release(shot.id);
        return true;
    });
}

float AudioSource::Level(const Voice& voice) const {
    // Mute only brings the level to zero; the voices run on, so unmuting picks them up further
    // along.
    return mute_ ? 0.0f : volume_ * voice.scale;
}

void AudioSource::ApplyVolume() {
    if (main_) AudioBackend::Current().SetVolume(main_->id, Level(*main_));
    for (const Voice& shot : oneShots_) AudioBackend::Current().SetVolume(shot.id, Level(shot));
}

}  // namespace crumble
