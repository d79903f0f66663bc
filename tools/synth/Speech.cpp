/*
 * Gets spoken words as samples by running a speech program that writes a WAV file, then reading
 * that file back. Speak drives the steps in order: run the program and wait for it, decode the
 * file to mono, delete it, and convert the samples to the renderer's rate. A failure in running or
 * reading comes back as an error text, so the caller can choose what to do instead.
 */
#include "tools/synth/Speech.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/audio/WavHeader.h"
#include "tools/synth/Renderer.h"

extern char** environ;

namespace crumble::synth {
namespace {

using Samples = Result<std::vector<double>>;

// Runs the program with these arguments, no shell in between; the exit status or -1.
int RunProgram(const std::vector<std::string>& args) {
    // These pointers lead into the strings of `args`, which therefore have to outlive the spawn.
    // The list must end in a null pointer.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    // A child ended by a signal has no exit status and also counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Samples Speech::ReadPcm16(const std::filesystem::path& file, int& rate) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Samples::Failure(file.string() + ": cannot open");
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto header = WavHeader::Parse(bytes, file.string());
    if (!header) return Samples::Failure(header.error());
    if (header->encoding != WavHeader::Encoding::Pcm || header->bitsPerSample != 16) {
        return Samples::Failure(file.string() + ": expected 16-bit PCM");
    }
    const auto channels = static_cast<std::size_t>(header->format.channels);
    std::vector<double> out(static_cast<std::size_t>(header->format.frames), 0.0);
    for (std::size_t frame = 0; frame < out.size(); ++frame) {
        for (std::size_t c = 0; c < channels; ++c) {
            const std::size_t at = header->dataOffset + (frame * channels + c) * 2;
            // Samples are little-endian and signed: the bytes 00 80 make 0x8000, which the cast
            // turns into -32768, or -1.0 after scaling.
            const auto value = static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
            // Dividing by the channel count averages them into mono, so full scale in all channels
            // stays within -1 .. 1.
            out[frame] += value / 32768.0 / static_cast<double>(channels);
        }
    }
    rate = header->format.frequency;
    return out;
}

std::vector<double> Speech::Resample(std::span<const double> in, int fromRate, int toRate) {
    if (in.empty() || fromRate == toRate) return {in.begin(), in.end()};
    const auto count =
        static_cast<std::size_t>(std::llround(static_cast<double>(in.size()) * toRate / fromRate));
    // Indexes past either end repeat the edge sample, since the curve reaches one sample before
    // and two after its base.
    const auto at = [&](std::ptrdiff_t i) {
        const auto last = static_cast<std::ptrdiff_t>(in.size()) - 1;
        return in[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, last))];
    };
    std::vector<double> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Going from 22050 to 44100 Hz, output 3 sits at input 1.5: base 1 and t 0.5, halfway
        // between samples 1 and 2.
        const double position = static_cast<double>(i) * fromRate / toRate;
        const auto base = static_cast<std::ptrdiff_t>(std::floor(position));
        const double t = position - static_cast<double>(base);
        const double p0 = at(base - 1), p1 = at(base), p2 = at(base + 1), p3 = at(base + 2);
        // Catmull-Rom through the four nearest samples.
        out[i] = p1 + 0.5 * t *
                          (p2 - p0 +
                           t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
    }
    return out;
}

Samples Speech::Speak(const Recipe::Speech& speech, const std::string& program,
                      const std::filesystem::path& scratch) {
    const int status =
        RunProgram({program, "-v", speech.voice, "-s", std::to_string(speech.wordsPerMinute), "-p",
                    std::to_string(speech.pitch), "-w", scratch.string(), speech.text});
    if (status != 0) {
        return Samples::Failure(program + " failed (status " + std::to_string(status) + ") on \"" +
                                speech.text + "\"");
    }
    int rate = 0;
    auto spoken = ReadPcm16(scratch, rate);
    std::error_code ignored;
    // The file is removed before the result is checked, so an unreadable one goes too. A failed
    // removal does not spoil good speech.
    std::filesystem::remove(scratch, ignored);
    if (!spoken) return spoken;
    return Resample(*spoken, rate, Renderer::kSampleRate);
}

}  // namespace crumble::synth
