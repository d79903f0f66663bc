/*
 * Checks the pitch parser and the recipe parser of the synth. Recipe texts written in the tests go
 * through Parse, which returns either a Recipe, whose notes, instruments and speech are then
 * inspected, or an error message. The error table pins how messages begin, including the source
 * name and line. Some tests also read real files: includes and a recipe from the CRUMBLE_RECIPES
 * directory, and a temporary include written on the spot.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tools/synth/Pitch.h"
#include "tools/synth/RecipeParser.h"

namespace crumble::synth {
namespace {

// The second argument is the name that error messages start with, and the third is the directory
// where include statements look for files.
Result<Recipe> Parse(std::string_view text) {
    return RecipeParser::ParseText(text, "test.synth", CRUMBLE_RECIPES);
}

TEST(SynthPitch, NamesAndFrequencies) {
    // A4 is the 440 Hz reference in equal temperament. C4 lies nine semitones below, 440 *
    // 2^(-9/12) = 261.6256, and A0 four octaves below, 440 / 16 = 27.5. A plain number is taken as
    // hertz.
    EXPECT_DOUBLE_EQ(*ParsePitch("A4"), 440.0);
    EXPECT_NEAR(*ParsePitch("C4"), 261.6256, 1e-4);
    EXPECT_NEAR(*ParsePitch("C#5"), *ParsePitch("Db5"), 1e-9);
    EXPECT_DOUBLE_EQ(*ParsePitch("A0"), 27.5);
    EXPECT_DOUBLE_EQ(*ParsePitch("523.25"), 523.25);
    // Rejected are an unknown letter, a missing octave, an octave of 10, values that aren't above
    // zero, trailing text and empty input.
    for (const char* bad : {"H4", "A", "A10", "C#", "-3", "0", "440hz", ""}) {
        EXPECT_FALSE(ParsePitch(bad)) << bad;
    }
}

TEST(SynthRecipeParser, SequencesRepeatChordsRestAndAccent) {
    const auto recipe = Parse(
        "tempo 120\n"
        "instrument keys  # comment after a statement\n"
        "  gate 0.5\n"
        "seq keys 4 x2 C4/1 -/0.5 E4+G4/0.5@0.25\n");
    ASSERT_TRUE(recipe) << recipe.error();
    ASSERT_EQ(recipe->notes.size(), 6u);
    // One pass lasts 1 + 0.5 + 0.5 = 2 beats, so the passes start at beats 4 and 6. The rest adds
    // time but no note, and both chord notes share a start, which gives three notes per pass.
    const double beats[] = {4, 5.5, 5.5, 6, 7.5, 7.5};
    // The gate of 0.5 halves the sounding length, not the step: C4/1 is held for 0.5 beats while
    // the next step still starts one beat later.
    const double held[] = {0.5, 0.25, 0.25, 0.5, 0.25, 0.25};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(recipe->notes[i].beat, beats[i]) << i;
        EXPECT_DOUBLE_EQ(recipe->notes[i].beats, held[i]) << i;
    }
    EXPECT_DOUBLE_EQ(recipe->notes[2].hz, *ParsePitch("G4"));
    EXPECT_DOUBLE_EQ(recipe->notes[2].velocity, 0.25);
    // At tempo 120 a beat lasts 0.5 seconds, so beat 7.5 falls at 3.75.
    EXPECT_DOUBLE_EQ(recipe->Seconds(beats[5]), 3.75);
}

TEST(SynthRecipeParser, InstrumentSettings) {
    const auto recipe = Parse(
        "instrument drum\n"
        "  wave noise\n"
        "  partials 1:1 2.76:0.4\n"
        "  adsr 0.01 0.2 0.5 0.3\n"
        "  sweep 24 0.1\n"
        "  lowpass 5000 200 0.25\n"
        "  highpass 80\n"
        "note drum 0 A1 0.1 0.7\n"
        "speak en-us 140 40 \"Well done!\"\n");
    ASSERT_TRUE(recipe) << recipe.error();
    const Recipe::Instrument& drum = recipe->instruments.at(0);
    EXPECT_EQ(drum.wave, Recipe::Wave::Noise);
    ASSERT_EQ(drum.partials.size(), 2u);
    EXPECT_DOUBLE_EQ(drum.partials[1].ratio, 2.76);
    EXPECT_DOUBLE_EQ(drum.release, 0.3);
    EXPECT_DOUBLE_EQ(drum.sweepSemitones, 24);
    ASSERT_TRUE(drum.lowpass && drum.highpass);
    EXPECT_DOUBLE_EQ(drum.lowpass->At(0), 5000);
    // The cutoff glides from 5000 to 200 over 0.25 seconds, so the midpoint is the geometric mean,
    // sqrt(5000 * 200) = 1000. After the glide it stays at 200, and a filter given one value, like
    // the highpass, is constant.
    EXPECT_NEAR(drum.lowpass->At(0.125), 1000, 1e-9);  // halfway, on a log scale
    EXPECT_DOUBLE_EQ(drum.lowpass->At(1), 200);
    EXPECT_DOUBLE_EQ(drum.highpass->At(0.5), 80);
    EXPECT_DOUBLE_EQ(recipe->notes[0].velocity, 0.7);
    ASSERT_TRUE(recipe->speech);
    EXPECT_EQ(recipe->speech->text, "Well done!");
    EXPECT_EQ(recipe->speech->wordsPerMinute, 140);
}

TEST(SynthRecipeParser, IncludesComeFromBesideTheRecipe) {
    // Relies on _pluck.inc in the recipe directory defining pluck as its first instrument; the
    // note then finds it by name.
    const auto recipe = Parse("include _pluck.inc\nnote pluck 0 C5 0.1\n");
    ASSERT_TRUE(recipe) << recipe.error();
    EXPECT_EQ(recipe->instruments.at(0).name, "pluck");
}

struct ErrorCase {
    const char* what;
    const char* text;
    const char* error;  // the whole message starts with this
};

// GoogleTest finds this overload through the namespace of ErrorCase and prints the short name
// instead of the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.what;
}

class SynthRecipeErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SynthRecipeErrors, SayWhatAndOnWhichLine) {
    const auto recipe = Parse(GetParam().text);
    ASSERT_FALSE(recipe);
    // rfind with position 0 can match only at the very start, so this is a prefix test and the
    // rest of the message may vary.
    EXPECT_EQ(recipe.error().rfind(GetParam().error, 0), 0u) << recipe.error();
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, SynthRecipeErrors,
    ::testing::Values(
        ErrorCase{"unknown", "instrument a\nnote a 0 C4 1\nwobble 3\n",
                  "test.synth:3: unknown statement 'wobble'"},
        ErrorCase{"setting_without_instrument", "\n\nwave sine\n",
                  "test.synth:3: 'wave' before any instrument"},
        ErrorCase{"bad_wave", "instrument a\nwave pink\n", "test.synth:2: unknown wave 'pink'"},
        ErrorCase{"not_a_number", "tempo fast\n", "test.synth:1: tempo 'fast' is not a number"},
        ErrorCase{"out_of_range", "peak 1.5\n", "test.synth:1: peak 1.5 is outside 0.01 .. 1"},
        ErrorCase{"wrong_count", "instrument a\nadsr 0.1 0.1 0.5\n", "test.synth:2: usage: adsr"},
        ErrorCase{"no_such_instrument", "note b 0 C4 1\n", "test.synth:1: no instrument named 'b'"},
        ErrorCase{"bad_pitch", "instrument a\nnote a 0 H4 1\n", "test.synth:2: 'H4' is not a note"},
        ErrorCase{"bad_step", "instrument a\nseq a 0 C4\n",
                  "test.synth:2: step 'C4' is not PITCH/BEATS"},
        ErrorCase{"twice", "instrument a\ninstrument a\n",
                  "test.synth:2: instrument 'a' is defined twice"},
        ErrorCase{"quote", "speak en 150 50 \"oops\n", "test.synth:1: unterminated quote"},
        ErrorCase{"missing_include", "include _nothing.inc\n",
                  "test.synth:1: cannot open the included file"},
        ErrorCase{"silent", "instrument a\n", "test.synth: the recipe plays no notes"},
        ErrorCase{"speech_alone", "speak en 150 50 \"hi\"\n",
                  "test.synth: speak needs notes to play when espeak-ng is missing"}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(SynthRecipeParser, AnErrorInAnIncludedFileNamesThatFile) {
    const auto dir = std::filesystem::temp_directory_path() / "crumble_synth_include";
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "bad.inc") << "instrument a\n  gain loud\n"; }
    const auto recipe = RecipeParser::ParseText("include bad.inc\n", "top.synth", dir);
    // Removed before the assertions, because a failing ASSERT_FALSE returns at once and would
    // leave the directory behind.
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(recipe);
    EXPECT_EQ(recipe.error(), (dir / "bad.inc").string() + ":2: gain 'loud' is not a number");
}

TEST(SynthRecipeParser, AFileIsNamedAfterItsStem) {
    const auto recipe =
        RecipeParser::ParseFile(std::filesystem::path(CRUMBLE_RECIPES) / "sound_combo3.synth");
    ASSERT_TRUE(recipe) << recipe.error();
    EXPECT_EQ(recipe->name, "sound_combo3");
    // A file that can't be opened comes back as a failed result, not as an exception.
    EXPECT_FALSE(RecipeParser::ParseFile("/no/such/recipe.synth"));
}

}  // namespace
}  // namespace crumble::synth
