/*
 * Turns the text of a sound recipe into a Recipe and stops at the first error with a message that
 * says where it is. Each line is split into words, and the first word picks a row of a number
 * table or a handler, which checks the values and stores them in recipe_. Included text runs
 * through the same loop into the same recipe_, so it shares instruments and notes with the text
 * around it. Order matters: an instrument has to be started before settings, notes or sequences
 * can use it. Whether anything plays is checked once, after the last line.
 */
#include "tools/synth/RecipeParser.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "tools/synth/Pitch.h"

namespace crumble::synth {
namespace {

// The top text has depth 0 and an include at depth 8 is refused, so eight files can nest below it.
// This is also what ends a file that includes itself.
constexpr int kMostIncludes = 8;

// --- words and numbers ---

bool IsSpace(char c) {
    // Counting '\r' as a space lets files with CRLF line ends parse like the others, since Parse
    // cuts lines at '\n' alone.
    return c == ' ' || c == '\t' || c == '\r';
}

Result<std::vector<std::string>> Split(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    // '#' starts a comment only where a word could begin. Inside a word it is an ordinary
    // character, so the pitch C#5 stays whole.
    while (at < line.size() && line[at] != '#') {
        if (IsSpace(line[at])) {
            ++at;
        } else if (line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) {
                return Result<std::vector<std::string>>::Failure("unterminated quote");
            }
            // An empty pair of quotes still adds a word, an empty one, so the word count stays
            // right and the statement can reject it itself.
            words.emplace_back(line.substr(at + 1, close - at - 1));
            at = close + 1;
        } else {
            std::size_t end = at;
            while (end < line.size() && !IsSpace(line[end])) ++end;
            words.emplace_back(line.substr(at, end - at));
            at = end;
        }
    }
    return words;
}

// Reads a number within [low, high] into `out`; the error names `what`.
std::string Read(double& out, const std::string& word, double low, double high, const char* what) {
    // As with the other string helpers here, an empty return means success. On failure `out` keeps
    // its old value.
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [rest, error] = std::from_chars(word.data(), end, value);
    // Requiring the whole word to be used up rejects "60bpm", which from_chars alone would accept
    // as 60. An empty word fails as well.
    if (error != std::errc() || rest != end) {
        return std::string(what) + " '" + word + "' is not a number";
    }
    if (value < low || value > high) {
        std::ostringstream text;
        text << what << " " << word << " is outside " << low << " .. " << high;
        return text.str();
    }
    out = value;
    return {};
}

// --- statements that are only numbers ---

template <class Owner>
struct NumberField {
    // A pointer to member lets one table format and one reader fill both Recipe and Instrument.
    double Owner::*member;
    double low, high;
    const char* what;
};

template <class Owner>
struct NumberStatement {
    const char* key;
    const char* usage;
    std::vector<NumberField<Owner>> fields;
};

// Statement finds these by key, so a new row is all a new number statement needs. Fields stand in
// the order of their words. The limits also protect the arithmetic of the renderer: tempo stays
// off zero because Seconds divides by it, echo feedback stays below 1 so that the echo dies away,
// and the shortest loop, 0.01 beats at tempo 400, is 0.0015 s or 67 samples, never an empty one.
const std::vector<NumberStatement<Recipe>> kSoundNumbers = {
    {"tempo", "tempo BPM", {{&Recipe::tempo, 10, 400, "tempo"}}},
    {"loop", "loop BEATS", {{&Recipe::loopBeats, 0.01, 10000, "loop length"}}},
    {"length", "length BEATS", {{&Recipe::lengthBeats, 0.01, 10000, "length"}}},
    {"echo",
     "echo BEATS FEEDBACK",
     {{&Recipe::echoBeats, 0.001, 16, "echo delay"},
      {&Recipe::echoFeedback, 0, 0.9, "echo feedback"}}},
    {"peak", "peak LEVEL", {{&Recipe::peak, 0.01, 1, "peak"}}},
};

using Instrument = Recipe::Instrument;
// IsInstrumentKey and InstrumentLine both look here, so a new row is recognised and read without
// touching either of them.
const std::vector<NumberStatement<Instrument>> kInstrumentNumbers = {
    {"adsr",
     "adsr ATTACK DECAY SUSTAIN RELEASE",
     {{&Instrument::attack, 0, 60, "attack"},
      {&Instrument::decay, 0, 60, "decay"},
      {&Instrument::sustain, 0, 1, "sustain"},
      {&Instrument::release, 0, 60, "release"}}},
    {"sweep",
     "sweep SEMITONES SECONDS",
     {{&Instrument::sweepSemitones, -96, 96, "sweep"},
      {&Instrument::sweepSeconds, 0, 60, "sweep time"}}},
    {"resonance", "resonance Q", {{&Instrument::resonance, 0.3, 20, "resonance"}}},
    {"gain", "gain LEVEL", {{&Instrument::gain, 0, 10, "gain"}}},
    {"gate", "gate SHARE", {{&Instrument::gate, 0.01, 1, "gate"}}},
};

template <class Owner>
const NumberStatement<Owner>* Find(const std::vector<NumberStatement<Owner>>& table,
                                   const std::string& key) {
    for (const auto& statement : table) {
        if (key == statement.key) return &statement;
    }
    return nullptr;
}

template <class Owner>
std::string ReadNumbers(const std::vector<std::string>& words,
                        const NumberStatement<Owner>& statement, Owner& owner) {
    // The extra one is the key itself: "echo 0.5 0.4" has three words for two fields.
    if (words.size() != statement.fields.size() + 1) {
        return std::string("usage: ") + statement.usage;
    }
    for (std::size_t i = 0; i < statement.fields.size(); ++i) {
        const NumberField<Owner>& field = statement.fields[i];
        // Values go straight into the owner, so a bad third number leaves the first two stored.
        // That does no harm because any error ends the parse and the recipe is dropped.
        std::string error =
            Read(owner.*field.member, words[i + 1], field.low, field.high, field.what);
        if (!error.empty()) return error;
    }
    return {};
}

// --- the other instrument settings ---

Result<Recipe::Wave> WaveNamed(const std::string& name) {
    if (name == "sine") return Recipe::Wave::Sine;
    if (name == "triangle") return Recipe::Wave::Triangle;
    if (name == "square") return Recipe::Wave::Square;
    if (name == "saw") return Recipe::Wave::Saw;
    if (name == "noise") return Recipe::Wave::Noise;
    return Result<Recipe::Wave>::Failure("unknown wave '" + name +
                                         "' (sine, triangle, square, saw, noise)");
}

std::string FilterLine(const std::vector<std::string>& words, std::optional<Recipe::Glide>& out) {
    // Three words are refused because a second cutoff means nothing without the time to reach it.
    if (words.size() != 2 && words.size() != 4) return "usage: " + words[0] + " HZ [HZ SECONDS]";
    Recipe::Glide glide;
    if (auto e = Read(glide.from, words[1], 20, 20000, "cutoff"); !e.empty()) return e;
    // With a single cutoff both ends are equal and the time stays 0, so Glide::At returns that
    // cutoff throughout.
    glide.to = glide.from;
    if (words.size() == 4) {
        if (auto e = Read(glide.to, words[2], 20, 20000, "cutoff"); !e.empty()) return e;
        if (auto e = Read(glide.seconds, words[3], 0, 60, "glide time"); !e.empty()) return e;
    }
    out = glide;
    return {};
}

std::string PartialsLine(const std::vector<std::string>& words, Instrument& instrument) {
    if (words.size() < 2) return "usage: partials RATIO:LEVEL ...";
    // Clearing replaces the default partial 1:1, and those of an earlier partials line, instead of
    // adding to them. A recipe that still wants the plain note has to list 1:1 itself.
    instrument.partials.clear();
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::size_t colon = words[i].find(':');
        if (colon == std::string::npos) return "partial '" + words[i] + "' is not RATIO:LEVEL";
        Recipe::Partial partial;
        if (auto e = Read(partial.ratio, words[i].substr(0, colon), 0.01, 64, "ratio");
            !e.empty()) {
            return e;
        }
        if (auto e = Read(partial.level, words[i].substr(colon + 1), 0, 10, "level"); !e.empty()) {
            return e;
        }
        instrument.partials.push_back(partial);
    }
    return {};
}

