/*
 * Draws the screen again through a grid that bends where the picture is read. Draw captures what
 * is on the screen, asks Displace for the reading point of each grid corner, and sends the corners
 * to the renderer as triangles. The corners themselves stay in place; only their texture positions
 * move, so the picture still fills the viewport.
 */
#include "platform/anim/RippleEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/ScreenCapture.h"
#include "platform/core/Log.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Renderer.h"
#include "platform/time/Clock.h"

namespace crumble {

// Displace reads these values through Float and Vector, which do not check the name, so each name
// it uses must be declared here.
RippleEffect::RippleEffect() {
    DeclareFloat("_distanceFactor", 60);
    DeclareFloat("_timeFactor", -30);
    DeclareFloat("_totalFactor", 1);
    DeclareFloat("_waveWidth", 0.3f);
    DeclareFloat("_curWaveDis", 0);
    DeclareVector("_startPos", {0.5f, 0.5f, 0, 0});
}

void RippleEffect::SetGrid(int columns, int rows) {
    // Draw divides by both counts, so neither may be zero. A bad pair is refused whole and the old
    // grid stays.
    if (columns < 1 || rows < 1) {
        Log::Error("ripple on '", name(), "': a grid of ", columns, " x ", rows,
                   " cells is empty; keeping ", columns_, " x ", rows_);
        return;
    }
    columns_ = columns;
    rows_ = rows;
}

Vector2 RippleEffect::Displace(Vector2 uv, float aspect, double seconds) const {
    const Vector4 centre = Vector("_startPos");
    Vector2 towards{centre[0] - uv.x, centre[1] - uv.y};
    towards.x *= aspect;
    const float distance = towards.magnitude();
    const float width = Float("_waveWidth");
    // Both are divisors below. At the centre itself there is also no direction to push in.
    if (distance <= 0 || width <= 0) return uv;
    const float wave = static_cast<float>(
        std::sin(distance * Float("_distanceFactor") + seconds * Float("_timeFactor")));
    // Full strength on the ring's radius, fading evenly to nothing at its half width. With a
    // radius of 0.5 and a width of 0.3, a distance of 0.4 gives (0.3 - 0.1) / 0.3, about 0.67, and
    // a distance of 0.8 gives 0.
    const float ring =
        std::clamp(width - std::abs(Float("_curWaveDis") - distance), 0.0f, 1.0f) / width;
    const float push = wave * Float("_totalFactor") * 0.01f * ring;
    return uv + towards / distance * push;
}

void RippleEffect::Draw(const DrawContext& context) {
    Renderer& renderer = context.renderer();
    // Taken before anything is drawn here, since the grid covers the very pixels it reads. If it
    // fails, the screen stays as it was.
    Result<ScreenCapture> capture = ScreenCapture::Take(renderer);
    if (!capture) {
        Log::Error("ripple on '", name(), "' cannot read the screen: ", capture.error());
        return;
    }
    const Rect view = ViewportPixels(context.camera(), renderer);
    if (view.width <= 0 || view.height <= 0) return;
    const float aspect = view.width / view.height;
    const double seconds = TicksToSeconds(Clock::Current().time());

    std::vector<Renderer::Vertex> vertices;
    // Corners outnumber cells by one each way: 36 x 64 cells need 37 x 65 = 2405 vertices.
    vertices.reserve(static_cast<std::size_t>((columns_ + 1) * (rows_ + 1)));
    for (int row = 0; row <= rows_; ++row) {
        for (int column = 0; column <= columns_; ++column) {
            const Vector2 pixel{view.x + view.width * static_cast<float>(column) / columns_,
                                view.y + view.height * static_cast<float>(row) / rows_};
            // The ripple's rule works in fractions of the viewport with y up.
            const Vector2 uv{(pixel.x - view.x) / view.width, 1 - (pixel.y - view.y) / view.height};
            const Vector2 moved = Displace(uv, aspect, seconds);
            // The clamp repeats the viewport's edge where the push would read outside it, and y is
            // turned back to run from the top.
            const Vector2 source{view.x + std::clamp(moved.x, 0.0f, 1.0f) * view.width,
                                 view.y + (1 - std::clamp(moved.y, 0.0f, 1.0f)) * view.height};
            vertices.push_back({pixel, Color::white(), capture->UvOf(source)});
        }
    }
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(columns_ * rows_ * 6));
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            // Vertices lie row by row, columns_ + 1 to a row. With 36 columns, the first cell of
            // row 1 has its top left at 37 and its bottom left at 74.
            const int topLeft = row * (columns_ + 1) + column;
            const int bottomLeft = topLeft + columns_ + 1;
            indices.insert(indices.end(), {topLeft, topLeft + 1, bottomLeft + 1, bottomLeft + 1,
                                           bottomLeft, topLeft});
        }
    }
    renderer.DrawTriangles(capture->texture(), vertices, indices);
}

}  // namespace crumble
