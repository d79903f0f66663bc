#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArtFixture.h"
#include "tools/artgen/ArtCatalog.h"

namespace crumble {
namespace {

using PictureLooks = test::ShippedArt;

// The share of pixels where two pictures of one size differ: by coverage
// alone, or by coverage and colour.
double Difference(const PixelBuffer& a, const PixelBuffer& b, bool colour) {
    if (a.width() != b.width() || a.height() != b.height()) return 1;
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Rgba8 p = a.At(x, y), q = b.At(x, y);
            const bool covered = (p.a > 128) != (q.a > 128);
            const auto far = [](int u, int v) { return u - v > 24 || v - u > 24; };
            if (covered || (colour && (far(p.r, q.r) || far(p.g, q.g) || far(p.b, q.b)))) ++differ;
        }
    }
    return static_cast<double>(differ) / (a.width() * a.height());
}

// Every picture rasterises as the game draws it and shows something.
TEST_F(PictureLooks, EveryPictureDrawsSomething) {
    for (const art::ArtFile& file : art::Catalog()) {
        if (!file.path.ends_with(".svg")) continue;
        const std::string path = file.path.substr(0, file.path.size() - 4);
        const PixelBuffer pixels = Pixels(path, 32);
        bool shows = false;
        for (int y = 0; y < pixels.height() && !shows; ++y)
            for (int x = 0; x < pixels.width() && !shows; ++x) shows = pixels.At(x, y).a > 0;
        EXPECT_TRUE(shows) << path;
    }
}

// The six colours are also six shapes: players who cannot tell the colours
// apart tell the outlines apart, at the size a phone shows a piece.
TEST_F(PictureLooks, TheSixColoursHaveSixOutlines) {
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            const double apart = Difference(Pixels("Textures/symbol/f" + std::to_string(a)),
                                            Pixels("Textures/symbol/f" + std::to_string(b)), false);
            EXPECT_GT(apart, 0.05) << "f" << a << " and f" << b;
        }
    }
}

struct Layers {
    std::string prefix;
    int first;
    int last;
};

// A blocker that loses a layer looks different at once.
TEST_F(PictureLooks, EveryLayerOfABlockerLooksDifferent) {
    const std::vector<Layers> families = {
        {"Textures/symbol/stone", 1, 5},
        {"Textures/symbol/move_static_stone", 1, 5},
        {"Textures/symbol/move_stone", 1, 5},
        {"Textures/symbol/chocolate", 1, 6},
        {"Sprites/hardstone", 1, 9},
        {"Textures/symbol/moveoil", 1, 9},
        {"Textures/symbol/cake_left_top", 1, 3},
        {"Textures/symbol/cake_right_bottom", 1, 3},
        {"Textures/symbol/jelly", 1, 2},
        {"Textures/symbol/lock", 1, 2},
        {"Textures/symbol/oil", 1, 2},
        {"Sprites/basket0_", 1, 3},
    };
    for (const Layers& family : families) {
        for (int n = family.first; n < family.last; ++n) {
            const std::string lower = family.prefix + std::to_string(n);
            const std::string upper = family.prefix + std::to_string(n + 1);
            EXPECT_GT(Difference(Pixels(lower), Pixels(upper), true), 0.01)
                << lower << " and " << upper;
        }
    }
}

}  // namespace
}  // namespace crumble
