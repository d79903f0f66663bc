#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crumble::synth {

// One sound as its recipe file describes it. Times on the sound's timeline
// (note starts, lengths, loop, echo delay) are in beats of `tempo`; times inside
// an instrument (envelope, sweeps) are in seconds. At the default tempo of 60
// a beat is a second.
struct Recipe {
    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    // A value that glides from `from` to `to` over `seconds` after a note starts.
    struct Glide {
        double from = 0;
        double to = 0;
        double seconds = 0;
        // Exponential, as the ear hears pitch and brightness.
        double At(double t) const {
            if (seconds <= 0 || t >= seconds) return to;
            return from * std::pow(to / from, t / seconds);
        }
    };

    struct Partial {
        double ratio = 1;  // of the note's frequency
        double level = 1;
    };

    struct Instrument {
        std::string name;
        Wave wave = Wave::Sine;
        std::vector<Partial> partials{{1, 1}};
        double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;  // seconds, level
        double sweepSemitones = 0;               // the pitch starts this far off the note ...
        double sweepSeconds = 0;                 // ... and reaches it after this long
        std::optional<Glide> lowpass, highpass;  // cutoffs in Hz
        double resonance = 0.707;                // the filters' Q
        double gain = 1;
        double gate = 0.9;  // share of a sequence step the note is held
    };

    struct Note {
        int instrument = 0;
        double beat = 0;  // start
        double hz = 440;
        double beats = 1;  // held for, before the release
        double velocity = 1;
    };

    // Words spoken by espeak-ng when it is there; otherwise the notes play.
    struct Speech {
        std::string text;
        std::string voice = "en-us";
        int wordsPerMinute = 150;
        int pitch = 50;  // 0 .. 99
    };

    std::string name;
    double tempo = 60;
    double loopBeats = 0;    // > 0: a seamless loop of exactly this length
    double lengthBeats = 0;  // > 0: cut (with a short fade) to this length
    double echoBeats = 0;
    double echoFeedback = 0;
    double peak = 0.9;       // the loudest sample after normalising, of full scale
    std::uint32_t seed = 1;  // noise
    std::vector<Instrument> instruments;
    std::vector<Note> notes;
    std::optional<Speech> speech;

    double Seconds(double beats) const { return beats * 60.0 / tempo; }
};

}  // namespace crumble::synth
