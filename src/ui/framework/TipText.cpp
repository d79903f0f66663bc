/*
 * Plays a tip's flight as one sequence on the graphic's own object: 0.5 s rising and fading in, 1
 * s still, 0.5 s rising and fading out.
 */
#include "ui/framework/TipText.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace crumble {

void TipText::FlyTo(Graphic& graphic) {
    Color hidden = graphic.color();
    hidden.a = 0;
    graphic.SetColor(hidden);
    Transform& moved = graphic.transform();
    // Read once, so both moves count from the start: y 0 goes to 50, then 100.
    const float y = moved.localPosition().y;
    Sequence::Create(graphic.gameObject())
        .Append(Tween::LocalMoveY(moved, y + kRise, kStepSeconds))
        .Join(Tween::Fade(graphic, 1, kStepSeconds))
        .AppendInterval(kStaySeconds)
        .Append(Tween::LocalMoveY(moved, y + 2 * kRise, kStepSeconds))
        .Join(Tween::Fade(graphic, 0, kStepSeconds));
}

}  // namespace crumble
