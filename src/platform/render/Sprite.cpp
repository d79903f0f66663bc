/*
 * Loads pictures and turns them into textures at the sizes that drawing asks for. Load reads the
 * sidecar first, then builds a vector sprite from SVG text or a bitmap sprite from pixels; an SVG
 * is only measured at this stage, as a rule from its root tag alone. TextureFor later rasterises
 * or uploads the picture for one renderer and remembers the result in the sprite's own cache.
 * Loading errors travel back in results, while a failed rasterisation in TextureFor is logged and
 * gives null.
 */
#include "platform/render/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/Texture.h"

static_assert(SDL_IMAGE_VERSION_ATLEAST(2, 6, 0), "SVG at a size needs SDL2_image 2.6 or later");

namespace crumble {
namespace {

// The limit is per sprite and counts the textures of every renderer together.
constexpr std::size_t kMaxCachedSizes = 6;
// Longest side of a rasterised SVG, in pixels. Bitmaps are uploaded as they are and not held to
// it.
constexpr int kMaxRasterSide = 4096;

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets the fail bit on this stream but still comes back as an empty string, not
    // as a failure.
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// The value of attribute `name` in the tag, if it is there.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        // A match counts only after white space, so a longer name that ends the same way is passed
        // over: in <svg stroke-width="2" width="128"> the first "width" follows a hyphen and the
        // search goes on to the second.
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (!starts || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside. The result is a view into the tag and lives only as long as that text.
        const std::size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(p + 1, end - p - 1);
    }
    return std::nullopt;
}

// A length in plain pixels ("128" or "128px"); anything else is left to the rasteriser.
std::optional<float> PixelLength(std::string_view text) {
    // strtof needs a terminating zero, which a view into the middle of the tag does not have,
    // hence the copy.
    const std::string value(text);
    char* end = nullptr;
    const float number = std::strtof(value.c_str(), &end);
    if (end == value.c_str() || number <= 0) return std::nullopt;
    const std::string_view unit(end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return number;
}

// Takes the last two of the four numbers and drops the origin: both "0 0 100 50" and "0,0,100,50"
// give 100 x 50. A box without a positive width and height counts as no size.
std::optional<Vector2> ViewBoxSize(std::string_view text) {
    std::string value(text);
    std::replace(value.begin(), value.end(), ',', ' ');
    std::istringstream in(value);
    float x = 0, y = 0, w = 0, h = 0;
    if (!(in >> x >> y >> w >> h) || w <= 0 || h <= 0) return std::nullopt;
    return Vector2{w, h};
}

// The root tag's text, if there is one.
std::optional<std::string_view> RootTag(std::string_view svg) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    // The text starts at "<svg" and leaves out the closing bracket.
    return svg.substr(open, close - open);
}

// The drawing's own size from its root tag, without rasterising it.
std::optional<Vector2> SvgSize(std::string_view tag) {
    const auto width = Attribute(tag, "width");
    const auto height = Attribute(tag, "height");
    const auto w = width ? PixelLength(*width) : std::nullopt;
    const auto h = height ? PixelLength(*height) : std::nullopt;
    // Both lengths must be plain pixels, otherwise the viewBox decides: width="100%" with
    // viewBox="0 0 100 50" gives 100 x 50.
    if (w && h) return Vector2{*w, *h};
    if (const auto box = Attribute(tag, "viewBox")) return ViewBoxSize(*box);
    return std::nullopt;
}

SurfacePtr RasterizeSvg(const std::string& svg, int width, int height) {
    // The stream reads straight from the string's memory, so the string must stay put until the
    // surface is made. The loader does not close the stream; the handle does.
    const RWopsPtr rw(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
    return SurfacePtr(rw ? IMG_LoadSizedSVG_RW(rw.get(), width, height) : nullptr);
}

// The suffix goes after the full name, so gem.svg and gem.png have separate sidecars.
std::string SidecarPath(const std::filesystem::path& file) {
    return file.string() + ".meta.json";
}

Result<SpriteMeta> ReadSidecar(const std::filesystem::path& file) {
    const std::string sidecar = SidecarPath(file);
    // No sidecar means the defaults, but one that is there and cannot be read or parsed fails the
    // whole load.
    if (!std::filesystem::exists(sidecar)) return SpriteMeta{};
    const auto text = ReadFile(sidecar);
    if (!text) return Result<SpriteMeta>::Failure(sidecar + ": cannot be read");
    return SpriteMeta::Parse(*text, sidecar);
}

}  // namespace

// ---------------------------------------------------------------------------

Result<SpriteMeta> SpriteMeta::Parse(std::string_view json, std::string_view where) {
    using R = Result<SpriteMeta>;
    const std::string at(where);
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {  // syntax, or a number out of range
        return R::Failure(at + ": not JSON (" + e.what() + ")");
    }
    if (!root.is_object()) return R::Failure(at + ": must be a JSON object");
    SpriteMeta meta;
    // Fields left out keep their defaults, so {} is valid. An unknown field is an error, which
    // keeps a misspelt name from being ignored.
    for (const auto& [key, value] : root.items()) {
        if (key == "pivot") {
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
                !value[1].is_number()) {
                return R::Failure(at + ": \"pivot\" must be [x, y], fractions of the picture");
            }
            // The pivot may lie outside 0 to 1, which puts it beyond the picture's edge.
            meta.pivot = {value[0].get<float>(), value[1].get<float>()};
        } else if (key == "pixelsPerUnit") {
            // Zero has to be refused because the world size is divided by this value.
            if (!value.is_number() || value.get<float>() <= 0) {
                return R::Failure(at + ": \"pixelsPerUnit\" must be a positive number");
            }
            meta.pixelsPerUnit = value.get<float>();
        } else {
            return R::Failure(at + ": unknown field \"" + key + "\"");
        }
    }
    return meta;
}