std::string InstrumentLine(const std::vector<std::string>& words, Instrument& instrument) {
    const std::string& key = words[0];
    if (const auto* numbers = Find(kInstrumentNumbers, key)) {
        return ReadNumbers(words, *numbers, instrument);
    }
    if (key == "lowpass") return FilterLine(words, instrument.lowpass);
    if (key == "highpass") return FilterLine(words, instrument.highpass);
    if (key == "partials") return PartialsLine(words, instrument);
    // Only "wave" is left at this point, because Statement lets through just the keys
    // IsInstrumentKey accepts. A new key that is not in the number table needs its own branch
    // above, or it would be read as a wave.
    if (words.size() != 2) return "usage: wave sine|triangle|square|saw|noise";
    auto wave = WaveNamed(words[1]);
    if (!wave) return wave.error();
    instrument.wave = *wave;
    return {};
}

bool IsInstrumentKey(const std::string& key) {
    return Find(kInstrumentNumbers, key) || key == "wave" || key == "partials" ||
           key == "lowpass" || key == "highpass";
}

// --- one step of a sequence: PITCH[+PITCH...]/BEATS[@VELOCITY] or -/BEATS ---

struct Step {
    std::vector<double> hz;  // empty for a rest
    double beats = 0;
    double velocity = 1;
};

