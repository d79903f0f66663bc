#pragma once

#include <memory>

#include "platform/render/PixelBuffer.h"

struct SDL_Texture;

namespace crumble {

class Renderer;

// A picture uploaded to one renderer. It lives no longer than that renderer:
// once the renderer is gone the texture reads as invalid and frees nothing
// (the renderer took its pixels with it).
class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool valid() const { return !renderer_.expired(); }
    bool BelongsTo(const Renderer& renderer) const { return valid() && owner_ == &renderer; }

private:
    friend class Renderer;
    Texture(SDL_Texture* handle, int width, int height, const Renderer& owner, PixelBuffer texels);

    SDL_Texture* handle_;
    int width_;
    int height_;
    const Renderer* owner_;
    std::weak_ptr<char> renderer_;  // expires with the renderer
    // A software renderer's own copy of the pixels, which it draws turned and
    // split pictures from itself; empty for a graphics card's textures.
    PixelBuffer texels_;
};

}  // namespace crumble
