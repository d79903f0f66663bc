#pragma once

#include "platform/anim/ScreenEffect.h"

namespace crumble {

// A ring-shaped ripple over the camera's picture: the picture is drawn again
// through a grid whose texture positions are pushed along the line from the
// ripple's centre, by a sine wave that lives only within a ring.
//
// Values (defaults in brackets), in screen fractions with y up from the bottom:
//   _startPos        centre, (x, y, -, -)                           [0.5, 0.5, 0, 0]
//   _curWaveDis      the ring's radius now                          [0]
//   _waveWidth       the ring's half width; no push outside it      [0.3]
//   _distanceFactor  waves per unit of distance (times 2 pi)        [60]
//   _timeFactor      how the waves run with game time (seconds)     [-30]
//   _totalFactor     strength: a hundredth of the screen at 1       [1]
// At a distance d from the centre the push is
//   sin(d x _distanceFactor + t x _timeFactor) x _totalFactor / 100
//   x max(0, _waveWidth - |_curWaveDis - d|) / _waveWidth
// with x scaled by the screen's aspect when measuring d, so the ring is round.
// Whoever runs the ripple moves _curWaveDis on; the effect only draws.
class RippleEffect : public ScreenEffect {
public:
    RippleEffect();

    // Grid cells across and down the viewport: finer is smoother and slower.
    void SetGrid(int columns, int rows);
    int columns() const { return columns_; }
    int rows() const { return rows_; }

    // Where the texture is read for a point of the viewport, both in screen
    // fractions from the bottom-left, at game time `seconds`: the ripple's whole
    // rule, open to tests.
    Vector2 Displace(Vector2 uv, float aspect, double seconds) const;

    void Draw(const DrawContext& context) override;

private:
    int columns_ = 36;
    int rows_ = 64;
};

}  // namespace crumble