Result<Step> ParseStep(const std::string& word) {
    std::string text = word;
    Step step;
    if (const std::size_t at = text.find('@'); at != std::string::npos) {
        if (auto e = Read(step.velocity, text.substr(at + 1), 0, 4, "velocity"); !e.empty()) {
            return Result<Step>::Failure(e);
        }
        text.resize(at);
    }
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        return Result<Step>::Failure("step '" + word + "' is not PITCH/BEATS");
    if (auto e = Read(step.beats, text.substr(slash + 1), 0.001, 1000, "step length"); !e.empty()) {
        return Result<Step>::Failure(e);
    }
    const std::string_view pitches = std::string_view(text).substr(0, slash);
    // A rest returns without pitches but keeps its length, which is how SeqLine moves on in time
    // without adding a note.
    if (pitches == "-") return step;
    // With no further '+', `plus` is the size and the next `from` lies one past it, which ends the
    // loop. Using <= hands the empty piece after a trailing '+' to ParsePitch instead of dropping
    // it silently.
    for (std::size_t from = 0; from <= pitches.size();) {
        const std::size_t plus = std::min(pitches.find('+', from), pitches.size());
        auto hz = ParsePitch(pitches.substr(from, plus - from));
        if (!hz) return Result<Step>::Failure(hz.error());
        step.hz.push_back(*hz);
        from = plus + 1;
    }
    return step;
}

std::string ReadText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open " + file.string();
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return {};
}

}  // namespace

Result<Recipe> RecipeParser::ParseFile(const std::filesystem::path& file) {
    std::string text;
    if (auto e = ReadText(file, text); !e.empty()) return Result<Recipe>::Failure(e);
    auto recipe = ParseText(text, file.string(), file.parent_path());
    if (!recipe) return recipe;
    Recipe named = std::move(recipe).value();
    // No statement sets the name, so it comes from the file: "door.txt" gives "door". Recipes read
    // through ParseText alone keep an empty name.
    named.name = file.stem().string();
    return named;
}

Result<Recipe> RecipeParser::ParseText(std::string_view text, const std::string& where,
                                       const std::filesystem::path& folder) {
    // Each call gets its own parser, so nothing carries over from one recipe to the next.
    RecipeParser parser(folder);
    if (std::string error = parser.Parse(text, where, 0); !error.empty()) {
        return Result<Recipe>::Failure(error);
    }
    if (std::string error = parser.Finish(); !error.empty()) {
        return Result<Recipe>::Failure(where + ": " + error);
    }
    return std::move(parser.recipe_);
}

