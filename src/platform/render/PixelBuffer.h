#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Result.h"

struct SDL_Surface;

namespace crumble {

// One pixel, 8 bits a channel, straight alpha.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

// A picture in memory: rows from the top, pixels from the left. Captures of the
// screen and decoded images come as one of these.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // (x, y) must lie inside the picture.
    Rgba8 At(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, Rgba8 pixel) { pixels_[Index(x, y)] = pixel; }
    const Rgba8* data() const { return pixels_.data(); }
    Rgba8* data() { return pixels_.data(); }

    Status SavePng(const std::filesystem::path& file) const;
    static Result<PixelBuffer> LoadImage(const std::filesystem::path& file);

    // Copies any SDL surface, whatever its pixel format.
    static Result<PixelBuffer> FromSurface(SDL_Surface* surface);

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace crumble
