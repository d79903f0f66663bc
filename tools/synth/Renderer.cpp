/*
 * Mixes the notes of a recipe into one buffer of doubles and prepares such buffers for output.
 * Render sizes the buffer for the last note's release plus the echo's tail, adds every note, runs
 * the echo over the sum, and then folds the result into a loop, cuts it to length or trims its
 * end. The echo has to come before the fold, so that its tail wraps round as well. Levels may
 * exceed 1 on the way; Normalise brings them into range.
 */
#include "tools/synth/Renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Oscillator.h"

namespace crumble::synth {
namespace {

constexpr double kRate = Renderer::kSampleRate;
constexpr double kSilence = 1e-4;  // of the peak: below this an echo has died away
constexpr double kFadeSeconds = 0.004;

std::size_t ToSamples(double seconds) {
    // Rounding up keeps a part sample: the 0.004 s fade is 176.4 samples and becomes 177.
    return static_cast<std::size_t>(std::ceil(std::max(seconds, 0.0) * kRate));
}

// Sweeps start fast and settle, like a drum's pitch.
double SweepFactor(const Recipe::Instrument& instrument, double t) {
    if (instrument.sweepSeconds <= 0 || t >= instrument.sweepSeconds) return 1.0;
    const double left = 1.0 - t / instrument.sweepSeconds;
    // The square makes the offset shrink quickly at first. A sweep of 12 semitones starts at
    // factor 2, and halfway through it is down to 12 * 0.25 = 3 semitones, a factor of about 1.19.
    return std::pow(2.0, instrument.sweepSemitones * left * left / 12.0);
}

double PeakOf(const std::vector<double>& samples) {
    double peak = 0;
    for (const double s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void FadeOut(std::vector<double>& samples) {
    const std::size_t fade = std::min(samples.size(), ToSamples(kFadeSeconds));
    for (std::size_t i = 0; i < fade; ++i) {
        // Counting from the back, the last sample is multiplied by 0, so the sound ends exactly at
        // zero without a click.
        samples[samples.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
}

}  // namespace

double Renderer::NoteEnd(const Recipe::Note& note) const {
    const Recipe::Instrument& instrument =
        recipe_.instruments[static_cast<std::size_t>(note.instrument)];
    return recipe_.Seconds(note.beat) + Envelope(instrument.attack, instrument.decay,
                                                 instrument.sustain, instrument.release,
                                                 recipe_.Seconds(note.beats))
                                            .end();
}

std::size_t Renderer::EchoTail() const {
    if (recipe_.echoFeedback <= 0) return 0;
    // Solves feedback^n = kSilence for n. A feedback of 0.5 gives 13.3, so 14 repeats; 0.5 s apart
    // they need 7 s. The feedback has to be below 1, or the logarithm is zero or positive and the
    // count makes no sense.
    const double repeats = std::ceil(std::log(kSilence) / std::log(recipe_.echoFeedback));
    return ToSamples(recipe_.Seconds(recipe_.echoBeats) * repeats);
}

void Renderer::RenderNote(std::size_t index, std::vector<double>& out) const {
    const Recipe::Note& note = recipe_.notes[index];
    const Recipe::Instrument& instrument =
        recipe_.instruments[static_cast<std::size_t>(note.instrument)];
    const Envelope envelope(instrument.attack, instrument.decay, instrument.sustain,
                            instrument.release, recipe_.Seconds(note.beats));
    // Every note has its own noise, the same on every run.
    const std::uint32_t seed =
        recipe_.seed * 2654435761u + static_cast<std::uint32_t>(index) * 40503u;
    // Oscillators and filters are made anew for each note, so overlapping notes share no state.
    std::vector<Oscillator> partials;
    for (std::size_t p = 0; p < instrument.partials.size(); ++p) {
        partials.emplace_back(instrument.wave, seed + static_cast<std::uint32_t>(p) * 7919u);
    }
    std::optional<Filter> low, high;
    if (instrument.lowpass) low.emplace(Filter::Kind::LowPass, instrument.resonance, kRate);
    if (instrument.highpass) high.emplace(Filter::Kind::HighPass, instrument.resonance, kRate);

    const std::size_t first =
        static_cast<std::size_t>(std::llround(recipe_.Seconds(note.beat) * kRate));
    const std::size_t count = ToSamples(envelope.end());
    const double level = note.velocity * instrument.gain;
    // The second test is needed because the start and the length are rounded separately. A start
    // of 10.5 samples and a length of 5.5 become 11 and 6 and end at 17, where the buffer may hold
    // only 16.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = note.hz * SweepFactor(instrument, t);
        double sample = 0;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            const double partialHz = hz * instrument.partials[p].ratio;
            // Leaves out tones from 21168 Hz up, close to half the sample rate, above which they
            // would fold back as false lower tones. At 880 Hz a ratio of 24 plays and 25 does not.
            // The test runs per sample because a sweep moves the pitch.
            if (partialHz >= 0.48 * kRate && instrument.wave != Recipe::Wave::Noise) continue;
            sample += instrument.partials[p].level * partials[p].Next(partialHz / kRate);
        }
        if (low) sample = low->Next(sample, instrument.lowpass->At(t));
        if (high) sample = high->Next(sample, instrument.highpass->At(t));
        out[first + i] += sample * envelope.At(t) * level;
    }
}

void Renderer::ApplyEcho(std::vector<double>& samples) const {
    const std::size_t delay = ToSamples(recipe_.Seconds(recipe_.echoBeats));
    if (recipe_.echoFeedback <= 0 || delay == 0) return;
    // Going forward in place makes the echo feed itself: the sample read already holds earlier
    // echoes, so at feedback 0.5 a click returns at 0.5, 0.25, 0.125. The buffer does not grow,
    // which is why Render adds EchoTail beforehand.
    for (std::size_t i = delay; i < samples.size(); ++i) {
        samples[i] += recipe_.echoFeedback * samples[i - delay];
    }
}

std::vector<double> Renderer::Render() const {
    double end = 0;
    for (const Recipe::Note& note : recipe_.notes) end = std::max(end, NoteEnd(note));
    std::vector<double> samples(ToSamples(end) + EchoTail(), 0.0);
    for (std::size_t i = 0; i < recipe_.notes.size(); ++i) RenderNote(i, samples);
    ApplyEcho(samples);

    if (recipe_.loopBeats > 0) {
        // A loop plays again and again: whatever rings past its end sounds over its start.
        const std::size_t length = ToSamples(recipe_.Seconds(recipe_.loopBeats));
        std::vector<double> loop(length, 0.0);
        // With a loop of 44100 samples, sample 50000 lands on 5900. There is no fade here, as it
        // would be heard at the seam. A loop length takes precedence over lengthBeats.
        for (std::size_t i = 0; i < samples.size(); ++i) loop[i % length] += samples[i];
        return loop;
    }
    if (recipe_.lengthBeats > 0) {
        // A sound shorter than this is padded with silence.
        samples.resize(ToSamples(recipe_.Seconds(recipe_.lengthBeats)), 0.0);
        FadeOut(samples);
        return samples;
    }
    // Drop the echo's inaudible tail.
    const double floor = PeakOf(samples) * kSilence;
    while (!samples.empty() && std::abs(samples.back()) <= floor) samples.pop_back();
    // The trimmed end may still be slightly off zero. A silent sound arrives here empty, which
    // FadeOut accepts.
    FadeOut(samples);
    return samples;
}

std::vector<float> Normalise(const std::vector<double>& samples, double peak) {
    const double loudest = PeakOf(samples);
    // Silence gets scale 0, which avoids dividing by zero. A loudest sample of 2 and a peak of 0.9
    // give 0.45.
    const double scale = loudest > 0 ? std::min(peak, 1.0) / loudest : 0.0;
    std::vector<float> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[i] = static_cast<float>(std::clamp(samples[i] * scale, -1.0, 1.0));
    }
    return out;
}

void TrimSilence(std::vector<double>& samples) {
    const double floor = PeakOf(samples) * 0.005;
    // The strict comparison makes an all-zero buffer count as silent, since its floor is 0.
    const auto loud = [&](double s) { return std::abs(s) > floor; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) {
        samples.clear();
        return;
    }
    // A little room around the loud part keeps soft consonants whole.
    const std::ptrdiff_t margin = static_cast<std::ptrdiff_t>(ToSamples(0.01));
    const std::ptrdiff_t from = std::max<std::ptrdiff_t>(first - samples.begin() - margin, 0);
    // base() of the reverse iterator points one past the last loud sample, so `to` is an exclusive
    // end.
    const std::ptrdiff_t to = std::min<std::ptrdiff_t>(
        std::find_if(samples.rbegin(), samples.rend(), loud).base() - samples.begin() + margin,
        static_cast<std::ptrdiff_t>(samples.size()));
    samples = std::vector<double>(samples.begin() + from, samples.begin() + to);
    // Half the length at most, so the two fades never overlap in a very short sound.
    const std::size_t fade = std::min(samples.size() / 2, ToSamples(kFadeSeconds));
    for (std::size_t i = 0; i < fade; ++i) {
        const double gain = static_cast<double>(i) / static_cast<double>(fade);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

}  // namespace crumble::synth