std::string RecipeParser::Parse(std::string_view text, const std::string& where, int depth) {
    int lineNumber = 0;
    // Using <= takes in a last line without a newline. An empty text, or one ending in a newline,
    // gives one more empty line, which is skipped.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        ++lineNumber;
        const std::string prefix = where + ":" + std::to_string(lineNumber) + ": ";
        auto words = Split(text.substr(at, end - at));
        if (!words) return prefix + words.error();
        std::string error;
        // Include is handled here and not in Statement because it needs the depth and the line
        // prefix, and because errors from the included file already carry their own place.
        if (!words->empty() && words->front() == "include") {
            error = Include(*words, prefix, depth);  // already says where
        } else if (!words->empty()) {
            error = Statement(*words);
            if (!error.empty()) error = prefix + error;
        }
        if (!error.empty()) return error;
        at = end + 1;
    }
    return {};
}

std::string RecipeParser::Statement(const std::vector<std::string>& words) {
    const std::string& key = words[0];
    if (const auto* numbers = Find(kSoundNumbers, key))
        return ReadNumbers(words, *numbers, recipe_);
    if (key == "seed") return SeedLine(words);
    if (key == "instrument") return InstrumentStart(words);
    if (key == "note") return NoteLine(words);
    if (key == "seq") return SeqLine(words);
    if (key == "speak") return SpeakLine(words);
    if (!IsInstrumentKey(key)) return "unknown statement '" + key + "'";
    // Settings go to the instrument started last, even when an included file started it.
    if (recipe_.instruments.empty()) return "'" + key + "' before any instrument";
    return InstrumentLine(words, recipe_.instruments.back());
}

std::string RecipeParser::SeedLine(const std::vector<std::string>& words) {
    if (words.size() != 2) return "usage: seed N";
    double seed = 0;
    // A double holds every 32-bit integer exactly, so the whole seed range survives the cast
    // below. A fraction is cut off: 1.9 becomes 1.
    if (auto e = Read(seed, words[1], 1, 4294967295.0, "seed"); !e.empty()) return e;
    recipe_.seed = static_cast<std::uint32_t>(seed);
    return {};
}

std::string RecipeParser::InstrumentStart(const std::vector<std::string>& words) {
    if (words.size() != 2) return "usage: instrument NAME";
    // A found index means the name is taken. Since names must be unique, including a file that
    // defines instruments twice in one recipe is an error too.
    if (InstrumentIndex(words[1])) return "instrument '" + words[1] + "' is defined twice";
    Instrument instrument;
    instrument.name = words[1];
    recipe_.instruments.push_back(std::move(instrument));
    return {};
}

std::string RecipeParser::NoteLine(const std::vector<std::string>& words) {
    if (words.size() != 5 && words.size() != 6) {
        return "usage: note INSTRUMENT BEAT PITCH BEATS [VELOCITY]";
    }
    // Notes store the index, not the name. It stays valid because instruments are only ever
    // appended.
    auto instrument = InstrumentIndex(words[1]);
    if (!instrument) return instrument.error();
    auto hz = ParsePitch(words[3]);
    if (!hz) return hz.error();
    Recipe::Note note{.instrument = *instrument, .hz = *hz};
    if (auto e = Read(note.beat, words[2], 0, 10000, "start"); !e.empty()) return e;
    if (auto e = Read(note.beats, words[4], 0.001, 10000, "note length"); !e.empty()) return e;
    if (words.size() == 6) {
        if (auto e = Read(note.velocity, words[5], 0, 4, "velocity"); !e.empty()) return e;
    }
    recipe_.notes.push_back(note);
    return {};
}