// ---------------------------------------------------------------------------

struct Sprite::Cached {
    // The size that was asked for, after clamping. For a bitmap it may differ from the texture's
    // size, and lookups ignore it.
    int width;
    int height;
    std::unique_ptr<Texture> texture;
    std::uint64_t lastUse;
};

Sprite::Sprite(std::string name, SpriteMeta meta) : name_(std::move(name)), meta_(meta) {}
// Defined here because destroying the cache needs the complete Cached and Texture types, which the
// header only declares.
Sprite::~Sprite() = default;

Result<std::shared_ptr<Sprite>> Sprite::Load(const std::filesystem::path& file) {
    using R = Result<std::shared_ptr<Sprite>>;
    const Result<SpriteMeta> meta = ReadSidecar(file);
    if (!meta) return R::Failure(meta.error());
    if (file.extension() == ".svg") {
        auto text = ReadFile(file);
        if (!text) return R::Failure(file.string() + ": cannot be read");
        auto sprite = FromSvg(std::move(*text), file.stem().string(), *meta);
        // FromSvg does not know the file, so its path is put in front of the error here.
        if (!sprite) return R::Failure(file.string() + ": " + sprite.error());
        return sprite;
    }
    auto pixels = PixelBuffer::LoadImage(file);
    if (!pixels) return R::Failure(pixels.error());
    return FromPixels(std::move(pixels).value(), file.stem().string(), *meta);
}

