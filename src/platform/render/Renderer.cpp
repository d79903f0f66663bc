#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/TriangleRaster.h"

namespace crumble {
namespace {

thread_local Renderer* g_current = nullptr;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// SDL's software renderer cuts every coordinate down to a whole pixel (towards
// zero), and an upright rectangle's width apart from its left edge. Pictures
// that abut on an edge between pixels then leave a line of background between
// them, and everything sits up to a pixel left of and above where a graphics
// card puts it. So in software every corner goes to its nearest pixel edge
// first, which gives the pixels whose centres a shape covers, as a graphics
// card draws it, and then a little past it so that SDL's cutting lands there.
//
// The nearest pixel edge of a position, in output pixels. Positions go on a
// 1/256-pixel grid first, as a graphics card's do, so that two computations of
// one shared edge that differ in their last bits meet on the same pixel.
long NearestPixelEdge(float position, float scale) {
    return std::lround(std::round(position * scale * 256.0f) / 256.0f);
}

// Where to hand SDL a pixel edge so that cutting towards zero gives it back.
float OnPixelEdge(long pixel) {
    return static_cast<float>(pixel) + (pixel < 0 ? -0.5f : 0.5f);
}

float PlaceCorner(float position, float scale) {
    return OnPixelEdge(NearestPixelEdge(position, scale)) / scale;
}

// An upright span between two pixel edges, as SDL's fast copy and fill take it:
// the far edge a quarter pixel further, so the width SDL takes from the
// difference is not cut short at any scale. False when it covers no pixel.
bool PlaceSpan(long first, long last, float scale, float& low, float& high) {
    if (last <= first) return false;
    low = OnPixelEdge(first) / scale;
    high = (OnPixelEdge(first) + static_cast<float>(last - first) + 0.25f) / scale;
    return true;
}

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

void EnsureImageLibrary() {
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)ready;
}

}  // namespace

struct Renderer::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<RasterCorner> corners;  // the vertices as our own rasteriser takes them
    std::vector<Vertex> pieces;         // triangles cut small for the software renderer
    std::vector<int> indices;
};

namespace {

// SDL's software renderer crashes drawing one large textured triangle (a
// screen-sized one at 1:1), so in software a triangle is halved across its
// longest side until no side is longer than this. It is no smaller because
// that renderer samples each triangle's picture a little short, so every cut
// shows as a step in the picture: meshes of ordinary size stay whole.
constexpr float kLongestSide = 1024;

Renderer::Vertex Midway(const Renderer::Vertex& a, const Renderer::Vertex& b) {
    return {(a.position + b.position) * 0.5f, Color::Lerp(a.color, b.color, 0.5f),
            (a.uv + b.uv) * 0.5f};
}

void CutSmall(std::vector<Renderer::Vertex>& vertices, std::vector<int>& indices, int a, int b,
              int c) {
    const auto side = [&](int from, int to) {
        return Length(vertices[static_cast<std::size_t>(to)].position -
                      vertices[static_cast<std::size_t>(from)].position);
    };
    const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
    const float longest = std::max({ab, bc, ca});
    // (A side of no finite length cannot be halved shorter; SDL refuses it.)
    if (longest <= kLongestSide || !std::isfinite(longest)) {
        indices.insert(indices.end(), {a, b, c});
        return;
    }
    // Turn the triangle so that its longest side runs from a to b, then halve it.
    if (longest == bc) {
        std::tie(a, b, c) = std::tuple{b, c, a};
    } else if (longest == ca) {
        std::tie(a, b, c) = std::tuple{c, a, b};
    }
    const int middle = static_cast<int>(vertices.size());
    vertices.push_back(
        Midway(vertices[static_cast<std::size_t>(a)], vertices[static_cast<std::size_t>(b)]));
    CutSmall(vertices, indices, a, middle, c);
    CutSmall(vertices, indices, middle, b, c);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target, int width, int height,
                   bool software)
    : renderer_(renderer),
      target_(target),
      width_(width),
      height_(height),
      software_(software),
      scratch_(std::make_unique<Scratch>()),
      previous_(g_current) {
    g_current = this;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    alive_.reset();  // textures stop touching SDL before the renderer frees them
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    if (g_current == this) g_current = previous_;
}

Renderer* Renderer::Current() {
    return g_current;
}

Result<std::unique_ptr<Renderer>> Renderer::CreateSoftware(int width, int height) {
    using R = Result<std::unique_ptr<Renderer>>;
    if (width <= 0 || height <= 0) {
        return R::Failure("screen size must be positive, not " + std::to_string(width) + "x" +
                          std::to_string(height));
    }
    EnsureImageLibrary();
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return R::Failure(std::string("no memory for the screen: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        SDL_FreeSurface(target);
        return R::Failure(std::string("no software renderer: ") + SDL_GetError());
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, target, width, height, true));
}

void Renderer::SetVSync(bool on) {
    if (target_) return;
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) {
        Log::Warning("vertical sync stays as it was: ", SDL_GetError());
    }
}

