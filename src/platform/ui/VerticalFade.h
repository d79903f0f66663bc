#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace crumble {

class UIMaterial;

// The soft vertical mask of a UIMaterial applied to triangles in renderer
// pixels: the triangles are cut along the lines where the fade starts and
// ends, so the alpha, which is linear between those lines, comes out exact
// when the renderer interpolates it across each piece.
class VerticalFade {
public:
    VerticalFade(const UIMaterial& material, float screenHeight);

    // The alpha factor at a height in pixels from the top of the screen.
    float AlphaAt(float y) const;
    // Cuts and fades the triangles (three indices each) in place.
    void Apply(std::vector<Renderer::Vertex>& vertices, std::vector<int>& indices) const;

private:
    // The alpha of the soft sides alone; a side without a fade reads 1.
    float SoftAlphaAt(float y) const;

    float bandTop_;      // pixels from the top: the fade above ends here
    float bandBottom_;   // the fade below starts here
    float rangeTop_;     // pixels
    float rangeBottom_;  // pixels
};

}  // namespace crumble
