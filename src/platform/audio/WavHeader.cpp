/*
 * Walks the chunks of a RIFF file until it meets the data chunk, checking that the fmt and data
 * bodies fit in the file before using them. The fmt chunk must come first, because its channel
 * count and sample width give the frame size by which the data is divided. Other chunks are
 * skipped unread, and parsing ends at the first data chunk, so whatever follows it has no effect.
 */
#include "platform/audio/WavHeader.h"

#include <optional>

#include "platform/audio/ByteReader.h"

namespace crumble {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

Result<WavHeader> Fail(const std::string& where, const std::string& what) {
    return Result<WavHeader>::Failure(where + ": " + what);
}

// Reads the fmt chunk's body into `header`; returns an error text, empty when good.
std::string ReadFormat(const ByteReader& in, std::size_t at, std::size_t size, WavHeader& header) {
    if (size < 16) return "fmt chunk is " + std::to_string(size) + " bytes, needs 16";
    std::uint16_t code = in.U16(at);
    if (code == kFormatExtensible) {
        // The real format code is the two bytes at offset 24, so the body must reach at least 26.
        if (size < 26) return "extensible fmt chunk is too short to name its sample format";
        code = in.U16(at + 24);
    }
    const int channels = in.U16(at + 2);
    const std::uint32_t frequency = in.U32(at + 4);
    const int blockAlign = in.U16(at + 12);
    const int bits = in.U16(at + 14);
    if (code == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
        header.encoding = WavHeader::Encoding::Pcm;
    } else if (code == kFormatFloat && (bits == 32 || bits == 64)) {
        header.encoding = WavHeader::Encoding::Float;
    } else {
        return "unsupported sample format " + std::to_string(code) + " with " +
               std::to_string(bits) + " bits";
    }
    if (channels < 1 || channels > 8)
        return "unsupported channel count " + std::to_string(channels);
    // The upper bound also keeps the cast to int below in range.
    if (frequency < 1000 || frequency > 384000) {
        return "unsupported sample rate " + std::to_string(frequency);
    }
    // Stereo at 16 bits needs 2 * 16 / 8 = 4 bytes. The data chunk is later divided by this same
    // product, so a file that declares another block size is refused.
    if (blockAlign != channels * bits / 8) {
        return "block size " + std::to_string(blockAlign) + " does not match " +
               std::to_string(channels) + " channels of " + std::to_string(bits) + " bits";
    }
    header.format.channels = channels;
    header.format.frequency = static_cast<int>(frequency);
    header.bitsPerSample = bits;
    return {};
}

}  // namespace

Result<WavHeader> WavHeader::Parse(std::span<const std::uint8_t> bytes, const std::string& where) {
    const ByteReader in(bytes);
    // The size field at offset 4 is not looked at; the bytes actually held set the limits.
    if (!in.Matches(0, "RIFF") || !in.Matches(8, "WAVE"))
        return Fail(where, "not a RIFF/WAVE file");

    WavHeader header;
    bool haveFormat = false;
    std::size_t at = 12;
    // A chunk opens with a four-byte tag and a four-byte size, so fewer than 8 bytes left end the
    // walk.
    while (in.Has(at, 8)) {
        const std::size_t size = in.U32(at + 4);
        const std::size_t body = at + 8;
        if (in.Matches(at, "fmt ")) {
            if (!in.Has(body, size)) return Fail(where, "truncated inside the fmt chunk");
            if (std::string error = ReadFormat(in, body, size, header); !error.empty()) {
                return Fail(where, error);
            }
            haveFormat = true;
        } else if (in.Matches(at, "data")) {
            if (!haveFormat) return Fail(where, "data chunk comes before any fmt chunk");
            if (!in.Has(body, size)) {
                return Fail(where, "truncated: the data chunk promises " + std::to_string(size) +
                                       " bytes from offset " + std::to_string(body) +
                                       " but the file ends after " + std::to_string(in.size()));
            }
            // ReadFormat lets through no less than one channel of 8 bits, so this is at least 1
            // and the modulo and division below cannot divide by zero.
            const std::size_t frameBytes =
                static_cast<std::size_t>(header.format.channels * header.bitsPerSample / 8);
            if (size % frameBytes != 0) {
                return Fail(where, "data chunk of " + std::to_string(size) +
                                       " bytes is not a whole number of " +
                                       std::to_string(frameBytes) + "-byte frames");
            }
            header.dataOffset = body;
            header.dataBytes = size;
            // With 4-byte frames, 176400 bytes give 44100 frames.
            header.format.frames = static_cast<std::int64_t>(size / frameBytes);
            return header;
        }
        // A 5-byte body at offset 20 puts the next chunk at 26. A skipped chunk whose size runs
        // past the end of the file makes Has fail, which ends the loop.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return Fail(where, haveFormat ? "truncated: no data chunk" : "truncated: no fmt chunk");
}

}  // namespace crumble
