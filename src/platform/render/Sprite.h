#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/render/PixelBuffer.h"

namespace crumble {

class Renderer;
class Texture;

// How a picture sits in the world: the optional sidecar "<file>.meta.json",
// {"pivot": [0.5, 0.5], "pixelsPerUnit": 64}.
struct SpriteMeta {
    Vector2 pivot{0.5f, 0.5f};  // fractions of the picture, from its bottom-left
    float pixelsPerUnit = 64;   // a 128 px piece is 2 world units: one cell

    // A malformed sidecar is an error naming `where` and the field: loads of
    // sprites may run off the main thread, so the problem travels back in the
    // result rather than in the log.
    static Result<SpriteMeta> Parse(std::string_view json, std::string_view where);
};

// A picture to draw: an SVG drawing, rasterised at the size the screen needs,
// or a bitmap (PNG). Its world size is its pixel size over pixels-per-unit.
// Loading reads the file only, so it may run off the main thread; textures
// are made on the main thread when the sprite is first drawn at a size.
class Sprite {
public:
    // How much larger or smaller than its base size a sprite is rasterised when
    // it is drawn scaled: sizes step by half octaves going up and by octaves
    // going down, so a scale animation reuses a few pictures instead of drawing
    // a new one every frame. Scale 1 is exact, the software renderer's fast path.
    static float RasterStep(float scale);

    static Result<std::shared_ptr<Sprite>> Load(const std::filesystem::path& file);
    static Result<std::shared_ptr<Sprite>> FromSvg(std::string svg, std::string name,
                                                   SpriteMeta meta = {});
    static std::shared_ptr<Sprite> FromPixels(PixelBuffer pixels, std::string name,
                                              SpriteMeta meta = {});
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return name_; }
    bool isVector() const { return !svg_.empty(); }
    // The picture's own size in pixels (an SVG's width and height).
    Vector2 pixelSize() const { return pixelSize_; }
    Vector2 pivot() const { return meta_.pivot; }
    float pixelsPerUnit() const { return meta_.pixelsPerUnit; }
    Vector2 worldSize() const { return pixelSize_ / meta_.pixelsPerUnit; }

    // The picture drawn at width x height pixels (an SVG keeps its shape and
    // fits inside); a bitmap comes as it is.
    Result<PixelBuffer> Rasterize(int width, int height) const;
    // A texture of the picture at width x height on this renderer. Each size
    // is drawn once and kept while it is in use; the least recently used
    // sizes go when too many pile up. Bitmaps have the one size.
    const Texture* TextureFor(Renderer& renderer, int width, int height);
    std::size_t cachedTextureCount() const;

private:
    struct Cached;
    Sprite(std::string name, SpriteMeta meta);
    Cached* FindCached(const Renderer& renderer, int width, int height);
    void Evict();

    std::string name_;
    SpriteMeta meta_;
    Vector2 pixelSize_;
    std::string svg_;     // the drawing, for vector sprites
    PixelBuffer bitmap_;  // the pixels, for bitmaps
    std::vector<Cached> cache_;
    std::uint64_t uses_ = 0;
};

}  // namespace crumble