Result<std::unique_ptr<Renderer>> Renderer::CreateForWindow(SDL_Window* window, int logicalWidth,
                                                            int logicalHeight, bool vsync) {
    using R = Result<std::unique_ptr<Renderer>>;
    EnsureImageLibrary();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 flags = static_cast<Uint32>(SDL_RENDERER_ACCELERATED) |
                         (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    bool software = false;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        Log::Warning("no accelerated renderer (", SDL_GetError(), "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!renderer) return R::Failure(std::string("no renderer for the window: ") + SDL_GetError());
    // A renderer asked for by name (SDL_RENDER_DRIVER=software) may be the
    // software one though an accelerated one was asked for.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        software = true;
    }
    SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
    return std::unique_ptr<Renderer>(
        new Renderer(renderer, nullptr, logicalWidth, logicalHeight, software));
}

float Renderer::pixelScale() const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return std::max(0.01f, std::min(sx, sy));
}

void Renderer::BeginFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void Renderer::SetClip(std::optional<Rect> pixels) {
    if (!pixels) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clip_.reset();
        return;
    }
    const int left = static_cast<int>(std::lround(pixels->x));
    const int top = static_cast<int>(std::lround(pixels->y));
    const int right = static_cast<int>(std::lround(pixels->x + pixels->width));
    const int bottom = static_cast<int>(std::lround(pixels->y + pixels->height));
    const SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &rect);
    clip_ = Rect{static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                 static_cast<float>(rect.h)};
}

void Renderer::FillRect(Rect pixels, Color color, Blend blend) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_,
                               blend == Blend::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect rect{pixels.x, pixels.y, pixels.width, pixels.height};
    if (software_) {
        // SDL would also widen a rectangle that covers no pixel to a whole one.
        const float scale = pixelScale();
        float right = 0, bottom = 0;
        const auto edge = [scale](float v) { return NearestPixelEdge(v, scale); };
        if (!PlaceSpan(edge(pixels.x), edge(pixels.x + pixels.width), scale, rect.x, right) ||
            !PlaceSpan(edge(pixels.y), edge(pixels.y + pixels.height), scale, rect.y, bottom)) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
        rect.w = right - rect.x;
        rect.h = bottom - rect.y;
    }
    SDL_RenderFillRectF(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3 || !Accepts(texture)) return;
    if (software_) {
        const auto count = static_cast<int>(vertices.size());
        if (std::any_of(indices.begin(), indices.end(),
                        [count](int i) { return i < 0 || i >= count; })) {
            Log::Error("triangles name a corner they were not given; skipped");
            return;
        }
        if (DrawDirect(texture, vertices, indices)) return;
        // Outputs our rasteriser does not draw into are left to SDL.
        auto& pieces = scratch_->pieces;
        auto& cut = scratch_->indices;
        pieces.assign(vertices.begin(), vertices.end());
        cut.clear();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            CutSmall(pieces, cut, indices[i], indices[i + 1], indices[i + 2]);
        }
        vertices = pieces;
        indices = cut;
    }
    auto& converted = scratch_->vertices;
    converted.resize(vertices.size());
    const float scale = pixelScale();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        SDL_FPoint position{v.position.x, v.position.y};
        if (software_) position = {PlaceCorner(position.x, scale), PlaceCorner(position.y, scale)};
        converted[i] = SDL_Vertex{position, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    Submit(texture, indices);
}

bool Renderer::Accepts(const Texture* texture) const {
    if (!texture || texture->BelongsTo(*this)) return true;
    Log::Error("a texture of another renderer was drawn; skipped");
    return false;
}

