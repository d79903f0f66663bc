/*
 * SDL destroys a renderer's textures along with it, so the destructor frees the handle only while
 * the weak reference taken from the renderer at construction has not expired.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include <utility>

#include "platform/render/Renderer.h"

namespace crumble {

Texture::Texture(SDL_Texture* handle, int width, int height, const Renderer& owner,
                 PixelBuffer texels)
    : handle_(handle),
      width_(width),
      height_(height),
      owner_(&owner),
      renderer_(owner.alive_),
      texels_(std::move(texels)) {}

Texture::~Texture() {
    if (valid()) SDL_DestroyTexture(handle_);
}

}  // namespace crumble
