/*
 * Loads a clip in a fixed chain: the file is read whole, its header gives the format, and the
 * current backend decodes the same bytes, with the first failure ending the load. Questions of
 * time are then answered from the header's frame count and rate alone, so they work even when the
 * backend hands back no samples.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <vector>

#include "platform/assets/FileBytes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/OggVorbisHeader.h"
#include "platform/audio/WavHeader.h"

namespace crumble {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Through the engine's one file reader, which reads a file in one go.
Result<Bytes> ReadFile(const std::filesystem::path& file) {
    const Result<std::string> bytes = ReadFileBytes(file);
    if (!bytes) return Result<Bytes>::Failure(bytes.error());
    return Bytes(bytes->begin(), bytes->end());
}

Result<ClipFormat> ReadFormat(const Bytes& bytes, const std::string& where) {
    // Three letters are enough to pick the Ogg branch, as Parse checks the full tag itself. Other
    // content goes to the WAV parser, whose error is then the one reported.
    if (bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g') {
        auto ogg = OggVorbisHeader::Parse(bytes, where);
        if (!ogg) return Result<ClipFormat>::Failure(ogg.error());
        return ogg->format;
    }
    auto wav = WavHeader::Parse(bytes, where);
    if (!wav) return Result<ClipFormat>::Failure(wav.error());
    return wav->format;
}

}  // namespace

AudioClip::AudioClip(std::string name, ClipFormat format, std::unique_ptr<Decoded> decoded)
    : name_(std::move(name)), format_(format), decoded_(std::move(decoded)) {}

Result<std::shared_ptr<AudioClip>> AudioClip::Load(const std::filesystem::path& file) {
    using Loaded = Result<std::shared_ptr<AudioClip>>;
    const std::string where = file.string();
    auto bytes = ReadFile(file);
    if (!bytes) return Loaded::Failure(bytes.error());
    auto format = ReadFormat(*bytes, where);
    if (!format) return Loaded::Failure(format.error());
    auto decoded = AudioBackend::Current().Decode(*bytes, where);
    if (!decoded) return Loaded::Failure(decoded.error());
    return std::make_shared<AudioClip>(file.stem().string(), *format,
                                       std::move(std::move(decoded).value()));
}

double AudioClip::length() const {
    if (format_.frequency <= 0) return 0;
    return static_cast<double>(format_.frames) / format_.frequency;
}

bool AudioClip::EndedAfter(Ticks elapsed) const {
    // Multiplied out to avoid a division: 22050 frames at 44100 Hz end exactly at half of
    // kTicksPerSecond.
    return elapsed * format_.frequency >= format_.frames * kTicksPerSecond;
}

std::int64_t AudioClip::FrameAt(Ticks elapsed, bool loop) const {
    const std::int64_t frame = elapsed * format_.frequency / kTicksPerSecond;
    // An empty clip must leave here, or the modulo below would divide by zero.
    if (format_.frames <= 0) return 0;
    // At 0.75 s into 22050 frames at 44100 Hz, frame 33075 wraps to 11025 when looping and is held
    // at 22050 otherwise.
    return loop ? frame % format_.frames : std::min(frame, format_.frames);
}

}  // namespace crumble
