/*
 * Checks how AudioSource starts, pauses, loops and ends sounds, using clips that have a length but
 * no samples. App frames drive the time: 60 make a second, each worth 1,000 ticks, and a sound
 * ends at the first frame at or past its exact length. Timing tests count frames until isPlaying
 * turns false on the silent backend. The last two tests put a RecordingAudio in place first and
 * read back which voices were started, changed, stopped or released.
 */
#include <gtest/gtest.h>

#include "LogLines.h"
#include "platform/app/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace crumble {
namespace {

// No decoded samples are passed; the frame count and frequency are enough to time a clip on the
// silent backend.
std::shared_ptr<AudioClip> Clip(std::int64_t frames, int frequency = 44100) {
    return std::make_shared<AudioClip>("clip", ClipFormat{frequency, 1, frames});
}

class AudioPlayback : public ::testing::Test {
protected:
    // Frames until the source stops playing, counting from the frame it was played in.
    int FramesPlaying(int most = 10000) {
        // The check comes before the frame, so a source that is already silent gives 0. The cap
        // makes a sound that never ends fail the comparison instead of hanging the test.
        for (int frames = 0; frames < most; ++frames) {
            if (!source->isPlaying()) return frames;
            app.Frame();
        }
        return most;
    }

    // Members are built in the order declared, so the App exists before the object and its source
    // are made.
    App app;
    AudioSource* source = GameObject::Create("music")->AddComponent<AudioSource>();
};

TEST_F(AudioPlayback, TheHeadlessAppPlaysSilently) {
    EXPECT_STREQ(app.audio().name(), "silent");
}

struct LengthCase {
    const char* what;
    std::int64_t frames;
    int frequency;
    int framesPlaying;  // whole 60 Hz frames until isPlaying turns false
};

void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.what;
}

class AudioClipLength : public AudioPlayback, public ::testing::WithParamInterface<LengthCase> {};

// Played in frame N, a clip is no longer playing from the first frame whose
// time is at or past N's time plus the clip's exact length.
TEST_P(AudioClipLength, StopsAtTheFirstFrameAtOrPastTheEnd) {
    const LengthCase& c = GetParam();
    app.RunFrames(7);  // played in frame 7, at 7,000 ticks
    source->SetClip(Clip(c.frames, c.frequency));
    source->Play();
    EXPECT_EQ(FramesPlaying(), c.framesPlaying);
}

