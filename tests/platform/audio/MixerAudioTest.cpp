/*
 * Runs the SDL-backed mixer without a sound card and checks its decoding, its voice ids and how it
 * works behind AudioSource. Each test sets SDL_AUDIODRIVER before calling MixerAudio::Open, and
 * the last one names a driver that does not exist to force the silent fallback. Decoded samples
 * move into an AudioClip, which is then started on the mixer directly or played through a source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "LogLines.h"
#include "WavBytes.h"
#include "platform/app/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudio.h"
#include "platform/core/GameObject.h"

namespace crumble {
namespace {

// The mixer on SDL's dummy driver: real decoding and channels, no sound card.
class AudioMixer : public ::testing::Test {
protected:
    static void SetDriver(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }
    // The variable belongs to the whole process, so it is cleared to keep one test's driver from
    // reaching the next.
    ~AudioMixer() override { ::unsetenv("SDL_AUDIODRIVER"); }

    App app;
};

TEST_F(AudioMixer, DecodesClipsAndGivesEveryVoiceItsOwnChannel) {
    SetDriver("dummy");
    auto mixer = MixerAudio::Open();
    ASSERT_NE(mixer, nullptr);
    const auto bytes = WavBytes({.frames = 22050});
    auto decoded = mixer->Decode(bytes, "beep.wav");
    ASSERT_TRUE(decoded) << decoded.error();
    ASSERT_NE(decoded->get(), nullptr);
    const AudioClip clip("beep", ClipFormat{44100, 1, 22050}, std::move(decoded).value());

    std::vector<AudioBackend::VoiceId> voices;
    // Looping voices cannot run out during the checks, so all twenty need a channel at the same
    // time.
    for (int i = 0; i < 20; ++i) voices.push_back(mixer->Start(clip, true, 0.5f));
    std::vector<int> channels;
    for (const auto voice : voices) channels.push_back(mixer->ChannelOf(voice));
    // Sorting puts equal channels side by side for adjacent_find and the lowest in front, where -1
    // would show a voice without a channel.
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(std::adjacent_find(channels.begin(), channels.end()), channels.end());
    EXPECT_GE(channels.front(), 0);

    mixer->Stop(voices[3]);
    EXPECT_EQ(mixer->ChannelOf(voices[3]), -1);
    const auto again = mixer->Start(clip, false, 1.0f);
    EXPECT_GE(mixer->ChannelOf(again), 0);
    mixer->Stop(voices[3]);  // an old id never reaches the channel's new voice
    EXPECT_GE(mixer->ChannelOf(again), 0);
}

TEST_F(AudioMixer, NotSoundIsAnErrorNamingTheFile) {
    SetDriver("dummy");
    auto mixer = MixerAudio::Open();
    ASSERT_NE(mixer, nullptr);
    const std::vector<std::uint8_t> junk(100, 7);
    const auto decoded = mixer->Decode(junk, "Sound/junk.wav");
    ASSERT_FALSE(decoded);
    // rfind from position 0 matches only at the start, so the message must begin with the name.
    EXPECT_EQ(decoded.error().rfind("Sound/junk.wav: the mixer cannot decode it", 0), 0u);
}

TEST_F(AudioMixer, SourcesKeepTheSameTimingThroughTheMixer) {
    SetDriver("dummy");
    auto mixer = MixerAudio::Open();
    ASSERT_NE(mixer, nullptr);
    const auto bytes = WavBytes({.frames = 22050});
    auto clip = std::make_shared<AudioClip>("beep", ClipFormat{44100, 1, 22050},
                                            std::move(mixer->Decode(bytes, "beep.wav")).value());
    auto* source = GameObject::Create("fx")->AddComponent<AudioSource>();
    source->PlayOneShot(clip);
    // 22,050 frames at 44,100 Hz last 0.5 s, or 30 app frames: still playing after 29, over after
    // one more.
    app.RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    app.Frame();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioMixer, WithoutADeviceTheGamePlaysSilently) {
    SetDriver("no_such_driver");
    LogLines log;
    EXPECT_EQ(MixerAudio::Open(), nullptr);
    const auto backend = AudioBackend::Create(false);
    EXPECT_STREQ(backend->name(), "silent");
    EXPECT_TRUE(log.Has(Log::Level::Warning, "playing silently"));
}

}  // namespace
}  // namespace crumble
