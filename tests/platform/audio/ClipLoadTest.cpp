/*
 * Writes small WAV files into a temporary Sound/ folder and loads them back, both straight through
 * AudioClip::Load and by name through Resources. A direct load returns a result that carries an
 * error text, while a failed load by name gives null and logs the error. The fixture points
 * Resources at the folder before a test writes anything, and a background load needs a wait and
 * then an app frame before its clip is read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "LogLines.h"
#include "WavBytes.h"
#include "platform/app/App.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"

namespace crumble {
namespace {

// A resource folder of its own, with a Sound/ folder the test fills.
class AudioClipLoad : public ::testing::Test {
protected:
    // The process id and test name keep the folders apart, so tests running in parallel cannot
    // overwrite or delete each other's files.
    AudioClipLoad() {
        folder = std::filesystem::temp_directory_path() /
                 ("crumble_clips_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "Sound");
        Resources::SetFolder(folder);
    }
    ~AudioClipLoad() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto file = folder / "Sound" / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the test can load the file at once.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    App app;
    std::filesystem::path folder;
};

TEST_F(AudioClipLoad, AClipIsNamedAfterItsFileAndKnowsItsLengthHeadless) {
    Write("sound_tool_line.wav", WavBytes({.channels = 2, .frequency = 22050, .frames = 11025}));
    const auto clip = Resources::Load<AudioClip>("Sound/sound_tool_line");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "sound_tool_line");
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_EQ(clip->decoded(), nullptr);  // the silent backend needs no samples
}

// Treating .v2 as the extension would cut the name to word_good.
TEST_F(AudioClipLoad, ANameWithADotKeepsIt) {
    Write("word_good.v2.wav", WavBytes({.frames = 441}));
    const auto clip = Resources::Load<AudioClip>("Sound/word_good.v2");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "word_good.v2");
}

TEST_F(AudioClipLoad, ATruncatedFileIsAnErrorNamingThePath) {
    auto bytes = WavBytes({.frames = 22050});
    // The file shrinks from 44,144 to 22,072 bytes: the header survives and promises 44,100 sample
    // bytes, but 22,028 are left.
    bytes.resize(bytes.size() / 2);
    const auto file = Write("music_menu.wav", bytes);

    const auto direct = AudioClip::Load(file);
    ASSERT_FALSE(direct);
    EXPECT_NE(direct.error().find(file.string() + ": truncated"), std::string::npos)
        << direct.error();

    LogLines log;
    EXPECT_EQ(Resources::Load<AudioClip>("Sound/music_menu"), nullptr);
    EXPECT_TRUE(log.Has(Log::Level::Error, "Sound/music_menu"));
    EXPECT_TRUE(log.Has(Log::Level::Error, "truncated"));
}

TEST_F(AudioClipLoad, AFileThatIsNotSoundIsAnError) {
    const auto file = Write("sound_road.wav", {'h', 'e', 'l', 'l', 'o'});
    const auto clip = AudioClip::Load(file);
    ASSERT_FALSE(clip);
    EXPECT_EQ(clip.error(), file.string() + ": not a RIFF/WAVE file");
    EXPECT_FALSE(AudioClip::Load(folder / "Sound" / "missing.wav"));
}

TEST_F(AudioClipLoad, BackgroundLoadsArriveOnALaterFrame) {
    Write("music_gaming.wav", WavBytes({.frames = 44100 * 2}));
    std::shared_ptr<AudioClip> arrived;
    Resources::LoadAsync<AudioClip>(
        "Sound/music_gaming", [&](std::shared_ptr<AudioClip> clip) { arrived = std::move(clip); });
    // Waiting finishes the loading and the frame after it hands over the clip, so both come before
    // arrived is read.
    Resources::WaitForPendingLoads();
    app.Frame();
    ASSERT_NE(arrived, nullptr);
    EXPECT_DOUBLE_EQ(arrived->length(), 2.0);
}

}  // namespace
}  // namespace crumble
