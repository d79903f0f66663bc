/*
 * Takes channels and rate from the identification packet on the first page, then searches
 * backwards from the end of the file for the stream's last whole page, whose 64-bit position gives
 * the length. The search relies on the first page having been found whole, and no audio is
 * decoded.
 */
#include "platform/audio/OggVorbisHeader.h"

#include "platform/audio/ByteReader.h"

namespace crumble {
namespace {

constexpr std::size_t kPageHeader = 27;  // fixed part, before the segment table
constexpr std::uint8_t kEndOfStream = 0x04;

Result<OggVorbisHeader> Fail(const std::string& where, const std::string& what) {
    return Result<OggVorbisHeader>::Failure(where + ": " + what);
}

// Bytes from a page's start to its end, or 0 when the page does not fit in the file.
std::size_t PageSize(const ByteReader& in, std::size_t at) {
    if (!in.Has(at, kPageHeader)) return 0;
    // Byte 26 counts the table's entries and each entry is a segment's length: one entry of 30
    // gives 27 + 1 + 30 = 58 bytes. The table must fit in the file before it is summed.
    const std::size_t segments = in.U8(at + 26);
    if (!in.Has(at + kPageHeader, segments)) return 0;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += in.U8(at + kPageHeader + i);
    const std::size_t size = kPageHeader + segments + body;
    return in.Has(at, size) ? size : 0;
}

}  // namespace

Result<OggVorbisHeader> OggVorbisHeader::Parse(std::span<const std::uint8_t> bytes,
                                               const std::string& where) {
    const ByteReader in(bytes);
    if (!in.Matches(0, "OggS")) return Fail(where, "not an Ogg file");
    const std::size_t first = PageSize(in, 0);
    if (first == 0) return Fail(where, "truncated inside the first Ogg page");
    const std::size_t packet = kPageHeader + in.U8(26);
    if (!in.Has(packet, 16) || in.U8(packet) != 1 || !in.Matches(packet + 1, "vorbis")) {
        return Fail(where, "the Ogg stream is not Vorbis");
    }
    OggVorbisHeader header;
    header.format.channels = in.U8(packet + 11);
    // A rate too large for int turns negative here and fails the check below.
    header.format.frequency = static_cast<int>(in.U32(packet + 12));
    if (header.format.channels < 1 || header.format.frequency < 1000) {
        return Fail(where, "bad Vorbis identification header");
    }
    const std::uint32_t serial = in.U32(14);

    // The last whole page of this stream must close it; anything else is a cut-off file.
    for (std::size_t at = in.size() - kPageHeader + 1; at-- > 0;) {
        // The search starts at size - 27, the last offset where a fixed header fits, and goes down
        // to 0, so a single page can be both first and last. The tag may also turn up inside audio
        // data, hence the tests of serial and page size.
        if (!in.Matches(at, "OggS") || in.U32(at + 14) != serial) continue;
        if (PageSize(in, at) == 0) continue;
        if ((in.U8(at + 5) & kEndOfStream) == 0) break;
        header.format.frames = static_cast<std::int64_t>(in.U64(at + 6));
        if (header.format.frames < 0) return Fail(where, "bad sample count on the last Ogg page");
        return header;
    }
    return Fail(where, "truncated: no end-of-stream page");
}

}  // namespace crumble
