/*
 * Builds tiny Ogg streams in memory and checks what OggVorbisHeader::Parse reads from them:
 * channels and rate from the first page, length from the closing page. Page writes one page,
 * Identification fills the first packet, and Stream joins three pages that the bad cases cut short
 * or leave unclosed. The audio bodies are filler, so the bytes suit a header parser but not a
 * decoder.
 */
#include <gtest/gtest.h>

#include "WavBytes.h"
#include "platform/audio/OggVorbisHeader.h"

namespace crumble {
namespace {

// One Ogg page: the fixed header, a one-segment table and the body.
void Page(std::vector<std::uint8_t>& out, std::uint8_t flags, std::uint64_t granule,
          std::uint32_t serial, const std::vector<std::uint8_t>& body) {
    PutTag(out, "OggS");
    out.push_back(0);
    out.push_back(flags);
    Put32(out, static_cast<std::uint32_t>(granule));
    Put32(out, static_cast<std::uint32_t>(granule >> 32));
    Put32(out, serial);
    Put32(out, 0);  // page number
    Put32(out, 0);  // checksum, not checked
    out.push_back(1);
    // One length byte covers the body, so it must stay below 255 bytes: 255 would mean the packet
    // goes on, and larger sizes would wrap. A page is 28 bytes plus its body.
    out.push_back(static_cast<std::uint8_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<std::uint8_t> Identification(int channels, std::uint32_t rate) {
    std::vector<std::uint8_t> packet{1};
    PutTag(packet, "vorbis");
    Put32(packet, 0);
    packet.push_back(static_cast<std::uint8_t>(channels));
    Put32(packet, rate);
    // The fields above take 16 bytes; zeros fill the packet up to the 30 bytes of a Vorbis
    // identification header.
    packet.resize(30, 0);
    return packet;
}

// A stream of `frames` frames: identification page, an audio page, the closing page.
std::vector<std::uint8_t> Stream(std::uint64_t frames, std::uint8_t lastFlags = 4) {
    std::vector<std::uint8_t> out;
    // Flag 2 opens a stream and flag 4 closes it. With the default flags the pages take 58, 68 and
    // 48 bytes, 174 in all.
    Page(out, 2, 0, 77, Identification(2, 44100));
    Page(out, 0, frames / 2, 77, std::vector<std::uint8_t>(40, 0x55));
    Page(out, lastFlags, frames, 77, std::vector<std::uint8_t>(20, 0x33));
    return out;
}

TEST(AudioOggVorbisHeader, LengthIsTheClosingPagesSampleCount) {
    // The middle page carries 44,100, so taking the count from the wrong page would show.
    const auto header = OggVorbisHeader::Parse(Stream(88201), "Sound/music_menu.ogg");
    ASSERT_TRUE(header) << header.error();
    EXPECT_EQ(header->format.channels, 2);
    EXPECT_EQ(header->format.frequency, 44100);
    EXPECT_EQ(header->format.frames, 88201);
}

TEST(AudioOggVorbisHeader, PagesOfAnotherStreamAfterTheEndAreSkipped) {
    auto bytes = Stream(1000);
    // Serial 12 differs from the stream's 77, so this closing page's 999,999 must not be taken as
    // the length.
    Page(bytes, 4, 999999, 12, {});
    const auto header = OggVorbisHeader::Parse(bytes, "x.ogg");
    ASSERT_TRUE(header) << header.error();
    EXPECT_EQ(header->format.frames, 1000);
}

struct BadOgg {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
};

void PrintTo(const BadOgg& c, std::ostream* out) {
    *out << c.what;
}

class AudioOggVorbisHeaderBad : public ::testing::TestWithParam<BadOgg> {};

TEST_P(AudioOggVorbisHeaderBad, SaysWhatIsWrongAndWhere) {
    const auto header = OggVorbisHeader::Parse(GetParam().bytes, "Sound/cut.ogg");
    ASSERT_FALSE(header);
    EXPECT_EQ(header.error().rfind("Sound/cut.ogg: ", 0), 0u) << header.error();
    EXPECT_NE(header.error().find(GetParam().error), std::string::npos) << header.error();
}

std::vector<std::uint8_t> CutOgg(std::size_t drop) {
    auto bytes = Stream(5000);
    bytes.resize(bytes.size() - drop);
    return bytes;
}

std::vector<std::uint8_t> NotVorbis() {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> opus;
    PutTag(opus, "OpusHead");
    opus.resize(19, 0);
    // The page itself is well formed, so the codec tag is what gets it refused.
    Page(out, 2, 0, 1, opus);
    return out;
}

// Dropping 48 bytes removes exactly the last page, and keeping 40 ends inside the first page of
// 58. The names become test name suffixes, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioOggVorbisHeaderBad,
    ::testing::Values(BadOgg{"cut_inside_last_page", CutOgg(5), "truncated: no end-of-stream page"},
                      BadOgg{"last_page_missing", CutOgg(48), "truncated: no end-of-stream page"},
                      BadOgg{"never_closed", Stream(5000, 0), "truncated: no end-of-stream page"},
                      BadOgg{"cut_in_first_page", CutOgg(Stream(5000).size() - 40),
                             "truncated inside the first Ogg page"},
                      BadOgg{"opus", NotVorbis(), "not Vorbis"},
                      BadOgg{"not_ogg", WavBytes({.frames = 4}), "not an Ogg file"}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace crumble