Result<std::shared_ptr<Sprite>> Sprite::FromSvg(std::string svg, std::string name,
                                                SpriteMeta meta) {
    using R = Result<std::shared_ptr<Sprite>>;
    // The tag is a view into svg, so all reading of it has to come before svg is moved into the
    // sprite.
    const auto tag = RootTag(svg);
    std::optional<Vector2> size = tag ? SvgSize(*tag) : std::nullopt;
    // Reached when both attributes exist but are not plain pixels, such as "10mm", and no usable
    // viewBox stood in for them. A size of 0 x 0 asks for the drawing's natural size, at the cost
    // of one full rasterisation.
    if (!size && tag && Attribute(*tag, "width") && Attribute(*tag, "height")) {
        // Units other than pixels: let the rasteriser work the size out once.
        if (const SurfacePtr natural = RasterizeSvg(svg, 0, 0)) {
            size = Vector2{static_cast<float>(natural->w), static_cast<float>(natural->h)};
        }
    }
    if (!size)
        return R::Failure("not an SVG drawing with a size (no <svg> width/height or viewBox)");
    std::shared_ptr<Sprite> sprite(new Sprite(std::move(name), meta));
    sprite->pixelSize_ = *size;
    // The text cannot be empty here, since a root tag was found in it. That matters because
    // isVector tells the two kinds of sprite apart by this string alone.
    sprite->svg_ = std::move(svg);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPixels(PixelBuffer pixels, std::string name, SpriteMeta meta) {
    std::shared_ptr<Sprite> sprite(new Sprite(std::move(name), meta));
    sprite->pixelSize_ = {static_cast<float>(pixels.width()), static_cast<float>(pixels.height())};
    sprite->bitmap_ = std::move(pixels);
    return sprite;
}

// Works without a renderer and leaves the texture cache alone, so each call on an SVG draws it
// again.
Result<PixelBuffer> Sprite::Rasterize(int width, int height) const {
    if (!isVector()) return bitmap_;
    width = std::clamp(width, 1, kMaxRasterSide);
    height = std::clamp(height, 1, kMaxRasterSide);
    const SurfacePtr surface = RasterizeSvg(svg_, width, height);
    if (!surface) {
        return Result<PixelBuffer>::Failure("sprite '" + name_ + "' could not be drawn at " +
                                            std::to_string(width) + "x" + std::to_string(height) +
                                            ": " + IMG_GetError());
    }
    return PixelBuffer::FromSurface(surface.get());
}

Sprite::Cached* Sprite::FindCached(const Renderer& renderer, int width, int height) {
    for (Cached& c : cache_) {
        // The renderer is checked first, so a texture whose renderer is gone never matches. A
        // bitmap then matches at any size, because its one texture serves them all.
        if (c.texture->BelongsTo(renderer) &&
            (!isVector() || (c.width == width && c.height == height))) {
            return &c;
        }
    }
    return nullptr;
}

const Texture* Sprite::TextureFor(Renderer& renderer, int width, int height) {
    // Clamping comes before the lookup so that oversized requests share one entry: 5000 x 5000 and
    // 4500 x 4500 both become 4096 x 4096.
    width = std::clamp(width, 1, kMaxRasterSide);
    height = std::clamp(height, 1, kMaxRasterSide);
    if (Cached* hit = FindCached(renderer, width, height)) {
        // The counter grows with every use, so the lowest lastUse marks the entry left unused the
        // longest.
        hit->lastUse = ++uses_;
        return hit->texture.get();
    }
    std::unique_ptr<Texture> texture;
    if (isVector()) {
        const SurfacePtr surface = RasterizeSvg(svg_, width, height);
        if (!surface) {
            Log::Error("sprite '", name_, "' could not be drawn at ", width, "x", height, ": ",
                       IMG_GetError());
            return nullptr;
        }
        texture = renderer.CreateTexture(surface.get());
    } else {
        texture = renderer.CreateTexture(bitmap_);
    }
    // A failure is not remembered, so the next call tries again.
    if (!texture) return nullptr;
    cache_.push_back({width, height, std::move(texture), ++uses_});
    // The pointer is to the texture itself, not to its cache entry, so it survives Evict moving
    // the entries about. The new entry has the highest lastUse and is not the one dropped. A later
    // call for another size may drop it, so callers should ask again for each draw.
    const Texture* made = cache_.back().texture.get();
    Evict();
    return made;
}

std::size_t Sprite::cachedTextureCount() const {
    return cache_.size();
}

void Sprite::Evict() {
    // Textures of renderers that are gone leave first, so they do not push live sizes out.
    std::erase_if(cache_, [](const Cached& c) { return !c.texture->valid(); });
    while (cache_.size() > kMaxCachedSizes) {
        const auto oldest = std::min_element(
            cache_.begin(), cache_.end(),
            [](const Cached& a, const Cached& b) { return a.lastUse < b.lastUse; });
        cache_.erase(oldest);
    }
}

float Sprite::RasterStep(float scale) {
    if (scale <= 0) return 0;
    // The small subtraction absorbs rounding error: at scale 2 the exponent must stay 2, and a
    // hair above it would round up to 3 and pick about 2.83.
    if (scale > 1) return std::pow(std::sqrt(2.0f), std::ceil(2 * std::log2(scale) - 1e-4f));
    if (scale >= 0.5f) return 1;
    return std::pow(2.0f, std::ceil(std::log2(scale)));
}

}  // namespace crumble
