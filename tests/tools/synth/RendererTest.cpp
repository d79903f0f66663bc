/*
 * Turns recipes, written inline or read from the recipe folder, into samples or WAV bytes and
 * checks the result: repeatable bytes, peak, pitch, length, loop seam, echo and speech fallback.
 * Tests of timing and shape call the renderer directly and index its samples at 44100 a second;
 * tests of the finished sound go through the synthesiser, and through the WAV encoder where bytes
 * matter. A recipe that does not parse is reported as a failure and replaced by a default one, so
 * the test body still runs on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "tools/synth/RecipeParser.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/Speech.h"
#include "tools/synth/Synthesiser.h"
#include "tools/synth/WavWriter.h"

namespace crumble::synth {
namespace {

Recipe Parse(std::string_view text) {
    auto recipe = RecipeParser::ParseText(text, "test.synth", CRUMBLE_RECIPES);
    EXPECT_TRUE(recipe) << recipe.error();
    return recipe ? *recipe : Recipe{};
}

Recipe ParseFile(const std::string& name) {
    auto recipe = RecipeParser::ParseFile(std::filesystem::path(CRUMBLE_RECIPES) / name);
    EXPECT_TRUE(recipe) << recipe.error();
    return recipe ? *recipe : Recipe{};
}

std::vector<std::uint8_t> Bytes(const Recipe& recipe) {
    return WavWriter::Encode(Synthesiser("", "unused.wav").Make(recipe), Renderer::kSampleRate);
}

// Walks the 16-bit samples after the 44-byte header, low byte first: bytes FF 7F join to 32767.
// The cast to int16_t restores the sign, and widening to int before std::abs lets -32768 become
// 32768.
int PeakOf16(const std::vector<std::uint8_t>& wav) {
    int peak = 0;
    for (std::size_t at = 44; at + 1 < wav.size(); at += 2) {
        peak = std::max(
            peak,
            std::abs(static_cast<int>(static_cast<std::int16_t>(wav[at] | (wav[at + 1] << 8)))));
    }
    return peak;
}

// Serves as the yardstick for a loop's seam. Fewer than two samples give 0.
double MaxStep(const std::vector<double>& s) {
    double most = 0;
    for (std::size_t i = 1; i < s.size(); ++i) most = std::max(most, std::abs(s[i] - s[i - 1]));
    return most;
}

TEST(SynthRender, RendersTheSameBytesEveryTime) {
    for (const char* name :
         {"sound_tool_bomb_line.synth", "sound_clear_egg.synth", "music_gaming.synth"}) {
        const Recipe recipe = ParseFile(name);
        const auto first = Bytes(recipe);
        EXPECT_EQ(first, Bytes(recipe)) << name;
        EXPECT_GT(first.size(), 44u) << name;
    }
}

TEST(SynthRender, NoiseFollowsTheSeed) {
    Recipe recipe = ParseFile("sound_clear_stone.synth");
    const auto one = Bytes(recipe);
    // The recipe's own seed must not be 2, or both renders would be the same.
    recipe.seed = 2;
    EXPECT_NE(one, Bytes(recipe));
}

TEST(SynthRender, IsNormalisedToItsPeakAndNeverClips) {
    // Four loud notes at once would sum far past full scale.
    const std::string chord =
        "instrument loud\n  wave square\n  gain 4\n"
        "note loud 0 C4 0.2 4\nnote loud 0 E4 0.2 4\nnote loud 0 G4 0.2 4\nnote loud 0 C5 0.2 4\n";
    for (const double peak : {0.3, 0.9, 1.0}) {
        const auto wav = Bytes(Parse("peak " + std::to_string(peak) + "\n" + chord));
        // The peak is exact to the sample value: 0.3 * 32767 = 9830.1 must come out as 9830.
        EXPECT_EQ(PeakOf16(wav), std::lround(peak * 32767)) << peak;
    }
}

TEST(SynthRender, ANoteSoundsAtItsPitch) {
    const auto samples =
        Renderer(Parse("instrument s\n  adsr 0.01 0 1 0.01\nnote s 0 A4 1\n")).Render();
    int crossings = 0;
    // A 440 Hz tone crosses zero twice a cycle, so these 22050 samples hold 220 cycles and 440
    // crossings. Staying in the middle keeps the attack and release out; the tolerance of 2 covers
    // where the window cuts the wave.
    const std::size_t from = 11025, to = 33075;  // the middle half second
    for (std::size_t i = from + 1; i < to; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    EXPECT_NEAR(crossings, 440, 2);
}

TEST(SynthRender, ASoundLastsUntilItsLastReleaseEnds) {
    // At 120 bpm: starts 0.25 s, held 0.125 s, released over 0.1 s: silent from 0.475 s.
    const auto samples =
        Renderer(Parse("tempo 120\ninstrument s\n  adsr 0.01 0.05 0.5 0.1\nnote s 0.5 C5 0.25\n"))
            .Render();
    // 0.475 s * 44100 = 20947.5, rounded up to 20948. The lower bound lets the render stop up to
    // 441 samples, or 10 ms, early.
    EXPECT_LE(samples.size(), 20948u);
    EXPECT_GE(samples.size(), 20948u - 441u);
    // The note starts at 0.25 s * 44100 = sample 11025, so this is the last one before it. The
    // next check looks 100 samples in, because a note's first sample may itself be zero.
    EXPECT_EQ(samples[11024], 0.0);  // nothing before the note
    EXPECT_NE(samples[11025 + 100], 0.0);

    const auto cut = Renderer(Parse("length 0.1\ninstrument s\nnote s 0 C5 1\n")).Render();
    EXPECT_EQ(cut.size(), 4410u);
    EXPECT_EQ(cut.back(), 0.0);  // faded out, not chopped
}

TEST(SynthRender, ALoopIsExactlyItsLengthAndWrapsItsTailsIntoItsStart) {
    // With beats of one second the second note is held until 3.9 s and released until 4.7 s, so
    // its tail and the echoes run past the loop's end and have to be mixed into the start.
    const Recipe recipe = Parse(
        "loop 4\necho 0.5 0.4\n"
        "instrument pad\n  wave triangle\n  adsr 0.05 0.2 0.6 0.8\n"
        "note pad 0 C4 1\nnote pad 3.4 G4 0.5\n");
    const auto samples = Renderer(recipe).Render();
    ASSERT_EQ(samples.size(), 4u * 44100u);
    // The note ringing past the end is heard over the start ...
    EXPECT_GT(std::abs(samples[10]), 1e-3);
    // ... so going round from the last sample to the first is like any other step.
    const double seam = std::abs(samples.front() - samples.back());
    EXPECT_LE(seam, MaxStep(samples));
    // A click elsewhere would raise MaxStep and let a bad seam through, so the seam is also held
    // to 5% of the peak.
    EXPECT_LT(seam, 0.05 * *std::max_element(samples.begin(), samples.end()));
}

TEST(SynthRender, TheEchoRepeatsAtItsDelayAndFeedback) {
    const auto samples =
        Renderer(Parse("echo 0.25 0.5\ninstrument s\n  adsr 0.002 0.02 0 0.01\nnote s 0 C5 0.02\n"))
            .Render();
    // 0.25 s * 44100. The note is over long before its first echo, so the copies do not overlap
    // and can be compared sample by sample; the second has been through the feedback twice, 0.5 *
    // 0.5 = 0.25.
    const std::size_t delay = 11025;
    for (std::size_t i = 0; i < 1000; ++i) {
        EXPECT_NEAR(samples[delay + i], 0.5 * samples[i], 1e-12) << i;
        EXPECT_NEAR(samples[2 * delay + i], 0.25 * samples[i], 1e-12) << i;
    }
}

// Collects warnings while it lives.
struct Warnings {
    // The sink holds this object's address, so it must stay where it is until the destructor takes
    // the sink away.
    Warnings() { Log::SetSink(&Take, this); }
    ~Warnings() { Log::SetSink(nullptr, nullptr); }
    // Static, so that it can be passed as a plain function; the object comes back through self.
    // The line is copied because the view need not outlive the call.
    static void Take(Log::Level level, std::string_view line, void* self) {
        if (level == Log::Level::Warning) static_cast<Warnings*>(self)->lines.emplace_back(line);
    }
    std::vector<std::string> lines;
};

TEST(SynthRender, WordsFallBackToTheirChimesWhenSpeechFails) {
    const Recipe recipe = ParseFile("word_good.synth");
    const auto scratch = std::filesystem::temp_directory_path() / "crumble_synth_fallback.wav";
    Warnings warnings;
    const auto spoken = Synthesiser("/no/such/espeak-ng", scratch).Make(recipe);
    EXPECT_EQ(spoken, Synthesiser("", scratch).Make(recipe));
    // Counted after both calls to Make, so the failed program accounts for the one warning.
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(warnings.lines[0].rfind("word_good: /no/such/espeak-ng failed", 0), 0u)
        << warnings.lines[0];
}

TEST(SynthRender, WordsAreSpokenWhenEspeakIsThere) {
    const std::string espeak = CRUMBLE_ESPEAK;
    // A failed CMake program search leaves a value ending in NOTFOUND.
    if (espeak.empty() || espeak.ends_with("NOTFOUND"))
        GTEST_SKIP() << "espeak-ng is not installed";
    const Recipe recipe = ParseFile("word_amazing.synth");
    const auto scratch = std::filesystem::temp_directory_path() / "crumble_synth_speech.wav";
    const Synthesiser synth(espeak, scratch);
    const auto spoken = synth.Make(recipe);
    EXPECT_EQ(spoken, synth.Make(recipe));
    EXPECT_NE(spoken, Synthesiser("", scratch).Make(recipe));
    // More than 11025 samples, a quarter of a second.
    EXPECT_GT(spoken.size(), 44100u / 4);
    EXPECT_FALSE(std::filesystem::exists(scratch));
    float peak = 0;
    for (const float s : spoken) peak = std::max(peak, std::abs(s));
    EXPECT_FLOAT_EQ(peak, static_cast<float>(recipe.peak));
}

TEST(SynthRender, ResamplingKeepsAToneAndDoublesTheLength) {
    std::vector<double> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::sin(2 * M_PI * 300 * i / 22050.0);
    const auto up = Speech::Resample(tone, 22050, 44100);
    ASSERT_EQ(up.size(), 44100u);
    // The ends are left out, where a resampler runs short of neighbours. A period is 44100 / 300 =
    // 147 samples, which shares no factor with 97, so the checks land on many phases; the odd step
    // also alternates between input times and the points halfway between them.
    for (std::size_t i = 100; i < 44000; i += 97) {
        EXPECT_NEAR(up[i], std::sin(2 * M_PI * 300 * i / 44100.0), 2e-3) << i;
    }
}

}  // namespace
}  // namespace crumble::synth
