#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace crumble {

// Little-endian fields of a file held in memory. Callers check `Has` before
// reading, so a short file is reported by the format reader, never read past.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    bool Matches(std::size_t offset, std::string_view tag) const {
        if (!Has(offset, tag.size())) return false;
        for (std::size_t i = 0; i < tag.size(); ++i) {
            if (bytes_[offset + i] != static_cast<std::uint8_t>(tag[i])) return false;
        }
        return true;
    }
    std::uint8_t U8(std::size_t offset) const { return bytes_[offset]; }
    std::uint16_t U16(std::size_t offset) const {
        return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    std::uint32_t U32(std::size_t offset) const {
        return static_cast<std::uint32_t>(U16(offset)) |
               (static_cast<std::uint32_t>(U16(offset + 2)) << 16);
    }
    std::uint64_t U64(std::size_t offset) const {
        return static_cast<std::uint64_t>(U32(offset)) |
               (static_cast<std::uint64_t>(U32(offset + 4)) << 32);
    }

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace crumble
