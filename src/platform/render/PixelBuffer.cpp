/*
 * Moves pictures between SDL surfaces, image files and a tightly packed pixel array. Loading
 * decodes to a surface and goes through FromSurface, which brings it to a single pixel format,
 * while saving wraps the array in a temporary surface.
 */
#include "platform/render/PixelBuffer.h"

#include <SDL_image.h>

#include <cstring>

#include "platform/render/SdlHandles.h"

namespace crumble {

// Negative sizes become 0 before the multiplication, as converting them to size_t would ask for an
// enormous array.
PixelBuffer::PixelBuffer(int width, int height, Rgba8 fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Result<PixelBuffer> PixelBuffer::FromSurface(SDL_Surface* surface) {
    if (!surface) return Result<PixelBuffer>::Failure("no picture");
    // RGBA32 means the bytes r, g, b, a in memory on any byte order, which is the layout of Rgba8
    // and lets rows be copied whole.
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return Result<PixelBuffer>::Failure(SDL_GetError());
    PixelBuffer buffer(rgba->w, rgba->h);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * sizeof(Rgba8);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied singly because a surface may pad them. With width 3 and a pitch of 16,
        // row 2 starts at source byte 32 but at pixel 6 here.
        std::memcpy(buffer.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w),
                    source + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    rowBytes);
    }
    return buffer;
}

Status PixelBuffer::SavePng(const std::filesystem::path& file) const {
    if (empty()) return Status::Failure("nothing to write to " + file.string());
    // SDL only reads the pixels here, so wrapping our buffer without a copy is safe.
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba8*>(data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return Status::Failure(file.string() + ": " + SDL_GetError());
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        return Status::Failure(file.string() + ": " + IMG_GetError());
    }
    return {};
}

Result<PixelBuffer> PixelBuffer::LoadImage(const std::filesystem::path& file) {
    const SurfacePtr surface(IMG_Load(file.c_str()));
    if (!surface) return Result<PixelBuffer>::Failure(file.string() + ": " + IMG_GetError());
    return FromSurface(surface.get());
}

}  // namespace crumble
