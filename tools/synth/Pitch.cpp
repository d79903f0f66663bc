/*
 * Turns a note name or a plain number into a frequency in Hz. A first letter from A to G, in upper
 * case, selects the note reading; anything else must be a positive number.
 */
#include "tools/synth/Pitch.h"

#include <charconv>
#include <cmath>
#include <string>

namespace crumble::synth {
namespace {

Result<double> Bad(std::string_view text) {
    return Result<double>::Failure("'" + std::string(text) +
                                   "' is not a note (such as C#5) or a frequency in Hz");
}

// Semitones from the A of the same octave; 99 lies outside their range and marks "not a note".
int SemitoneOfLetter(char letter) {
    switch (letter) {
        case 'C':
            return -9;
        case 'D':
            return -7;
        case 'E':
            return -5;
        case 'F':
            return -4;
        case 'G':
            return -2;
        case 'A':
            return 0;
        case 'B':
            return 2;
        default:
            return 99;
    }
}

}  // namespace

Result<double> ParsePitch(std::string_view text) {
    if (text.empty()) return Bad(text);
    const char* end = text.data() + text.size();
    const int letter = SemitoneOfLetter(text[0]);
    if (letter == 99) {
        double hz = 0;
        const auto [rest, error] = std::from_chars(text.data(), end, hz);
        // Written as !(hz > 0) so that NaN is refused too.
        if (error != std::errc() || rest != end || !(hz > 0)) return Bad(text);
        return hz;
    }
    std::size_t at = 1;
    int semitone = letter;
    if (at < text.size() && (text[at] == '#' || text[at] == 'b')) {
        semitone += text[at] == '#' ? 1 : -1;
        ++at;
    }
    int octave = 0;
    const auto [rest, error] = std::from_chars(text.data() + at, end, octave);
    if (error != std::errc() || rest != end || octave < 0 || octave > 9) return Bad(text);
    semitone += (octave - 4) * 12;
    // C#5 gives -9 + 1 + 12 = 4 semitones above A4, about 554.4 Hz.
    return 440.0 * std::pow(2.0, semitone / 12.0);
}

}  // namespace crumble::synth