// An end between two frames counts at the later one: 441 frames last 600 ticks and one sample
// 1.25, yet both play for one frame. An empty clip does not play at all.
INSTANTIATE_TEST_SUITE_P(
    Clips, AudioClipLength,
    ::testing::Values(LengthCase{"half_second", 22050, 44100, 30},     // ends at 37,000 exactly
                      LengthCase{"one_frame_more", 22051, 44100, 31},  // 30,001.4 ticks
                      LengthCase{"one_frame_less", 22049, 44100, 30},  // 29,998.6 ticks
                      LengthCase{"ten_ms", 441, 44100, 1}, LengthCase{"one_sample", 1, 48000, 1},
                      LengthCase{"one_second_48k", 48000, 48000, 60},
                      LengthCase{"half_second_22k", 11025, 22050, 30},
                      LengthCase{"empty", 0, 44100, 0}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(AudioPlayback, LengthAndTimeFollowTheSampleCount) {
    source->SetClip(Clip(22051));
    EXPECT_DOUBLE_EQ(source->clip()->length(), 22051.0 / 44100.0);
    source->Play();
    app.RunFrames(12);  // 12,000 ticks: 8,820 frames into the clip
    EXPECT_DOUBLE_EQ(source->time(), 8820.0 / 44100.0);
    // 31 frames in all pass the end at 30,001.4 ticks, and a source that has ended reports time 0.
    app.RunFrames(19);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioPlayback, ALoopNeverEndsAndItsTimeWraps) {
    source->SetClip(Clip(22050));
    source->SetLoop(true);
    source->Play();
    app.RunFrames(45);  // 0.75 s into a 0.5 s loop
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
    app.RunFrames(6000);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioPlayback, LoopIsTakenAtPlay) {
    source->SetClip(Clip(22050));
    source->SetLoop(true);
    source->Play();
    // Clearing the flag leaves the running sound looping; the next Play reads it again.
    source->SetLoop(false);
    app.RunFrames(100);
    EXPECT_TRUE(source->isPlaying());
    source->Play();  // now once
    EXPECT_EQ(FramesPlaying(), 30);
}

TEST_F(AudioPlayback, PauseFreezesThePositionAndUnPauseGoesOnFromIt) {
    source->SetClip(Clip(22050));
    source->Play();
    app.RunFrames(10);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // The 500 paused frames do not count: 10 of 30 were played, so 20 remain after UnPause.
    app.RunFrames(500);
    EXPECT_DOUBLE_EQ(source->time(), 10.0 / 60.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesPlaying(), 20);  // 30 frames of playing in all
}

TEST_F(AudioPlayback, PlayRestartsAndStopEnds) {
    source->SetClip(Clip(22050));
    source->Play();
    app.RunFrames(20);
    source->Play();
    EXPECT_EQ(source->time(), 0.0);
    EXPECT_EQ(FramesPlaying(), 30);

    source->Play();
    app.RunFrames(3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);
    source->UnPause();  // nothing left to go on with
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlayback, PausedThenPlayedStartsAfresh) {
    source->SetClip(Clip(22050));
    source->Play();
    app.RunFrames(10);
    source->Pause();
    // Play drops the paused position, so the full 30 frames run instead of the 20 that were left.
    source->Play();
    EXPECT_EQ(FramesPlaying(), 30);
}

TEST_F(AudioPlayback, TheGamesTimeScaleDoesNotStretchSound) {
    source->SetClip(Clip(22050));
    // Game time stands still here, yet the sound must end after its usual 30 frames, so playback
    // cannot run on scaled time.
    app.clock().SetTimeScale(0.0);
    source->Play();
    EXPECT_EQ(FramesPlaying(), 30);
}

TEST_F(AudioPlayback, OneShotsOverlapAndEachEndsWithItsClip) {
    source->PlayOneShot(Clip(22050), 0.5f);  // 30 frames
    app.RunFrames(10);
    source->PlayOneShot(Clip(8820));   // 12 frames: ends at 22
    source->PlayOneShot(Clip(22050));  // ends at 40
    // One-shots leave the source's own clip and time alone. isPlaying stays true while one of them
    // is left, here until frame 40, which is 30 frames from now.
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_EQ(source->time(), 0.0);
    EXPECT_EQ(FramesPlaying(), 30);
}

TEST_F(AudioPlayback, OneShotsPauseAndStopWithTheSource) {
    source->SetClip(Clip(441000));
    source->Play();
    source->PlayOneShot(Clip(22050));
    app.RunFrames(5);
    source->Pause();
    app.RunFrames(100);
    source->Stop();
    source->SetClip(nullptr);
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(Clip(22050));
    app.RunFrames(5);
    source->Pause();
    app.RunFrames(100);
    // 5 of the 30 frames were played before the pause, so 25 are left.
    source->UnPause();
    EXPECT_EQ(FramesPlaying(), 25);
}

TEST_F(AudioPlayback, ANewClipStopsTheOldOne) {
    source->SetClip(Clip(22050));
    source->Play();
    source->SetClip(Clip(22050));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlayback, DisablingStopsAndADisabledSourceWillNotPlay) {
    source->SetClip(Clip(22050));
    source->Play();
    // Turning off the object is enough to end the sound. Later plays are refused with a warning
    // that starts with the object's name.
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    LogLines log;
    source->Play();
    source->PlayOneShot(Clip(100));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Has(Log::Level::Warning, "music: cannot play clip on a disabled source"));
}

TEST_F(AudioPlayback, PlayWithoutAClipIsAWarning) {
    LogLines log;
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Has(Log::Level::Warning, "music: Play with no clip set"));
    EXPECT_TRUE(log.Has(Log::Level::Warning, "music: PlayOneShot with no clip"));
}

