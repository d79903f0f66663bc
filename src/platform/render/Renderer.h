#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace crumble {

struct RasterTarget;

// The drawing backend: SDL's 2D renderer, accelerated in a window, or in
// software into a surface in memory for headless runs and screenshots.
//
// Coordinates are the game's screen pixels (720x1280 unless set otherwise),
// from the top-left corner; a window scales them to its real size with
// letterboxing. Everything above this class draws through the small set of
// primitives below: textured triangles with colours, and filled rectangles.
// The renderer is the current one from construction to destruction.
class Renderer {
public:
    struct Vertex {
        Vector2 position;  // screen pixels from the top-left
        Color color;       // multiplies the texture (or is the colour without one)
        Vector2 uv;        // 0..1 across the texture, from its top-left
    };
    enum class Blend { Alpha, Replace };

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Headless: draws into a picture of width x height in memory.
    static Result<std::unique_ptr<Renderer>> CreateSoftware(int width, int height);
    // Draws into a window at logicalWidth x logicalHeight game pixels,
    // letterboxed to keep that aspect. Falls back to software drawing when
    // the window has no accelerated renderer.
    static Result<std::unique_ptr<Renderer>> CreateForWindow(SDL_Window* window, int logicalWidth,
                                                             int logicalHeight, bool vsync);
    static Renderer* Current();

    // --- size ---
    int width() const { return width_; }
    int height() const { return height_; }
    // Real pixels per game pixel (above 1 on a large or high-density window);
    // pictures are rasterised at this density so they stay sharp.
    float pixelScale() const;
    bool software() const { return software_; }
    // A window's presenting waits for the display's refresh while on; a
    // picture in memory has no display to wait for and ignores it.
    void SetVSync(bool on);

    // --- drawing ---
    // Starts a frame: the whole output black, no clipping.
    void BeginFrame();
    // Limits drawing to a rectangle of screen pixels; nullopt lifts the limit.
    void SetClip(std::optional<Rect> pixels);
    void FillRect(Rect pixels, Color color, Blend blend = Blend::Alpha);
    // Triangles from `indices` into `vertices` (three per triangle); no
    // texture draws plain colours. A texture of another renderer draws nothing.
    // In software the triangles are drawn by our own rasteriser, as a graphics
    // card draws them (SDL's samples turned and split pictures up to two
    // texels off, and leaves steps along shared edges).
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices);
    // A quad, corners in order around it (0-1-2-3) either way. Upright quads
    // take the software renderer's fast copy; turned ones are drawn as a fan
    // of triangles around their centre.
    void DrawQuad(const Texture* texture, const Vertex (&corners)[4]);
    void Present();

    // --- pictures ---
    std::unique_ptr<Texture> CreateTexture(const PixelBuffer& pixels);
    std::unique_ptr<Texture> CreateTexture(SDL_Surface* surface);
    // What has been drawn so far this frame, at the output's real size.
    Result<PixelBuffer> ReadPixels() const;

private:
    friend class Texture;
    void DrawUpright(const Texture* texture, const Vertex (&corners)[4]);
    // False (logged) for a texture of another renderer.
    bool Accepts(const Texture* texture) const;
    // Draws the triangles of the vertices converted into the scratch buffer.
    void Submit(const Texture* texture, std::span<const int> indices);
    // Software only: draws the triangles straight into the output's pixels.
    // False when the output or the blend mode is one it does not draw.
    bool DrawDirect(const Texture* texture, std::span<const Vertex> vertices,
                    std::span<const int> indices);
    // Software only: the surface SDL draws into (the headless picture or the
    // window's), or null.
    SDL_Surface* OutputSurface() const;
    // Where in the surface the game's pixels and the clip lie; nullopt for a
    // surface of a kind our rasteriser does not draw into.
    std::optional<RasterTarget> DirectTarget(SDL_Surface* surface) const;
    Renderer(SDL_Renderer* renderer, SDL_Surface* target, int width, int height, bool software);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;  // the headless picture; null in a window
    int width_;
    int height_;
    bool software_;
    std::optional<Rect> clip_;  // the screen pixels drawing is limited to, as set
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;  // vertex conversion buffer, reused every call
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);  // textures watch this
    Renderer* previous_;
};

}  // namespace crumble
