#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "tools/synth/Recipe.h"

namespace crumble::synth {

// Reads a recipe: one statement per line, `#` starts a comment, words are
// separated by spaces and "quoted text" is one word.
//
//   tempo BPM                     beats per minute (default 60: a beat is a second)
//   loop BEATS                    a seamless loop this long; tails wrap to the start
//   length BEATS                  cut to this length
//   echo BEATS FEEDBACK           one feedback echo over the whole sound
//   peak LEVEL                    loudest sample after normalising (0 .. 1, default 0.9)
//   seed N                        for the noise
//   include FILE                  statements of another file, found beside this one
//   instrument NAME               starts an instrument; the lines below set it up:
//     wave sine|triangle|square|saw|noise
//     partials RATIO:LEVEL ...    copies of the wave at multiples of the note
//     adsr ATTACK DECAY SUSTAIN RELEASE    seconds, seconds, level, seconds
//     sweep SEMITONES SECONDS     the pitch starts this far off and glides to the note
//     lowpass HZ [HZ SECONDS]     a filter, optionally gliding to a second cutoff
//     highpass HZ [HZ SECONDS]
//     resonance Q
//     gain LEVEL
//     gate SHARE                  of each sequence step that a note is held
//   note INSTRUMENT BEAT PITCH BEATS [VELOCITY]
//   seq INSTRUMENT BEAT [xTIMES] STEP ...
//                                 STEP is PITCH[+PITCH...]/BEATS[@VELOCITY] or -/BEATS
//   speak VOICE WORDS_PER_MINUTE PITCH "TEXT"
//                                 spoken by espeak-ng if it is there, else the notes play
class RecipeParser {
public:
    static Result<Recipe> ParseFile(const std::filesystem::path& file);
    // `where` names the text in errors; includes are looked for in `folder`.
    static Result<Recipe> ParseText(std::string_view text, const std::string& where,
                                    const std::filesystem::path& folder);

private:
    explicit RecipeParser(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::string Parse(std::string_view text, const std::string& where, int depth);
    // Parse's errors say where; the statements' errors are prefixed with their line by Parse.
    std::string Statement(const std::vector<std::string>& words);
    std::string SeedLine(const std::vector<std::string>& words);
    std::string InstrumentStart(const std::vector<std::string>& words);
    std::string NoteLine(const std::vector<std::string>& words);
    std::string SeqLine(const std::vector<std::string>& words);
    std::string SpeakLine(const std::vector<std::string>& words);
    std::string Include(const std::vector<std::string>& words, const std::string& prefix,
                        int depth);
    std::string Finish() const;
    Result<int> InstrumentIndex(const std::string& name) const;

    std::filesystem::path folder_;  // where includes are found
    Recipe recipe_;
};

}  // namespace crumble::synth