void Renderer::Submit(const Texture* texture, std::span<const int> indices) {
    const auto& converted = scratch_->vertices;
    SDL_RenderGeometry(renderer_, texture ? texture->handle_ : nullptr, converted.data(),
                       static_cast<int>(converted.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

namespace {

// Where our own rasteriser draws into a surface of 8 bits a channel in 32-bit
// pixels (any other kind is left to SDL); its clip and placing are set apart.
std::optional<RasterTarget> RasterTargetOf(SDL_Surface* surface) {
    if (!surface || !surface->pixels) return std::nullopt;
    const SDL_PixelFormat& f = *surface->format;
    if (f.BytesPerPixel != 4 || f.Rloss || f.Gloss || f.Bloss || (f.Amask && f.Aloss)) {
        return std::nullopt;
    }
    RasterTarget target;
    target.pixels = static_cast<std::uint8_t*>(surface->pixels);
    target.pitch = surface->pitch;
    target.shiftR = f.Rshift;
    target.shiftG = f.Gshift;
    target.shiftB = f.Bshift;
    target.shiftA = f.Ashift;
    target.hasAlpha = f.Amask != 0;
    target.right = surface->w;
    target.bottom = surface->h;
    return target;
}

// Real pixels from `from` to `from + length` game pixels, cut to whole pixels
// as SDL cuts its clip rectangles, within low..high.
void Limit(float offset, float scale, float from, float length, int& low, int& high) {
    const int first =
        static_cast<int>(std::lround(offset)) + static_cast<int>(std::floor(from * scale));
    const int last = first + static_cast<int>(std::floor(length * scale));
    low = std::max(low, first);
    high = std::min(high, last);
}

RasterBlend RasterBlendOf(SDL_BlendMode mode) {
    return mode == SDL_BLENDMODE_NONE ? RasterBlend::Replace : RasterBlend::Alpha;
}

}  // namespace

SDL_Surface* Renderer::OutputSurface() const {
    if (target_) return target_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

std::optional<RasterTarget> Renderer::DirectTarget(SDL_Surface* surface) const {
    std::optional<RasterTarget> target = RasterTargetOf(surface);
    if (!target) return std::nullopt;
    // The game's pixels sit in the renderer's viewport (the letterbox of a
    // window), scaled to the output's real pixels.
    SDL_RenderGetScale(renderer_, &target->scale.x, &target->scale.y);
    if (!target_) {
        int x = 0, y = 0, windowWidth = 1, windowHeight = 1;
        SDL_RenderLogicalToWindow(renderer_, 0, 0, &x, &y);
        SDL_GetWindowSize(SDL_RenderGetWindow(renderer_), &windowWidth, &windowHeight);
        target->offset = {static_cast<float>(x) * static_cast<float>(surface->w) /
                              static_cast<float>(std::max(1, windowWidth)),
                          static_cast<float>(y) * static_cast<float>(surface->h) /
                              static_cast<float>(std::max(1, windowHeight))};
    }
    const Vector2 o = target->offset, k = target->scale;
    Limit(o.x, k.x, 0, static_cast<float>(width_), target->left, target->right);
    Limit(o.y, k.y, 0, static_cast<float>(height_), target->top, target->bottom);
    if (clip_) {
        Limit(o.x, k.x, clip_->x, clip_->width, target->left, target->right);
        Limit(o.y, k.y, clip_->y, clip_->height, target->top, target->bottom);
    }
    return target;
}

bool Renderer::DrawDirect(const Texture* texture, std::span<const Vertex> vertices,
                          std::span<const int> indices) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (texture) {
        SDL_GetTextureBlendMode(texture->handle_, &mode);
    } else {
        SDL_GetRenderDrawBlendMode(renderer_, &mode);
    }
    if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE) return false;
    if (texture && texture->texels_.empty()) return false;
    // What SDL has queued lands first, so the order of drawing holds.
    SDL_RenderFlush(renderer_);
    SDL_Surface* surface = OutputSurface();
    if (!surface) return false;
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) return false;
    const struct Unlock {
        SDL_Surface* surface;
        bool locked;
        ~Unlock() {
            if (locked) SDL_UnlockSurface(surface);
        }
    } unlock{surface, locked};
    const std::optional<RasterTarget> target = DirectTarget(surface);
    if (!target) return false;
    auto& corners = scratch_->corners;
    corners.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const SDL_Color c = ToSdl(vertices[i].color);
        corners[i] = {vertices[i].position, Rgba8{c.r, c.g, c.b, c.a}, vertices[i].uv};
    }
    const TriangleRaster raster(*target, texture ? &texture->texels_ : nullptr,
                                RasterBlendOf(mode));
    bool whole = true;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        whole = raster.Draw(corners[static_cast<std::size_t>(indices[i])],
                            corners[static_cast<std::size_t>(indices[i + 1])],
                            corners[static_cast<std::size_t>(indices[i + 2])]) &&
                whole;
    }
    if (!whole) Log::Error("a triangle reaching millions of pixels off the screen was skipped");
    return true;
}

