/*
 * Builds a whole WAV image in memory, then puts it on disk. Encode lays out a 44-byte header and
 * the samples through the small append helpers. Write takes finished bytes and knows nothing of
 * the format.
 */
#include "tools/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>
#include <system_error>

namespace crumble::synth {
namespace {

void Tag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (const char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

// Low byte first, as RIFF needs: 0x1234 goes out as 34 12. Bits above the lower 16 are dropped.
void U16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void U32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    U16(out, value & 0xFFFF);
    U16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> WavWriter::Encode(std::span<const float> samples, int sampleRate) {
    constexpr std::uint32_t kChannels = 1, kBytes = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytes);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    Tag(out, "RIFF");
    // Counts what follows this field: 36 more header bytes plus the data, so 100 samples give 236.
    U32(out, 36 + dataBytes);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    U32(out, 16);
    U16(out, 1);  // PCM
    U16(out, kChannels);
    U32(out, rate);
    U32(out, rate * kChannels * kBytes);
    U16(out, kChannels * kBytes);
    U16(out, 16);
    Tag(out, "data");
    U32(out, dataBytes);
    for (const float s : samples) {
        // Clamping before scaling keeps the value within -32767 .. 32767, so the 16-bit cast
        // cannot wrap; 0.5 becomes 16384.
        const long value = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        U16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return out;
}

Status WavWriter::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) return Status::Failure(file.parent_path().string() + ": " + error.message());
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Pushes out buffered bytes so the check below sees a late failure as well as a failed
        // open.
        out.flush();
        if (!out) return Status::Failure(temporary.string() + ": cannot write");
    }
    // The stream's scope has ended, so the file is closed before it is renamed.
    std::filesystem::rename(temporary, file, error);
    if (error) return Status::Failure(file.string() + ": " + error.message());
    return {};
}

}  // namespace crumble::synth
