#include <gtest/gtest.h>

#include <string>

#include "ArtFixture.h"
#include "tools/artgen/FrameArt.h"

namespace crumble {
namespace {

// World units from the cell's centre; the cell's edges are at -1 and 1.
struct Box {
    double left, bottom, right, top;
};

constexpr double kBand = 18.0 / 64;  // the frame's width outside the cell
constexpr double kFree = 99;         // a side the picture may reach past
constexpr double kPixel = 1.0 / 64;

struct FramePiece {
    const char* name;
    double x, y;  // where the tile places it, from the cell's centre
    Box exact;    // sides that must lie exactly there (kFree: any)
    Box covers;   // what the picture must cover at least
};

class FramePieces : public test::ShippedArt, public ::testing::WithParamInterface<FramePiece> {};

// Each piece, placed at the tile's offset, lies along the cell's edge
// outside the cell and covers its half of the side (and its corner), so
// the pieces of neighbouring cells join into one outline.
TEST_P(FramePieces, LieAlongTheCellEdgeFromTheTilesOffset) {
    const FramePiece& piece = GetParam();
    const auto sprite = Picture(art::frameart::PicturePath(piece.name));
    ASSERT_TRUE(sprite);
    const Vector2 size = sprite->worldSize();
    const Vector2 pivot = sprite->pivot();
    const Box picture{piece.x - pivot.x * size.x, piece.y - pivot.y * size.y,
                      piece.x + (1 - pivot.x) * size.x, piece.y + (1 - pivot.y) * size.y};
    const auto exact = [](double expected, double actual) {
        if (expected != kFree) {
            EXPECT_NEAR(actual, expected, kPixel);
        }
    };
    exact(piece.exact.left, picture.left);
    exact(piece.exact.bottom, picture.bottom);
    exact(piece.exact.right, picture.right);
    exact(piece.exact.top, picture.top);
    EXPECT_LE(picture.left, piece.covers.left + kPixel);
    EXPECT_LE(picture.bottom, piece.covers.bottom + kPixel);
    EXPECT_GE(picture.right, piece.covers.right - kPixel);
    EXPECT_GE(picture.top, piece.covers.top - kPixel);
}

constexpr double B = kBand;
constexpr double F = kFree;

INSTANTIATE_TEST_SUITE_P(
    EveryPlacement, FramePieces,
    ::testing::Values(
        // Straight bars: one picture serves both halves of its side.
        FramePiece{"map_bar_line_1", -0.32, 0.675, {F, 1, F, 1 + B}, {-1, 1, 0, 1 + B}},
        FramePiece{"map_bar_line_1", 0.32, 0.675, {F, 1, F, 1 + B}, {0, 1, 1, 1 + B}},
        FramePiece{"map_bar_line_3", -0.32, -0.675, {F, -1 - B, F, -1}, {-1, -1 - B, 0, -1}},
        FramePiece{"map_bar_line_3", 0.32, -0.675, {F, -1 - B, F, -1}, {0, -1 - B, 1, -1}},
        FramePiece{"map_bar_line_0", -0.675, 0.32, {-1 - B, F, -1, F}, {-1 - B, 0, -1, 1}},
        FramePiece{"map_bar_line_0", -0.675, -0.32, {-1 - B, F, -1, F}, {-1 - B, -1, -1, 0}},
        FramePiece{"map_bar_line_2", 0.675, 0.32, {1, F, 1 + B, F}, {1, 0, 1 + B, 1}},
        FramePiece{"map_bar_line_2", 0.675, -0.32, {1, F, 1 + B, F}, {1, -1, 1 + B, 0}},
        // Outer corners: the cell's quarter, with the band round its corner.
        FramePiece{"map_bar_outer_0", -0.36, 0.36, {-1 - B, F, F, 1 + B}, {-1 - B, 0, 0, 1 + B}},
        FramePiece{"map_bar_outer_1", 0.36, 0.36, {F, F, 1 + B, 1 + B}, {0, 0, 1 + B, 1 + B}},
        FramePiece{"map_bar_outer_2", 0.36, -0.36, {F, -1 - B, 1 + B, F}, {0, -1 - B, 1 + B, 0}},
        FramePiece{"map_bar_outer_3", -0.36, -0.36, {-1 - B, -1 - B, F, F}, {-1 - B, -1 - B, 0, 0}},
        // Inner corners: this cell's half side and the diagonal cell's half side, in the hole.
        FramePiece{"map_bar_inner_3", -0.3, 0.95, {-1, 1, F, F}, {-1, 1, 0, 2}},
        FramePiece{"map_bar_inner_2", 0.3, 0.95, {F, 1, 1, F}, {0, 1, 1, 2}},
        FramePiece{"map_bar_inner_0", -0.3, -0.95, {-1, F, F, -1}, {-1, -2, 0, -1}},
        FramePiece{"map_bar_inner_1", 0.3, -0.95, {F, F, 1, -1}, {0, -2, 1, -1}}),
    [](const ::testing::TestParamInfo<FramePiece>& placed) {
        return std::string(placed.param.name) + "_at_" + std::to_string(placed.index);
    });

}  // namespace
}  // namespace crumble
