#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace crumble {

// A small WAV file built by hand, so each test shows the bytes it reads.
struct WavLayout {
    int channels = 1;
    int frequency = 44100;
    int bits = 16;
    std::int64_t frames = 0;
    int code = 1;                 // 1 PCM, 3 float, 0xFFFE extensible
    int subCode = 1;              // the extensible header's real format
    bool listChunkFirst = false;  // an odd-sized chunk before fmt, padded
};

inline void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}
inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline std::vector<std::uint8_t> WavBytes(const WavLayout& layout) {
    const auto block = static_cast<std::uint32_t>(layout.channels * layout.bits / 8);
    const auto data = static_cast<std::uint32_t>(layout.frames) * block;
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // patched below
    PutTag(out, "WAVE");
    if (layout.listChunkFirst) {
        PutTag(out, "LIST");
        Put32(out, 3);
        PutTag(out, "abc");
        out.push_back(0);  // pad to even
    }
    const bool extensible = layout.code == 0xFFFE;
    PutTag(out, "fmt ");
    Put32(out, extensible ? 40 : 16);
    Put16(out, static_cast<std::uint32_t>(layout.code));
    Put16(out, static_cast<std::uint32_t>(layout.channels));
    Put32(out, static_cast<std::uint32_t>(layout.frequency));
    Put32(out, static_cast<std::uint32_t>(layout.frequency) * block);
    Put16(out, block);
    Put16(out, static_cast<std::uint32_t>(layout.bits));
    if (extensible) {
        Put16(out, 22);
        Put16(out, static_cast<std::uint32_t>(layout.bits));
        Put32(out, 0);
        Put16(out, static_cast<std::uint32_t>(layout.subCode));
        for (int i = 0; i < 14; ++i) out.push_back(0);
    }
    PutTag(out, "data");
    Put32(out, data);
    // A quiet ramp, so a decoder has something real to chew on.
    for (std::uint32_t i = 0; i < data; ++i) out.push_back(static_cast<std::uint8_t>(i % 7));
    const auto riff = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>((riff >> (8 * i)) & 0xFF);
    return out;
}

}  // namespace crumble