std::string RecipeParser::SeqLine(const std::vector<std::string>& words) {
    if (words.size() < 4) return "usage: seq INSTRUMENT BEAT [xTIMES] STEP ...";
    auto instrument = InstrumentIndex(words[1]);
    if (!instrument) return instrument.error();
    // The gate is applied as the sequence is read, so a later gate line does not change notes
    // already made. The renderer never looks at it.
    const double gate = recipe_.instruments[static_cast<std::size_t>(*instrument)].gate;
    double start = 0;
    if (auto e = Read(start, words[2], 0, 10000, "start"); !e.empty()) return e;
    std::size_t first = 3;
    double times = 1;
    // A word such as "x4" is a repeat count and moves the first step to the fifth word. Without it
    // the pattern plays once.
    if (words[3].size() > 1 && words[3][0] == 'x') {
        if (auto e = Read(times, words[3].substr(1), 1, 1000, "repeat count"); !e.empty()) return e;
        first = 4;
    }

    // The pattern is built once with beats counted from its own start, then copied for each pass.
    // With gate 0.9, "seq lead 8 x2 A4/1 -/1" is 2 beats long and gives notes at beats 8 and 10,
    // each held for 0.9.
    std::vector<Recipe::Note> pattern;
    double patternBeats = 0;
    for (std::size_t i = first; i < words.size(); ++i) {
        auto step = ParseStep(words[i]);
        if (!step) return step.error();
        // The pitches of a chord share one start and length. The position moves on by the full
        // step, not by the gated length, so the gate leaves gaps without changing the rhythm.
        for (const double hz : step->hz) {
            pattern.push_back({.instrument = *instrument,
                               .beat = patternBeats,
                               .hz = hz,
                               .beats = step->beats * gate,
                               .velocity = step->velocity});
        }
        patternBeats += step->beats;
    }
    for (int pass = 0; pass < static_cast<int>(times); ++pass) {
        for (Recipe::Note note : pattern) {
            note.beat += start + pass * patternBeats;
            recipe_.notes.push_back(note);
        }
    }
    return {};
}

std::string RecipeParser::SpeakLine(const std::vector<std::string>& words) {
    if (words.size() != 5) return "usage: speak VOICE WORDS_PER_MINUTE PITCH \"TEXT\"";
    // Split keeps an empty quoted word, so the word count alone does not catch this.
    if (words[4].empty()) return "speak has no text";
    double rate = 0, pitch = 0;
    if (auto e = Read(rate, words[2], 80, 450, "words per minute"); !e.empty()) return e;
    if (auto e = Read(pitch, words[3], 0, 99, "speech pitch"); !e.empty()) return e;
    // A later speak line replaces an earlier one. Fractions in the rate and pitch are cut off.
    recipe_.speech = Recipe::Speech{.text = words[4],
                                    .voice = words[1],
                                    .wordsPerMinute = static_cast<int>(rate),
                                    .pitch = static_cast<int>(pitch)};
    return {};
}

std::string RecipeParser::Include(const std::vector<std::string>& words, const std::string& prefix,
                                  int depth) {
    if (words.size() != 2) return prefix + "usage: include FILE";
    if (depth >= kMostIncludes) {
        return prefix + "includes nest deeper than " + std::to_string(kMostIncludes);
    }
    const std::filesystem::path file = folder_ / words[1];
    std::string text;
    // The reason from ReadText is replaced by one that also gives the line of the include
    // statement.
    if (!ReadText(file, text).empty())
        return prefix + "cannot open the included file " + file.string();
    // Errors inside say where they are in the included file.
    return Parse(text, file.string(), depth + 1);
}

std::string RecipeParser::Finish() const {
    // This waits until all lines are read, so speak may come before the notes. Speech alone is not
    // enough, as the notes are its fallback.
    if (!recipe_.notes.empty()) return {};
    return recipe_.speech ? "speak needs notes to play when espeak-ng is missing"
                          : "the recipe plays no notes";
}

Result<int> RecipeParser::InstrumentIndex(const std::string& name) const {
    for (std::size_t i = 0; i < recipe_.instruments.size(); ++i) {
        if (recipe_.instruments[i].name == name) return static_cast<int>(i);
    }
    return Result<int>::Failure("no instrument named '" + name + "'");
}

}  // namespace crumble::synth