void Renderer::DrawQuad(const Texture* texture, const Vertex (&corners)[4]) {
    const float rise = std::abs(corners[1].position.y - corners[0].position.y);
    const float run = std::abs(corners[1].position.x - corners[0].position.x);
    if (rise < 0.01f * std::max(run, 1.0f)) {
        DrawUpright(texture, corners);
        return;
    }
    Vertex fan[5] = {corners[0], corners[1], corners[2], corners[3], {}};
    fan[4].position = (corners[0].position + corners[2].position) * 0.5f;
    fan[4].uv = (corners[0].uv + corners[2].uv) * 0.5f;
    fan[4].color = Color::Lerp(corners[0].color, corners[2].color, 0.5f);
    static constexpr int kFan[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    DrawTriangles(texture, fan, kFan);
}

// The software renderer copies a rectangle fast only when its corners come
// top-left, top-right, bottom-right, bottom-left on the screen; any other
// order is drawn through its much slower flipping path. Sprites list their
// corners from the bottom-left of the world, so they are put in that order here.
void Renderer::DrawUpright(const Texture* texture, const Vertex (&corners)[4]) {
    int first = 0;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = corners[i].position, best = corners[first].position;
        if (p.x + p.y < best.x + best.y) first = i;
    }
    // Clockwise on the screen, the corner after the top-left one lies to its right.
    const Vector2 next = corners[(first + 1) % 4].position;
    const Vector2 start = corners[first].position;
    const int step = std::abs(next.y - start.y) <= std::abs(next.x - start.x) ? 1 : 3;
    Vertex ordered[4];
    for (int i = 0; i < 4; ++i) ordered[i] = corners[(first + step * i) % 4];
    static constexpr int kTwoTriangles[6] = {0, 1, 2, 2, 3, 0};
    const float scale = pixelScale();
    long x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = NearestPixelEdge(ordered[i].position.x, scale);
        y[i] = NearestPixelEdge(ordered[i].position.y, scale);
    }
    // On whole pixels it is a rectangle, or it is drawn as the two triangles
    // it is (which meet their neighbours' corners on the same pixels).
    if (!software_ || y[0] != y[1] || y[2] != y[3] || x[0] != x[3] || x[1] != x[2]) {
        DrawTriangles(texture, ordered, kTwoTriangles);
        return;
    }
    if (!Accepts(texture)) return;
    float left = 0, right = 0, top = 0, bottom = 0;
    if (!PlaceSpan(x[0], x[1], scale, left, right) || !PlaceSpan(y[0], y[3], scale, top, bottom)) {
        return;
    }
    const SDL_FPoint placed[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    auto& converted = scratch_->vertices;
    converted.resize(4);
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = ordered[i];
        converted[i] = SDL_Vertex{placed[i], ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    Submit(texture, kTwoTriangles);
}

void Renderer::Present() {
    SDL_RenderPresent(renderer_);
}

std::unique_ptr<Texture> Renderer::CreateTexture(const PixelBuffer& pixels) {
    if (pixels.empty()) return nullptr;
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba8*>(pixels.data()), pixels.width(), pixels.height(), 32, pixels.width() * 4,
        SDL_PIXELFORMAT_RGBA32));
    return CreateTexture(surface.get());
}

std::unique_ptr<Texture> Renderer::CreateTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!handle) {
        Log::Error("could not make a ", surface->w, "x", surface->h, " texture: ", SDL_GetError());
        return nullptr;
    }
    PixelBuffer texels;
    if (software_) {
        auto copy = PixelBuffer::FromSurface(surface);
        if (!copy.ok()) {
            Log::Error("could not keep the pixels of a ", surface->w, "x", surface->h,
                       " texture: ", copy.error());
            SDL_DestroyTexture(handle);
            return nullptr;
        }
        texels = std::move(copy).value();
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    // Software copies of unscaled pictures take a fast path only when not filtered;
    // pictures are rasterised at the size they are drawn, so nothing is lost.
    SDL_SetTextureScaleMode(handle, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return std::unique_ptr<Texture>(
        new Texture(handle, surface->w, surface->h, *this, std::move(texels)));
}

Result<PixelBuffer> Renderer::ReadPixels() const {
    // In a window the logical size is lifted for the read, so the picture is
    // the whole output at its real size, letterbox included.
    if (!target_) SDL_RenderSetLogicalSize(renderer_, 0, 0);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Result<PixelBuffer> result = Result<PixelBuffer>::Failure("no output to read");
    if (w > 0 && h > 0) {
        PixelBuffer pixels(w, h);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                 w * 4) == 0) {
            result = std::move(pixels);
        } else {
            result = Result<PixelBuffer>::Failure(std::string("could not read the screen: ") +
                                                  SDL_GetError());
        }
    }
    if (!target_) SDL_RenderSetLogicalSize(renderer_, width_, height_);
    return result;
}

}  // namespace crumble