// What the sources ask of a backend, with the level each voice is at.
class RecordingAudio final : public AudioBackend {
public:
    struct Voice {
        float volume = 0;
        bool loop = false;
        bool paused = false;
        bool stopped = false;
        bool released = false;
    };

    const char* name() const override { return "recording"; }
    Result<std::unique_ptr<AudioClip::Decoded>> Decode(std::span<const std::uint8_t>,
                                                       const std::string&) override {
        return std::unique_ptr<AudioClip::Decoded>();
    }
    VoiceId Start(const AudioClip&, bool loop, float volume) override {
        // An id is the voice's place in the list plus one, so the first voice is 1 and the other
        // calls look at id - 1. Entries are not removed, which keeps old ids valid and lets a test
        // read a voice after its end.
        voices.push_back({.volume = volume, .loop = loop});
        return voices.size();
    }
    void SetVolume(VoiceId id, float volume) override { voices[id - 1].volume = volume; }
    void SetPaused(VoiceId id, bool paused) override { voices[id - 1].paused = paused; }
    // Stop and Release accept kNoVoice and ignore it; SetVolume and SetPaused need an id that
    // Start gave out.
    void Stop(VoiceId id) override {
        if (id != kNoVoice) voices[id - 1].stopped = true;
    }
    void Release(VoiceId id) override {
        if (id != kNoVoice) voices[id - 1].released = true;
    }

    std::vector<Voice> voices;
};

TEST_F(AudioPlayback, TheBackendHearsVolumeMuteAndPause) {
    // Nothing hands this object to the app or the source: making the backend is enough for sources
    // to use it, so it must exist before the first Play.
    RecordingAudio audio;
    source->SetVolume(0.8f);
    source->SetClip(Clip(44100));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Clip(22050), 0.5f);
    ASSERT_EQ(audio.voices.size(), 2u);
    EXPECT_TRUE(audio.voices[0].loop);
    EXPECT_FLOAT_EQ(audio.voices[0].volume, 0.8f);
    // A one-shot's level is its own scale times the source volume: 0.5 x 0.8 = 0.4, and 0.5 once
    // the volume is held at 1.
    EXPECT_FLOAT_EQ(audio.voices[1].volume, 0.4f);

    source->SetVolume(3.0f);  // held at full
    EXPECT_FLOAT_EQ(audio.voices[1].volume, 0.5f);
    source->SetMute(true);
    EXPECT_EQ(audio.voices[0].volume, 0.0f);
    EXPECT_EQ(audio.voices[1].volume, 0.0f);
    EXPECT_TRUE(source->isPlaying());  // muted is still playing

    source->Pause();
    EXPECT_TRUE(audio.voices[0].paused && audio.voices[1].paused);
    source->UnPause();
    EXPECT_FALSE(audio.voices[0].paused || audio.voices[1].paused);
}

TEST_F(AudioPlayback, VoicesThatEndAreReleasedAndOnlyLiveOnesAreCut) {
    RecordingAudio audio;
    source->PlayOneShot(Clip(4410));  // 6 frames
    source->SetClip(Clip(44100));
    source->Play();
    app.RunFrames(10);
    // By the end of this call the first one-shot must have been released. It ran out by itself, so
    // it must not be stopped as well.
    source->PlayOneShot(Clip(4410));  // the first one-shot is done with
    EXPECT_TRUE(audio.voices[0].released);
    EXPECT_FALSE(audio.voices[0].stopped);
    GameObject::Destroy(&source->gameObject());
    // After this frame the destroyed source must have stopped both voices still running: the clip,
    // and the second one-shot at 1 of its 6 frames.
    app.Frame();
    EXPECT_TRUE(audio.voices[1].stopped);  // the clip, cut at 11 of 60 frames
    EXPECT_TRUE(audio.voices[2].stopped);
}

}  // namespace
}  // namespace crumble
