/*
 * Checks the built sound files against a fixed list of the paths the game asks for. Each listed
 * sound is loaded as a clip to check its format and length, then its samples are read straight
 * from the WAV file to check level and end points, with limits that depend on its kind. The list
 * is also compared with the recipe folder in both directions, and the combo sounds are measured
 * for rising pitch. Whatever touches the resource folder needs a live App first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/app/App.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "tools/synth/Speech.h"

namespace crumble::synth {
namespace {

// Chooses the length limits in Bounds and how the end points are judged: a loop has to join up
// with itself, the other kinds have to start and end near silence.
enum class Kind { Loop, Jingle, Effect, Word };

// The path has no extension and starts with "Sound/", which the test names below rely on.
struct Sound {
    const char* path;
    Kind kind;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const Sound& c, std::ostream* out) {
    *out << c.path;
}

// Every sound the game asks for by path.
const Sound kSounds[] = {
    {"Sound/music_menu", Kind::Loop},
    {"Sound/music_gaming", Kind::Loop},
    {"Sound/music_succ", Kind::Jingle},
    {"Sound/music_fail", Kind::Jingle},
    {"Sound/sound_button_clicked", Kind::Effect},
    {"Sound/sound_buy_magic", Kind::Effect},
    {"Sound/sound_clear_bear", Kind::Effect},
    {"Sound/sound_clear_chocolate", Kind::Effect},
    {"Sound/sound_clear_chocolate2", Kind::Effect},
    {"Sound/sound_clear_collectable", Kind::Effect},
    {"Sound/sound_clear_egg", Kind::Effect},
    {"Sound/sound_clear_fruit", Kind::Effect},
    {"Sound/sound_clear_lock", Kind::Effect},
    {"Sound/sound_clear_move_stone", Kind::Effect},
    {"Sound/sound_clear_oil", Kind::Effect},
    {"Sound/sound_clear_oil2", Kind::Effect},
    {"Sound/sound_clear_stone", Kind::Effect},
    {"Sound/sound_collect", Kind::Effect},
    {"Sound/sound_combo0", Kind::Effect},
    {"Sound/sound_combo1", Kind::Effect},
    {"Sound/sound_combo2", Kind::Effect},
    {"Sound/sound_combo3", Kind::Effect},
    {"Sound/sound_combo4", Kind::Effect},
    {"Sound/sound_combo5", Kind::Effect},
    {"Sound/sound_combo6", Kind::Effect},
    {"Sound/sound_combo7", Kind::Effect},
    {"Sound/sound_create", Kind::Effect},
    {"Sound/sound_dialog_out", Kind::Effect},
    {"Sound/sound_item_birdfly", Kind::Effect},
    {"Sound/sound_item_firefly", Kind::Effect},
    {"Sound/sound_magic_bomb_fly", Kind::Effect},
    {"Sound/sound_magic_hammer", Kind::Effect},
    {"Sound/sound_magic_same", Kind::Effect},
    {"Sound/sound_no_swap", Kind::Effect},
    {"Sound/sound_rainbow_fly", Kind::Effect},
    {"Sound/sound_readygo", Kind::Effect},
    {"Sound/sound_road", Kind::Effect},
    {"Sound/sound_switch", Kind::Effect},
    {"Sound/sound_tool_bomb", Kind::Effect},
    {"Sound/sound_tool_bomb1", Kind::Effect},
    {"Sound/sound_tool_bomb_line", Kind::Effect},
    {"Sound/sound_tool_line", Kind::Effect},
    {"Sound/sound_tool_same_blast_2", Kind::Effect},
    {"Sound/sound_tool_samesame", Kind::Effect},
    {"Sound/word_amazing", Kind::Word},
    {"Sound/word_cool", Kind::Word},
    {"Sound/word_exciting", Kind::Word},
    {"Sound/word_good", Kind::Word},
    {"Sound/word_incredible", Kind::Word},
    {"Sound/word_missioncompleted", Kind::Word},
    {"Sound/word_shuffling", Kind::Word},
    {"Sound/word_verygood", Kind::Word},
    {"Sound/word_well", Kind::Word},
    {"Sound/word_wonderful", Kind::Word},
};

// The longest and shortest each kind may be, in seconds.
std::pair<double, double> Bounds(Kind kind) {
    switch (kind) {
        case Kind::Loop:
            return {15, 30};
        case Kind::Jingle:
            return {1, 6};
        case Kind::Effect:
            return {0.02, 1.5};
        case Kind::Word:
            return {0.2, 2.5};
    }
    // Reached only by a value outside the enum; a clip of any length above zero then fails the
    // upper bound.
    return {0, 0};
}

// Reads the file itself rather than the loaded clip. A failed read is reported and gives an empty
// list, so callers go on with no samples.
std::vector<double> Samples(const std::string& path) {
    int rate = 0;
    auto samples = Speech::ReadPcm16(Resources::folder() / (path + ".wav"), rate);
    EXPECT_TRUE(samples) << samples.error();
    EXPECT_EQ(rate, 44100);
    return samples ? *samples : std::vector<double>{};
}

class SynthSoundList : public ::testing::TestWithParam<Sound> {
protected:
    // A fixture is built anew for each parameter, so every sound is loaded under its own App.
    App app;  // the resource folder from the environment, the audio kinds registered
};

TEST_P(SynthSoundList, IsMadeByTheBuildAndFitsItsKind) {
    const Sound& sound = GetParam();
    const auto clip = Resources::Load<AudioClip>(sound.path);
    // Fatal, because the checks below dereference the clip.
    ASSERT_NE(clip, nullptr) << sound.path << " is missing from " << Resources::folder();
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    const auto [shortest, longest] = Bounds(sound.kind);
    EXPECT_GE(clip->length(), shortest);
    EXPECT_LE(clip->length(), longest);

    const auto samples = Samples(sound.path);
    double peak = 0;
    for (const double s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1);
    // The bound is the largest positive 16-bit value over 32768, and the comparison is strict, so
    // a file that reaches it fails.
    EXPECT_LT(peak, 32767.0 / 32768.0);  // normalised below full scale: nothing clips
    // Playback jumps from the last sample to the first, so that jump may be no larger than the
    // biggest one already inside the music.
    if (sound.kind == Kind::Loop) {
        double step = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            step = std::max(step, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_LE(std::abs(samples.front() - samples.back()), step) << "the loop point clicks";
    } else {
        // 1e-3 of full scale is about 33 of the 32768 steps of a 16-bit sample.
        EXPECT_LT(std::abs(samples.front()), 1e-3) << "starts with a click";
        EXPECT_LT(std::abs(samples.back()), 1e-3) << "ends with a click";
    }
}

// Dropping the six characters of "Sound/" leaves names such as word_good. GoogleTest accepts only
// letters, digits and underscores here, so the slash has to go, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Game, SynthSoundList, ::testing::ValuesIn(kSounds),
                         [](const auto& test) { return std::string(test.param.path).substr(6); });

TEST(SynthSoundRecipes, EachRecipeIsOneOfTheGamesSounds) {
    std::vector<std::string> recipes;
    for (const auto& entry : std::filesystem::directory_iterator(CRUMBLE_RECIPES)) {
        if (entry.path().extension() == ".synth")
            recipes.push_back("Sound/" + entry.path().stem().string());
    }
    std::vector<std::string> listed;
    for (const Sound& sound : kSounds) listed.emplace_back(sound.path);
    // Directory order is unspecified, so both sides are sorted. Comparing whole lists catches a
    // recipe nobody listed, a listed sound without a recipe and a path listed twice.
    std::sort(recipes.begin(), recipes.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(recipes, listed);
}

// The fundamental: the shortest lag at which the sound nearly repeats itself
// (longer lags that fit whole periods score about as well).
double Pitch(const std::vector<double>& samples) {
    // The products below read up to index window + 398, so the input needs at least 797 samples.
    // The shortest effect allowed above, 0.02 s, has 882.
    const std::size_t window = std::min<std::size_t>(samples.size() / 2, 2048);
    std::vector<double> scores(400, 0.0);
    // Lags under 20 are skipped because a smooth sound resembles itself at tiny shifts; their
    // scores stay 0.
    for (std::size_t lag = 20; lag < scores.size(); ++lag) {  // 110 Hz .. 2.2 kHz
        for (std::size_t i = 0; i < window; ++i) scores[lag] += samples[i] * samples[i + lag];
    }
    const double best = *std::max_element(scores.begin(), scores.end());
    // Taking the first lag within 90% of the best avoids an octave error: a period of 100 samples
    // also scores well at 200 and 300, but the scan stops around 100, near 441 Hz. With a positive
    // best it ends at or before the best lag.
    std::size_t lag = 20;
    while (scores[lag] < 0.9 * best) ++lag;
    return 44100.0 / static_cast<double>(lag);
}

TEST(SynthSoundRecipes, ComboPlucksRiseWithTheComboNumber) {
    // Has to exist before Samples asks for the resource folder.
    App app;
    double previous = 0;
    for (int combo = 0; combo <= 7; ++combo) {
        const double pitch = Pitch(Samples("Sound/sound_combo" + std::to_string(combo)));
        // A semitone is a ratio of about 1.059, so each step must rise by nearly that much. The
        // first is compared with 0 and passes with any positive pitch.
        EXPECT_GT(pitch, previous * 1.05) << "sound_combo" << combo;
        previous = pitch;
    }
}

}  // namespace
}  // namespace crumble::synth
