/*
 * Feeds hand-built WAV bytes to WavHeader::Parse, first layouts it must accept, then damaged ones
 * it must refuse. The good cases compare the result with the layout the bytes were made from. The
 * bad ones often start from kGood, shortened with Cut or altered with Patch16, and look for the
 * path at the start of the error and a telling phrase in it.
 */
#include <gtest/gtest.h>

#include "WavBytes.h"
#include "platform/audio/WavHeader.h"

namespace crumble {
namespace {

struct GoodCase {
    const char* what;
    WavLayout layout;
    WavHeader::Encoding encoding;
};

void PrintTo(const GoodCase& c, std::ostream* out) {
    *out << c.what;
}

class AudioWavHeaderGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(AudioWavHeaderGood, ReadsFormatAndExactFrameCount) {
    const GoodCase& c = GetParam();
    const auto bytes = WavBytes(c.layout);
    const auto header = WavHeader::Parse(bytes, "Sound/x.wav");
    ASSERT_TRUE(header) << header.error();
    EXPECT_EQ(header->format.channels, c.layout.channels);
    EXPECT_EQ(header->format.frequency, c.layout.frequency);
    EXPECT_EQ(header->format.frames, c.layout.frames);
    EXPECT_EQ(header->bitsPerSample, c.layout.bits);
    EXPECT_EQ(header->encoding, c.encoding);
    // WavBytes puts the data chunk last, so offset plus size must land exactly on the end of the
    // file.
    EXPECT_EQ(header->dataOffset + header->dataBytes, bytes.size());
}

// The odd chunk's content ends at byte 23 and is padded, so a parser that forgets the pad misses
// fmt at 24. The extensible case takes its encoding from the inner format code, not from 0xFFFE.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioWavHeaderGood,
    ::testing::Values(
        GoodCase{"mono16", {.frames = 22050}, WavHeader::Encoding::Pcm},
        GoodCase{
            "stereo24_after_odd_chunk",
            {.channels = 2, .frequency = 48000, .bits = 24, .frames = 4801, .listChunkFirst = true},
            WavHeader::Encoding::Pcm},
        GoodCase{"float32",
                 {.frequency = 22050, .bits = 32, .frames = 3, .code = 3},
                 WavHeader::Encoding::Float},
        GoodCase{"extensible_pcm",
                 {.channels = 2, .bits = 16, .frames = 100, .code = 0xFFFE, .subCode = 1},
                 WavHeader::Encoding::Pcm},
        GoodCase{"empty", {.frames = 0}, WavHeader::Encoding::Pcm}),
    [](const auto& test) { return std::string(test.param.what); });

struct BadCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.what;
}

// The bytes come in by value, so kGood stays whole for the other cases.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> Patch16(std::vector<std::uint8_t> bytes, std::size_t at,
                                  std::uint16_t v) {
    // Low byte first, as WAV stores its numbers; at + 1 must lie inside the file.
    bytes[at] = static_cast<std::uint8_t>(v & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    return bytes;
}

// Data before fmt: the file's chunks swapped.
std::vector<std::uint8_t> DataFirst() {
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // 12 counts WAVE and the 8-byte data header. The file stops there, so the error must come from
    // meeting data too early, not from running out of chunks.
    Put32(out, 12);
    PutTag(out, "WAVE");
    PutTag(out, "data");
    Put32(out, 0);
    return out;
}

class AudioWavHeaderBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(AudioWavHeaderBad, SaysWhatIsWrongAndWhere) {
    const BadCase& c = GetParam();
    const auto header = WavHeader::Parse(c.bytes, "Sound/broken.wav");
    ASSERT_FALSE(header);
    EXPECT_EQ(header.error().rfind("Sound/broken.wav: ", 0), 0u) << header.error();
    EXPECT_NE(header.error().find(c.error), std::string::npos) << header.error();
}

const auto kGood = WavBytes({.frames = 22050});  // fmt at 12, data header at 36, samples at 44

// Offsets 20, 22 and 32 hold the format code, channel count and block size, and 40 the low half of
// the data size. Cutting at 1,000 leaves 956 sample bytes; cutting at 24 leaves 4 of the 16 fmt
// bytes. In half_frame, 6 bytes make one and a half stereo frames of 4.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioWavHeaderBad,
    ::testing::Values(BadCase{"cut_in_samples", Cut(kGood, 1000),
                              "truncated: the data chunk promises 44100 bytes"},
                      BadCase{"cut_in_fmt", Cut(kGood, 24), "truncated inside the fmt chunk"},
                      BadCase{"cut_before_data", Cut(kGood, 36), "truncated: no data chunk"},
                      BadCase{"only_riff", Cut(kGood, 12), "truncated: no fmt chunk"},
                      BadCase{"not_wave",
                              std::vector<std::uint8_t>{'O', 'g', 'g', 'x', 0, 0, 0, 0, 'W', 'A'},
                              "not a RIFF/WAVE file"},
                      BadCase{"empty", {}, "not a RIFF/WAVE file"},
                      BadCase{"adpcm", Patch16(kGood, 20, 2), "unsupported sample format 2"},
                      BadCase{"no_channels", Patch16(kGood, 22, 0), "unsupported channel count 0"},
                      BadCase{"wrong_block", Patch16(kGood, 32, 3), "block size 3 does not match"},
                      BadCase{"half_frame", Patch16(WavBytes({.channels = 2, .frames = 2}), 40, 6),
                              "data chunk of 6 bytes is not a whole number of 4-byte frames"},
                      BadCase{"data_first", DataFirst(), "data chunk comes before any fmt chunk"}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace crumble
